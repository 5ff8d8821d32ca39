/*
 * Turns numeral clicks, circular drags and wheel events into writes to one bound parameter, and
 * draws the knob from the bound value. A press takes one of two paths: on a numeral it writes a
 * complete gesture at once, elsewhere near the knob it opens a gesture that mouseDrag feeds and
 * mouseUp closes. Hit tests and painting both go through knobCentre, knobRadius and angleFor, so
 * they stay aligned when the owner changes the geometry.
 */
#include "panels/console/PultecKnob.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
constexpr float maxValue = 10.0f;
constexpr float degPerUnit = 27.0f;
constexpr float deadBand = 0.05f;
constexpr float pressFactor = 1.4f;
const juce::Colour tickColour { 0xb2eaeeecu };
} // namespace

PultecKnob::PultecKnob (juce::RangedAudioParameter& p)
    : bound (p, 0.0f, maxValue,
        [this]
        {
            setTooltip (paramTip (bound.parameter()));
            repaint();
        })
{
    // Sent from the body because the callback reads bound, which must be fully built first.
    bound.sendInitialUpdate();
}

PultecKnob::~PultecKnob() = default;

juce::Point<float> PultecKnob::knobCentre() const
{
    return radius > 0.0f ? centre : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float PultecKnob::knobRadius() const
{
    return radius > 0.0f ? radius : 0.335f * float (std::min (getWidth(), getHeight()));
}

float PultecKnob::angleFor (float v)
{
    // A value of 5 gives 225 + 135 = 360°, straight up; the clamp keeps the pointer on the printed
    // scale.
    return (225.0f + degPerUnit * juce::jlimit (0.0f, maxValue, v)) * n73::radPerDeg;
}

juce::Point<float> PultecKnob::numeralCentre (int j) const
{
    return apiPointOnCircle (knobCentre(), angleFor (float (j)), 1.3f * knobRadius());
}

int PultecKnob::numeralAt (juce::Point<float> p) const
{
    const auto r = knobRadius();
    for (int j = 0; j <= 10; ++j)
    {
        const auto q = numeralCentre (j);
        // The boxes are 0.4 by 0.32 radii and neighbouring centres lie about 0.61 radii apart, so
        // no two overlap.
        if (std::abs (p.x - q.x) < 0.2f * r && std::abs (p.y - q.y) < 0.16f * r)
            return j;
    }
    return -1;
}

void PultecKnob::mouseMove (const juce::MouseEvent& e)
{
    hover.follow (*this, numeralAt (e.position));
}

void PultecKnob::mouseExit (const juce::MouseEvent&)
{
    hover.clear (*this);
}

void PultecKnob::mouseDown (const juce::MouseEvent& e)
{
    if (const auto hit = numeralAt (e.position); hit >= 0)
    {
        bound.setAsCompleteGesture (float (hit));
        return;
    }
    if (drag.press (e.position, knobCentre(), pressFactor * knobRadius()))
        bound.beginGesture();
}

void PultecKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    const auto step = drag.follow (e.position, knobCentre(), minLever) / pxPerUnit;
    // Returning before consume() lets slow movements add up: 0.05 units is 0.95 px of arc.
    if (std::abs (step) < deadBand)
        return;
    bound.dragTo (bound.value() + step);
    drag.consume (pxPerUnit * step);
}

void PultecKnob::mouseUp (const juce::MouseEvent&)
{
    // A numeral click opens no drag, so its release must not end a gesture. The test has to come
    // before drag.end().
    if (drag.isDragging())
        bound.endGesture();
    drag.end();
}

void PultecKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    bound.wheelTo (bound.value() + (isWheelUp (wheel) ? wheelStep : -wheelStep));
}

void PultecKnob::paint (juce::Graphics& g)
{
    const auto c = knobCentre();
    const auto r = knobRadius();
    // Scale, numerals and shadow stay within 1.5 radii of the centre.
    const auto area
        = juce::Rectangle<float> (3.1f * r, 3.1f * r).withCentre (c).getIntersection (getLocalBounds().toFloat());
    // The pair is the cache key: the value and the hovered numeral both change the picture, so
    // both belong in it.
    look.draw (g, area, std::pair { bound.value(), hover.index() },
        [&] (juce::Graphics& lg, juce::Rectangle<float>)
        {
            // The numeral nearest the pointer is brightened too, so 4.6 lights the 5.
            const auto nearest = int (std::lround (bound.value()));
            for (int j = 0; j <= 10; ++j)
            {
                const auto a = angleFor (float (j));
                n73::shape::spoke (lg, c, 1.08f * r, 1.16f * r, a, 0.025f * r, tickColour);
                const auto bright = j == hover.index() || j == nearest;
                n73::text (lg, juce::String (j), apiPointOnCircle (c, a, 1.32f * r), 0.26f * r, bright ? 1.0f : 0.9f,
                    juce::Justification::centred, n73::ink);
            }
            n73::bakeliteKnob (lg, c, r, angleFor (bound.value()));
        });
}
