/*
 * Joins a continuous gain and a stepped frequency in one control by sorting each press into a
 * legend, the inner knob or the ring. A press on knob or ring opens the gesture of its binding,
 * draggingFreq holds that choice through the drag, and the release closes the same gesture. The
 * bindings hold the values shown and call refresh, which rebuilds the tooltip and asks for a
 * repaint. Painting goes through a cached image whose key lists what the picture depends on.
 */
#include "panels/kit/NeveEqDualControl.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NeveFluted.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
const juce::Colour plainLegend { 0xffd6d4c8u };
constexpr float ringPressFactor = 1.3f;
constexpr float gainZoneFactor = 1.05f;

/** The unit of the plain look: min(width, height)/19. */
float plainUnit (const juce::Component& c)
{
    return float (std::min (c.getWidth(), c.getHeight())) / 19.0f;
}
} // namespace

NeveEqDualControl::NeveEqDualControl (juce::RangedAudioParameter& gainParam, juce::RangedAudioParameter& freqParam,
    juce::StringArray labels, float gainRange)
    : freqLabels (std::move (labels))
    , gain (gainParam, gainRange, [this] { refresh(); })
    , freq (freqParam, freqLabels.size(), [this] { refresh(); })
{
    // Both updates wait for the constructor body because refresh reads gain and freq together, so
    // a callback from the first update already needs the second binding to exist.
    gain.sendInitialUpdate();
    freq.sendInitialUpdate();
}

NeveEqDualControl::~NeveEqDualControl() = default;

juce::Point<float> NeveEqDualControl::centre() const
{
    return radius > 0.0f ? centreOverride : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float NeveEqDualControl::outerRadius() const
{
    return radius > 0.0f ? radius : 0.4f * float (std::min (getWidth(), getHeight()));
}

float NeveEqDualControl::innerRadius() const
{
    // The factor 0.62 has to match the one in drawFace73, because zoneAt takes the edge between
    // gain and ring from here.
    return (scaledLegends ? 0.62f : 0.58f) * outerRadius();
}

float NeveEqDualControl::angleDegFor (int i) const
{
    return n73::legendAngleDeg (i, freqLabels.size(), startDeg, stepDeg, anglesDeg);
}

juce::Point<float> NeveEqDualControl::legendCentre (int i) const
{
    const auto r = outerRadius();
    // drawFace73 works out the same legendRadius distance for itself, so change both together or
    // clicks will miss the drawn legends.
    const auto distance = scaledLegends ? legendRadius * r : r + 8.0f * plainUnit (*this);
    return apiPointOnCircle (centre(), angleDegFor (i) * n73::radPerDeg, distance);
}

int NeveEqDualControl::legendAt (juce::Point<float> p) const
{
    const auto r = outerRadius();
    const auto s = plainUnit (*this);
    const auto halfWidth = scaledLegends ? 0.32f * r : 11.0f * s;
    const auto halfHeight = scaledLegends ? 0.2f * r : 6.0f * s;
    return firstLegendAt (p, freqLabels.size(), halfWidth, halfHeight, [this] (int i) { return legendCentre (i); });
}

NeveEqDualControl::Zone NeveEqDualControl::zoneAt (juce::Point<float> p) const
{
    const auto d = p.getDistanceFrom (centre());
    // With r = 100 in the plain look the inner knob is 58 px, so the gain zone ends at 60.9 px and
    // the ring zone at 130 px. Testing the gain first gives it the narrow strip where it overlaps
    // the ring.
    if (d <= gainZoneFactor * innerRadius())
        return Zone::gain;
    if (d <= ringPressFactor * outerRadius())
        return Zone::ring;
    return Zone::none;
}

void NeveEqDualControl::refresh()
{
    setTooltip (paramTip (gain.parameter()) + " @ " + freqLabels[freq.index()]);
    repaint();
}

void NeveEqDualControl::mouseMove (const juce::MouseEvent& e)
{
    hover.follow (*this, legendAt (e.position));
}

void NeveEqDualControl::mouseExit (const juce::MouseEvent&)
{
    hover.clear (*this);
}

void NeveEqDualControl::mouseDown (const juce::MouseEvent& e)
{
    // Legends are tested before zones because their boxes can reach into the ring zone. In the
    // scaledLegends look with r = 100 and the default legendRadius, a legend at the top is centred
    // at 138 px and its box starts at 118 px, inside the 130 px limit.
    if (const auto hit = legendAt (e.position); hit >= 0)
    {
        freq.select (hit);
        return;
    }
    const auto zone = zoneAt (e.position);
    if (zone == Zone::none)
        return;
    // Fixed at the press, so a pointer that wanders into the other zone goes on moving the same
    // parameter.
    draggingFreq = zone == Zone::ring;
    drag.begin (e.position, centre());
    if (draggingFreq)
        freq.beginGesture();
    else
        gain.beginGesture();
}

void NeveEqDualControl::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, centre());
    if (draggingFreq)
        freq.takeDragSteps (drag);
    else
        gain.takeDragStep (drag);
}

