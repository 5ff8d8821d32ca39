/*
 * Turns circular drags and wheel events into changes of one bound parameter, and paints the knob
 * that shows it. Both directions go through a travel fraction: painting maps value to travel to
 * angle, while input adds a step to the current travel, clamps it and maps it back to a value. A
 * drag runs from mouseDown through mouseDrag to mouseUp and keeps one parameter gesture open for
 * its whole length. The standard looks are drawn through a cached picture, whereas a custom face
 * is called on each paint.
 */
#include "panels/console/SslKnob.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"

#include <cmath>

namespace
{
constexpr float pxPerTravel = 190.0f;
constexpr float deadBand = 0.0005f;
constexpr float pressFactor = 1.3f;
constexpr float wheelStep = 0.01f;
} // namespace

SslKnob::SslKnob (juce::RangedAudioParameter& p, float minV, float maxV, juce::Colour colour)
    : bound (p, minV, maxV,
        [this]
        {
            setTooltip (paramTip (bound.parameter()));
            repaint();
        })
    , capColour (colour)
{
    // The callback captures this and reads bound, so the first update waits for the body, when the
    // members are built.
    bound.sendInitialUpdate();
}

SslKnob::~SslKnob() = default;

float SslKnob::travelFor (float v) const
{
    const auto minValue = bound.minValue(), maxValue = bound.maxValue();
    // With min 20 and max 20000, v = 200 gives ln 10 / ln 1000 = 1/3. The linear branch with -8 to
    // 8 and v = 4 gives 12 / 16 = 0.75.
    if (logScale)
        return std::log (v / minValue) / std::log (maxValue / minValue);
    return (v - minValue) / (maxValue - minValue);
}

float SslKnob::valueAt (float t) const
{
    const auto minValue = bound.minValue(), maxValue = bound.maxValue();
    // For 20 to 20000, t = 1/3 gives 20 · 1000^(1/3) = 200, the value travelFor started from.
    if (logScale)
        return minValue * std::pow (maxValue / minValue, t);
    return minValue + t * (maxValue - minValue);
}

float SslKnob::angleFor (float v) const
{
    return n73::potAngle (travelFor (v), inverted);
}

juce::Point<float> SslKnob::centre() const
{
    return { float (getWidth()) / 2.0f, float (getHeight()) / 2.0f };
}

float SslKnob::knobRadius() const
{
    return radius > 0.0f ? radius : 0.32f * float (std::min (getWidth(), getHeight()));
}

float SslKnob::valueMovedBy (float deltaTravel) const
{
    // Clamping the travel rather than the value keeps both scales within their ends. From 4 on a
    // linear -8 to 8 knob, +0.1 goes from 0.75 to 0.85, which is 5.6.
    return valueAt (juce::jlimit (0.0f, 1.0f, travelFor (bound.value()) + deltaTravel));
}

void SslKnob::mouseDown (const juce::MouseEvent& e)
{
    // The gesture opens only for an accepted press; mouseUp tests the same drag state, so begin
    // and end stay paired.
    if (drag.press (e.position, centre(), pressFactor * knobRadius()))
        bound.beginGesture();
}

void SslKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    auto delta = drag.follow (e.position, centre()) / pxPerTravel;
    if (inverted)
        delta = -delta;
    // Returning without clearArc keeps the small arc collected, so slow movement adds up until it
    // counts. The band is 0.0005 · 190 = 0.095 px of arc.
    if (std::abs (delta) < deadBand)
        return;
    bound.dragTo (valueMovedBy (delta));
    // valueMovedBy starts from the current value, so arc that has been applied must be dropped or
    // the next event would add it again.
    drag.clearArc();
}

void SslKnob::mouseUp (const juce::MouseEvent&)
{
    // Tested before drag.end(), while the drag state can still tell whether a gesture is open.
    if (drag.isDragging())
        bound.endGesture();
    drag.end();
}

void SslKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto step = isWheelUp (wheel) ? wheelStep : -wheelStep;
    // With inverted the sign flips, as in mouseDrag, so wheel up still turns the pointer clockwise
    // while the value falls.
    bound.wheelTo (valueMovedBy (inverted ? -step : step));
}

