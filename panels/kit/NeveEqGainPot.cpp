/*
 * Turns mouse input on a gain knob into changes of one parameter and paints the knob from that
 * same value. The drag object collects pointer movement around the knob centre, and the gain
 * binding turns it into parameter changes and calls back to refresh the tooltip and repaint. A
 * gesture opened by a press stays open across the drag steps and is closed on release. The public
 * radius chooses between two faces, and centre and knobRadius follow the same choice, so the press
 * zone stays on the knob that is painted.
 */
#include "panels/kit/NeveEqGainPot.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NeveFluted.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"
#include "panels/kit/Text.h"

namespace
{
constexpr float pressFactor = 1.3f;
}

NeveEqGainPot::NeveEqGainPot (juce::RangedAudioParameter& gainParam, float gainRange)
    : gain (gainParam, gainRange,
        [this]
        {
            setTooltip (paramTip (gain.parameter()));
            repaint();
        })
{
    // Called from the body, once all members exist, because the callback reads gain and uses the
    // component.
    gain.sendInitialUpdate();
}

NeveEqGainPot::~NeveEqGainPot() = default;

juce::Point<float> NeveEqGainPot::centre() const
{
    return radius > 0.0f ? centreOverride : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float NeveEqGainPot::knobRadius() const
{
    return radius > 0.0f ? radius : 0.3f * float (std::min (getWidth(), getHeight()));
}

void NeveEqGainPot::mouseDown (const juce::MouseEvent& e)
{
    // The zone grows with the knob: a 20 px radius accepts presses up to 26 px from the centre. A
    // press outside it opens no gesture.
    if (drag.press (e.position, centre(), pressFactor * knobRadius()))
        gain.beginGesture();
}

void NeveEqGainPot::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, centre());
    gain.takeDragStep (drag);
}

void NeveEqGainPot::mouseUp (const juce::MouseEvent&)
{
    // Must be asked before drag.end() clears the state. A release after a press that missed the
    // knob has no gesture to close.
    if (drag.isDragging())
        gain.endGesture();
    drag.end();
}

void NeveEqGainPot::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    gain.wheel (isWheelUp (wheel));
}

void NeveEqGainPot::paint (juce::Graphics& g)
{
    // The key holds the values the stored image depends on. Anything new that paintFace reads and
    // that can change must join it, or an outdated image stays on screen.
    face.draw (g, getLocalBounds().toFloat(), { centreOverride, radius, gain.gainDb() },
        [this] (juce::Graphics& fg, juce::Rectangle<float>) { paintFace (fg); });
}

void NeveEqGainPot::paintFace (juce::Graphics& g) const
{
    if (radius > 0.0f)
        drawFace (g, centre(), radius, gain.gainDb(), gain.range());
    else
        paintFallbackFace (g);
}

void NeveEqGainPot::drawFace (juce::Graphics& g, juce::Point<float> c, float radius, float gainDb, float gainRange)
{
    const auto l = radius / 3.6f;
    g.setColour (n73::ink.withAlpha (0.9f));
    // Steps of 15° put the first dot at 45°, the tenth at 180° beside the "0" and the last at
    // 315°, leaving the top quarter free between "+" and "-".
    for (int j = 0; j <= 18; ++j)
        n73::shape::disc (g, apiPointOnCircle (c, (45.0f + 15.0f * float (j)) * n73::radPerDeg, 5.3f * l), 0.26f * l);
    n73::text (g, "+", { c.x - 4.6f * l, c.y - 4.9f * l }, 2.4f * l, 0.92f, juce::Justification::centred, n73::ink);
    n73::text (g, "-", { c.x + 4.6f * l, c.y - 4.9f * l }, 2.4f * l, 0.92f, juce::Justification::centred, n73::ink);
    n73::text (g, "0", { c.x, c.y + 6.7f * l }, 1.75f * l, 0.92f, juce::Justification::centred, n73::ink);
    n73::greyKnob (g, c, radius, EqGainBinding::pointerDeg (gainDb, gainRange) * n73::radPerDeg, true);
}

void NeveEqGainPot::paintFallbackFace (juce::Graphics& g) const
{
    const auto c = centre();
    const auto r = knobRadius();
    // The shorter side sets the scale: 38 px gives s = 2, so the legends are 13 px high.
    const auto s = float (std::min (getWidth(), getHeight())) / 19.0f;
    g.setColour (n73::ink.withAlpha (0.45f));
    for (int j = 0; j <= 6; ++j)
        n73::shape::disc (
            g, apiPointOnCircle (c, (230.0f + 20.0f * float (j)) * n73::radPerDeg, r + 5.0f * s), 0.8f * s);
    n73::text (g, "+", { c.x - r - 6.0f * s, c.y - r }, 6.5f * s, 0.75f, juce::Justification::centred, n73::ink);
    n73::text (g, "-", { c.x + r + 6.0f * s, c.y - r }, 6.5f * s, 0.75f, juce::Justification::centred, n73::ink);
    n73::text (g, "0", { c.x, c.y + r + 6.5f * s }, 6.5f * s, 0.75f, juce::Justification::centred, n73::ink);
    drawNeveFluted (g, c, r, juce::Colour (0xff787a76u), gain.pointerDeg() * n73::radPerDeg);
}