void NeveEqDualControl::mouseUp (const juce::MouseEvent&)
{
    if (drag.isDragging())
    {
        if (draggingFreq)
            freq.endGesture();
        else
            gain.endGesture();
    }
    drag.end();
}

void NeveEqDualControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Legends are not tested here and Zone::none counts as gain, so with r = 100 the wheel steps
    // the frequency at 125 px from the centre but moves the gain at 135 px.
    if (zoneAt (e.position) == Zone::ring)
        freq.wheel (isWheelUp (wheel));
    else
        gain.wheel (isWheelUp (wheel));
}

void NeveEqDualControl::paint (juce::Graphics& g)
{
    // Whatever paintFace reads and can change must be in this key, or the cached image stays on
    // screen after the change. A new drawing option therefore needs an entry here and in FaceKey.
    // The bounds are passed separately, and freqLabels needs no entry because only the constructor
    // sets it.
    const FaceKey key { scaledLegends, ringColour.getARGB(), startDeg, stepDeg, centreOverride, radius, anglesDeg,
        plusMinus, dotRing, legendScale, legendRadius, freq.index(), hover.index(), gain.gainDb() };
    face.draw (
        g, getLocalBounds().toFloat(), key, [this] (juce::Graphics& fg, juce::Rectangle<float>) { paintFace (fg); });
}

void NeveEqDualControl::paintFace (juce::Graphics& g) const
{
    if (scaledLegends)
        drawFace73 (g, centre(), outerRadius(), ringColour, freqLabels, freq.index(), hover.index(), gain.gainDb(),
            gain.range(), startDeg, stepDeg, &anglesDeg, plusMinus, dotRing, legendScale, legendRadius);
    else
        paintPlainFace (g);
}

void NeveEqDualControl::drawFace73 (juce::Graphics& g, juce::Point<float> c, float radius, juce::Colour ringColour,
    const juce::StringArray& labels, int selected, int hover, float gainDb, float gainRange, float startDeg,
    float stepDeg, const std::vector<float>* anglesDeg, bool plusMinus, bool dotRing, float legendScale,
    float legendRadius)
{
    const auto s = radius / 5.0f;
    if (plusMinus)
    {
        n73::text (g, "+", { c.x - 4.6f * s, c.y - 5.6f * s }, 2.4f * s, 0.92f, juce::Justification::centred, n73::ink);
        n73::text (g, "-", { c.x + 4.6f * s, c.y - 5.6f * s }, 2.4f * s, 0.92f, juce::Justification::centred, n73::ink);
    }
    if (dotRing)
    {
        g.setColour (n73::ink.withAlpha (0.85f));
        for (int k = 0; k < 60; ++k)
            n73::shape::disc (g, apiPointOnCircle (c, float (6 * k) * n73::radPerDeg, 1.17f * radius), 0.2f * s);
    }

    // Gives the reference below something to bind to when anglesDeg is null, without copying the
    // caller's list. An empty list covers no position, so startDeg and stepDeg then place each
    // legend.
    static const std::vector<float> noAngles;
    const auto& angles = anglesDeg != nullptr ? *anglesDeg : noAngles;
    const auto n = labels.size();
    const auto angleOf = [&] (int i) { return n73::legendAngleDeg (i, n, startDeg, stepDeg, angles) * n73::radPerDeg; };
    const auto legendHeight = 1.75f * s * legendScale;
    for (int i = 0; i < n; ++i)
    {
        const auto alpha = i == selected ? 1.0f : i == hover ? 0.95f : 0.8f;
        n73::text (g, labels[i], apiPointOnCircle (c, angleOf (i), legendRadius * radius), legendHeight, alpha,
            juce::Justification::centred, n73::ink);
    }

    // Ring and knob share the radius 0.62·radius, so they meet without a gap: at radius = 50 that
    // is 31 px.
    n73::ring (g, c, radius, 0.62f * radius, ringColour, angleOf (selected));
    n73::greyKnob (g, c, 0.62f * radius, EqGainBinding::pointerDeg (gainDb, gainRange) * n73::radPerDeg, false);
}