void SslKnob::paint (juce::Graphics& g)
{
    const auto c = centre();
    const auto r = knobRadius();
    const auto a = angleFor (bound.value());
    if (face)
    {
        face (g, c, r, a);
        return;
    }

    // A faceplate repaints its knobs with everything around them: a knob that has not turned
    // is blitted from the picture of its last look.
    const Look look { a, r, skirted };
    // Look must hold whatever can alter paintLook's output between paints. capColour is fixed at
    // construction, and logScale and inverted act through the angle; a new setting that changes
    // the drawing would need a field here.
    if (!(look == shownLook))
    {
        picture.invalidate();
        shownLook = look;
    }
    picture.draw (
        g, getLocalBounds().toFloat(), [&] (juce::Graphics& pg, juce::Rectangle<float>) { paintLook (pg, c, r, a); });
}

void SslKnob::paintLook (juce::Graphics& g, juce::Point<float> c, float r, float a) const
{
    using namespace n73::shape;
    g.setColour (juce::Colour (0xffdedcd0u).withAlpha (0.5f));
    // Eleven dots in 27° steps run from 225° to 495°, with k = 5 at 360°, the top. With the
    // default radius they reach about 0.46 of the shorter side, so they stay inside the bounds.
    for (int k = 0; k <= 10; ++k)
        disc (g, apiPointOnCircle (c, (225.0f + 27.0f * float (k)) * n73::radPerDeg, 1.375f * r), 0.7f * r / 12.0f);

    if (!skirted)
    {
        disc (g, c, 1.125f * r, juce::Colour (0xff1e1f21u));
        g.setGradientFill (linear (
            juce::Colour (0xff787a76u), { c.x - r, c.y - r }, juce::Colour (0xff464846u), { c.x + r, c.y + r }));
        disc (g, c, r);
        for (int k = 0; k < 16; ++k)
            spoke (g, c, 0.86f * r, 0.99f * r, float (k) * 22.5f * n73::radPerDeg, 1.1f,
                juce::Colour (0xff282a2au).withAlpha (0.55f));
        disc (g, c, 0.72f * r, capColour);
        ring (g, c, 0.72f * r, 1.0f, capColour.darker (0.3f));
        g.setColour (juce::Colours::white.withAlpha (0.92f));
        g.drawLine ({ c, apiPointOnCircle (c, a, 0.94f * r) }, 1.6f);
        return;
    }

    const auto R = 0.8f * r;
    n73::shadow (g, c, 1.05f * r);
    g.setGradientFill (linear (juce::Colour (0xff5c5e62u), { c.x - 0.7f * r, c.y - 0.7f * r },
        juce::Colour (0xff0a0a0cu), { c.x + 0.8f * r, c.y + 0.9f * r }));
    disc (g, c, 1.05f * r);
    n73::radialLines (g, c, 48, 0.78f * r, 1.03f * r, 0.04f * r, 0.3f, 0.55f);
    disc (g, { c.x + 0.04f * r, c.y + 0.09f * r }, R, juce::Colours::black.withAlpha (0.4f));
    g.setGradientFill (radial (capColour.brighter (0.55f), { c.x - 0.45f * R, c.y - 0.55f * R },
        capColour.darker (0.45f), { c.x + 0.85f * R, c.y + 0.95f * R }));
    disc (g, c, R);
    arc (g, c, 0.94f * R, 250.0f, 385.0f, 0.06f * R, juce::Colours::white.withAlpha (0.32f));
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.fillEllipse (c.x - 0.55f * R, c.y - 0.78f * R, 0.8f * R, 0.4f * R);
    ring (g, c, R, 0.035f * R, capColour.darker (0.8f));
    const auto from = apiPointOnCircle (c, a, 0.12f * R);
    // The pointer ends at r, beyond the cap's edge at 0.8r, so it runs out onto the skirt.
    const auto to = apiPointOnCircle (c, a, r);
    const juce::Point<float> shade (0.5f, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawLine ({ from + shade, to + shade }, 0.16f * r);
    g.setColour (juce::Colours::white.withAlpha (0.97f));
    g.drawLine ({ from, to }, 0.13f * r);
}
