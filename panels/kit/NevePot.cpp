/*
 * Runs a rotary control over a parameter's plain units, from mouse arc to value and from value to
 * pointer angle. The bound value holds range and current value, and its callback refreshes the
 * tooltip and repaints. A drag opens a gesture on press, spends collected arc in steps and closes
 * the gesture on release. The reversed flag has to be honoured alike in pointer, drag, wheel and
 * scale labels, or they would disagree.
 */
#include "panels/kit/NevePot.h"

#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/NeveFluted.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"

#include <cmath>

namespace
{
const juce::Colour scaleColour { 0xffd6d4c8u };
constexpr float pxPerSpan = 190.0f;
constexpr float deadBand = 0.02f;
constexpr float pressFactor = 1.3f;
} // namespace

NevePot::NevePot (juce::RangedAudioParameter& p, float minV, float maxV, juce::Colour colour)
    : bound (p, minV, maxV,
        [this]
        {
            setTooltip (paramTip (bound.parameter()));
            repaint();
        })
    , knobColour (colour)
{
    bound.sendInitialUpdate();
}

NevePot::~NevePot() = default;

juce::Point<float> NevePot::centre() const
{
    return { float (getWidth()) / 2.0f, float (getHeight()) / 2.0f };
}

float NevePot::knobRadius() const
{
    return radius > 0.0f ? radius : 0.3f * float (std::min (getWidth(), getHeight()));
}

float NevePot::pointerAngle() const
{
    const auto span = bound.span();
    // Maps the value to 0 … 1; an empty span shows the start of the range instead of dividing by
    // zero.
    const auto t = span > 0.0f ? (bound.value() - bound.minValue()) / span : 0.0f;
    return n73::potAngle (t, reversed);
}

juce::String NevePot::endValueText (float v)
{
    return juce::String (std::lround (v));
}

void NevePot::mouseDown (const juce::MouseEvent& e)
{
    if (drag.press (e.position, centre(), pressFactor * knobRadius()))
        bound.beginGesture();
}

void NevePot::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    const auto span = bound.span();
    // The arc not yet consumed, in value units: with a span of 38, 10 px gives a step of 2.
    const auto step = drag.follow (e.position, centre()) * span / pxPerSpan;
    // A step that is too small returns without consuming its arc, so slow movement adds up until
    // it counts. The span test also protects the division below.
    if (std::abs (step) < deadBand || span <= 0.0f)
        return;
    bound.dragTo (reversed ? bound.value() - step : bound.value() + step);
    // Converts the step back to pixels and removes that arc, so the next event does not apply it
    // again.
    drag.consume (pxPerSpan / span * step);
}

void NevePot::mouseUp (const juce::MouseEvent&)
{
    if (drag.isDragging())
        bound.endGesture();
    drag.end();
}

void NevePot::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The comparison flips the direction when reversed is set and otherwise leaves it alone.
    const auto up = isWheelUp (wheel) != reversed;
    bound.wheelTo (bound.value() + (up ? 0.01f : -0.01f) * bound.span());
}

void NevePot::paint (juce::Graphics& g)
{
    const auto c = centre();
    const auto r = knobRadius();
    // A custom face takes over the whole drawing, including scale and end values.
    if (face)
    {
        face (g, c, r, pointerAngle());
        return;
    }

    const auto s = float (std::min (getWidth(), getHeight())) / 40.0f;
    g.setColour (scaleColour.withAlpha (0.45f));
    // Nine dots 33.75° apart cover the 270° sweep from 225° to 495°, which is 135° after passing
    // 12 o'clock.
    for (int j = 0; j <= 8; ++j)
        n73::shape::disc (
            g, apiPointOnCircle (c, (225.0f + float (j) * 33.75f) * n73::radPerDeg, r + 5.0f * s), 0.8f * s);

    g.setFont (n73::font (6.0f * s));
    g.setColour (scaleColour.withAlpha (0.7f));
    const auto endValue = [&] (float v, float angleDeg)
    {
        const auto p = apiPointOnCircle (c, angleDeg * n73::radPerDeg, r + 10.0f * s);
        const juce::Rectangle<int> box (int (p.x - 8.0f * s), int (p.y - 4.0f * s), int (16.0f * s), int (8.0f * s));
        g.drawText (endValueText (v), box, juce::Justification::centred, false);
    };
    // Reversing swaps the ends, so the minimum is written at the right, where the pointer then
    // shows it.
    endValue (bound.minValue(), reversed ? 495.0f : 225.0f);
    endValue (bound.maxValue(), reversed ? 225.0f : 495.0f);

    drawNeveFluted (g, c, r, knobColour, pointerAngle());
}
