/*
 * Turns mouse movement into parameter changes and draws the knob from the value that comes back.
 * Presses, drags and wheel events go to bound, whose callback refreshes the tooltip and asks for a
 * repaint; pointerAngle then maps the value to the scale. RotaryDrag holds the arc not yet spent
 * between mouse events. The static drawKnob needs no instance, so a faceplate can paint dead knobs
 * with it.
 */
#include "panels/console/AphexKnob.h"

#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"

#include <cmath>

namespace
{
constexpr float minLever = 10.0f;
constexpr float pressFactor = 1.3f;
const juce::Colour scaleColour { 0xff5a5c5au };
} // namespace

AphexKnob::AphexKnob (juce::RangedAudioParameter& p, float minV, float maxV)
    : bound (p, minV, maxV,
        [this]
        {
            setTooltip (paramTip (bound.parameter()));
            repaint();
        })
{
    // The callback reads bound itself, so the first update waits until the member is fully
    // constructed.
    bound.sendInitialUpdate();
}

AphexKnob::~AphexKnob() = default;

juce::Point<float> AphexKnob::centre() const
{
    return { float (getWidth()) / 2.0f, float (getHeight()) / 2.0f };
}

float AphexKnob::knobRadius() const
{
    return 0.38f * float (std::min (getWidth(), getHeight()));
}

float AphexKnob::pointerAngle() const
{
    const auto span = bound.span();
    // A range of 50 to 190 at 120 gives a share of 0.5 and 360°, the top of the scale; a zero span
    // rests at 225° instead of dividing by zero.
    return (225.0f + 270.0f * (span > 0.0f ? (bound.value() - bound.minValue()) / span : 0.0f)) * n73::radPerDeg;
}

void AphexKnob::mouseDown (const juce::MouseEvent& e)
{
    // A press outside the circle opens no gesture, and mouseUp checks the same drag state, so
    // begin and end stay paired.
    if (drag.press (e.position, centre(), pressFactor * knobRadius()))
        bound.beginGesture();
}

void AphexKnob::mouseDrag (const juce::MouseEvent& e)
{
    const auto span = bound.span();
    // A zero span would also divide by zero when the arc is consumed below.
    if (!drag.isDragging() || span <= 0.0f)
        return;
    // With a range of 100, 19 px of arc make a step of 10.
    const auto step = drag.follow (e.position, centre(), minLever) * span / pxPerRange;
    if (std::abs (step) < deadBand)
        return;
    bound.dragTo (bound.value() + step);
    // Takes off just the arc this step was worth; below the dead band the arc stays collected, so
    // slow drags still add up.
    drag.consume (step * pxPerRange / span);
}

void AphexKnob::mouseUp (const juce::MouseEvent&)
{
    // Must be asked before drag.end closes the drag.
    if (drag.isDragging())
        bound.endGesture();
    drag.end();
}

void AphexKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto step = wheelShare * bound.span();
    bound.wheelTo (bound.value() + (isWheelUp (wheel) ? step : -step));
}

void AphexKnob::paint (juce::Graphics& g)
{
    look.draw (g, getLocalBounds().toFloat(), std::pair { bound.value(), 0 },
        [this] (juce::Graphics& lg, juce::Rectangle<float>)
        { drawKnob (lg, centre(), knobRadius(), pointerAngle(), 1.0f); });
}

void AphexKnob::drawKnob (juce::Graphics& g, juce::Point<float> c, float r, float angle, float alpha)
{
    using n73::shape::at;

    // This colour serves the dots and both legends, so they come before the gradients replace it.
    g.setColour (scaleColour.withAlpha (0.55f * alpha));
    for (int k = 0; k <= 10; ++k)
        n73::shape::disc (g, apiPointOnCircle (c, (225.0f + 27.0f * float (k)) * n73::radPerDeg, 1.22f * r),
            std::min (0.05f * r, 0.8f));

    g.setFont (n73::font (0.3f * r));
    const auto endLegend = [&] (const char* text, float deg)
    {
        const auto p = apiPointOnCircle (c, deg * n73::radPerDeg, 1.42f * r);
        const juce::Rectangle<float> box (p.x - 0.65f * r, p.y - 0.21f * r, 1.3f * r, 0.42f * r);
        g.drawText (text, box.toType<int>(), juce::Justification::centred, false);
    };
    endLegend ("MIN", 230.0f);
    endLegend ("MAX", 130.0f);

    n73::shadow (g, c, 1.04f * r);
    g.setGradientFill (n73::shape::linear (juce::Colour (0xfff0f2f4u).withAlpha (alpha), at (c, r, -0.7f, -0.7f),
        juce::Colour (0xff606468u).withAlpha (alpha), at (c, r, 0.8f, 0.9f)));
    n73::shape::disc (g, c, r);
    // The knurling starts at 0.8 radii, where the cap's edge will lie, and so remains visible as a
    // ring.
    n73::radialLines (g, c, 64, 0.8f * r, 0.995f * r, 0.035f * r, 0.4f * alpha, 0.5f * alpha);
    n73::shape::disc (g, at (c, r, 0.03f, 0.07f), 0.8f * r, n73::shape::black (0.3f * alpha));

    const auto rc = 0.8f * r;
    g.setGradientFill (n73::shape::radial (juce::Colour (0xfff6f8f8u).withAlpha (alpha), at (c, rc, -0.5f, -0.6f),
        juce::Colour (0xff969a9eu).withAlpha (alpha), at (c, rc, 0.8f, 0.9f)));
    n73::shape::disc (g, c, rc);
    n73::shape::ellipse (g, c, { -0.6f * rc, -0.88f * rc }, 0.9f * rc, 0.4f * rc, n73::shape::white (0.4f * alpha));
    // The pointer crosses the cap's edge onto the knurling; its width stays at 1.4 px for radii
    // below about 15.6.
    n73::shape::spoke (
        g, c, 0.2f * r, 0.92f * r, angle, std::max (1.4f, 0.09f * r), juce::Colour (0xff1e2020u).withAlpha (alpha));
}