void NeveEqDualControl::paintPlainFace (juce::Graphics& g) const
{
    const auto c = centre();
    const auto r = outerRadius();
    const auto ri = innerRadius();
    const auto s = plainUnit (*this);
    const auto box
        = [] (float x, float y, float w, float h) { return juce::Rectangle<int> (int (x), int (y), int (w), int (h)); };

    g.setFont (n73::font (6.0f * s));
    for (int i = 0; i < freqLabels.size(); ++i)
    {
        const auto p = legendCentre (i);
        g.setColour (i == hover.index() ? plainLegend.brighter (0.4f)
                : i == freq.index()     ? plainLegend
                                        : plainLegend.withAlpha (0.7f));
        g.drawText (freqLabels[i], box (p.x - 11.0f * s, p.y - 5.0f * s, 22.0f * s, 10.0f * s),
            juce::Justification::centred, false);
    }

    g.setColour (plainLegend.withAlpha (0.7f));
    // topOffset is how far the top of the box lies above the point, in units of s. The boxes are 8
    // units high, so 4 centres a sign on its point, while 3 lowers the "0" by one unit, away from
    // the knob.
    const auto mark = [&] (const char* text, float angleDeg, float topOffset)
    {
        const auto p = apiPointOnCircle (c, angleDeg * n73::radPerDeg, 4.0f * s + ri);
        g.drawText (
            text, box (p.x - 4.0f * s, p.y - topOffset * s, 8.0f * s, 8.0f * s), juce::Justification::centred, false);
    };
    mark ("+", 295.0f, 4.0f);
    mark ("-", 65.0f, 4.0f);
    mark ("0", 180.0f, 3.0f);

    // The ring is painted as a full disc, so the gain knob has to be drawn after it to cover the
    // middle.
    n73::shape::disc (g, c, r, juce::Colour (0xffb0b2acu));
    n73::shape::ring (g, c, r, 1.0f, juce::Colour (0xff585a58u));

    // With r = 100 and ri = 58, knurl is 37.8. The 40 ticks, 9° apart, run from about 86.8 to 99
    // px, and the position pointer from about 77.3 to 102 px. The pointer comes after the ticks so
    // that none of them crosses it.
    const auto knurl = 0.9f * (r - ri);
    for (int k = 0; k < 40; ++k)
        n73::shape::spoke (
            g, c, r - 0.35f * knurl, r - 1.0f, float (9 * k) * n73::radPerDeg, 0.8f, juce::Colour (0xff6e706cu));
    n73::shape::spoke (g, c, r - 0.6f * knurl, r + 2.0f, angleDegFor (freq.index()) * n73::radPerDeg, 3.0f,
        juce::Colour (0xfff0eee2u));

    // The gain knob: ten flutes.
    drawNeveFluted (g, c, ri, juce::Colour (0xff787a76u), gain.pointerDeg() * n73::radPerDeg, 10);
}
