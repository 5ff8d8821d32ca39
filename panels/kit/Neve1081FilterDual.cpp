/*
 * Draws and operates two stepped filters on one concentric control, the outer ring for lpf and the
 * inner knob for hpf. A press first looks for a legend, which selects its step at once, and
 * otherwise starts a drag on the ring or knob under it; the wheel uses the same split. The filters
 * hold the current indices, and their callbacks lead to refresh(), which brings tooltip and
 * picture in line. Step 0 of both shares the one "OFF" at the bottom.
 */
#include "panels/kit/Neve1081FilterDual.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
constexpr float pressFactor = 1.3f;
constexpr float knobZoneFactor = 0.651f; // 0.62 · 1.05: the inner knob's grab zone
constexpr float legendDistance = 1.36f;
const juce::Colour ringColour { 0xffc4c8c0u };
const juce::Colour knobBlue { 0xff1e2c52u };
} // namespace

// The counts come from the stored lists, since the parameters have been moved from by then; this
// relies on the class declaring the lists before the filters.
Neve1081FilterDual::Neve1081FilterDual (juce::RangedAudioParameter& hpfParam, juce::RangedAudioParameter& lpfParam,
    juce::StringArray hpfLegends, juce::StringArray lpfLegends)
    : hpfLabels (std::move (hpfLegends))
    , lpfLabels (std::move (lpfLegends))
    , hpf (hpfParam, hpfLabels.size(), [this] { refresh(); })
    , lpf (lpfParam, lpfLabels.size(), [this] { refresh(); })
{
    // Sent from the body because refresh() reads both filters, so both have to exist.
    hpf.sendInitialUpdate();
    lpf.sendInitialUpdate();
}

Neve1081FilterDual::~Neve1081FilterDual() = default;

juce::Point<float> Neve1081FilterDual::centre() const
{
    return radius > 0.0f ? centreOverride : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float Neve1081FilterDual::outerRadius() const
{
    return radius > 0.0f ? radius : 0.4f * float (std::min (getWidth(), getHeight()));
}

float Neve1081FilterDual::hpfLegendDeg (int i)
{
    // Steps 1, 2, 3 lie at 200°, 235°, 270°. A sixth would land on 375°, the 15° of the first
    // low-pass legend, so the layout holds five besides OFF.
    return i == 0 ? 180.0f : 200.0f + 35.0f * float (i - 1);
}

float Neve1081FilterDual::lpfLegendDeg (int i)
{
    // Steps 1 to 6 lie at 15° to 155°; a seventh, at 183°, would run into OFF.
    return i == 0 ? 180.0f : 15.0f + 28.0f * float (i - 1);
}

juce::Point<float> Neve1081FilterDual::hpfLegendCentre (int i) const
{
    return apiPointOnCircle (centre(), hpfLegendDeg (i) * n73::radPerDeg, legendDistance * outerRadius());
}

juce::Point<float> Neve1081FilterDual::lpfLegendCentre (int i) const
{
    return apiPointOnCircle (centre(), lpfLegendDeg (i) * n73::radPerDeg, legendDistance * outerRadius());
}

Neve1081FilterDual::LegendHit Neve1081FilterDual::legendAt (juce::Point<float> p)
{
    const auto r = outerRadius();
    // The high-pass legends first (it has none of its own for "OFF"), then the low-pass ones, so
    // the shared "OFF" at the bottom belongs to the low-pass ring.
    const auto highPass = firstLegendAt (
        p, hpfLabels.size() - 1, 0.3f * r, 0.2f * r, [this] (int i) { return hpfLegendCentre (i + 1); });
    // The search ran over steps 1 and up, so its result 0 stands for step 1.
    if (highPass >= 0)
        return { &hpf, highPass + 1 };
    const auto lowPass
        = firstLegendAt (p, lpfLabels.size(), 0.3f * r, 0.2f * r, [this] (int i) { return lpfLegendCentre (i); });
    if (lowPass >= 0)
        return { &lpf, lowPass };
    return {};
}

bool Neve1081FilterDual::onRing (juce::Point<float> p) const
{
    return p.getDistanceFrom (centre()) > knobZoneFactor * outerRadius();
}

void Neve1081FilterDual::refresh()
{
    setTooltip ("HPF " + hpfLabels[hpf.index()] + " Hz   |   LPF " + lpfLabels[lpf.index()] + " KHz");
    repaint();
}

void Neve1081FilterDual::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (legendAt (e.position).filter != nullptr ? juce::MouseCursor::PointingHandCursor
                                                            : juce::MouseCursor::NormalCursor);
}

void Neve1081FilterDual::mouseDown (const juce::MouseEvent& e)
{
    if (const auto hit = legendAt (e.position); hit.filter != nullptr)
    {
        hit.filter->select (hit.index);
        return;
    }
    if (!drag.press (e.position, centre(), pressFactor * outerRadius()))
        return;
    // Fixed for the whole drag: the pointer may cross the border between knob and ring, yet the
    // steps and endGesture() must reach the filter that got beginGesture().
    draggingLpf = onRing (e.position);
    (draggingLpf ? lpf : hpf).beginGesture();
}

void Neve1081FilterDual::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, centre());
    (draggingLpf ? lpf : hpf).takeDragSteps (drag);
}

void Neve1081FilterDual::mouseUp (const juce::MouseEvent&)
{
    // Asked before drag.end(), so that the open gesture is closed; a legend click starts no drag
    // and leaves none to close.
    if (drag.isDragging())
        (draggingLpf ? lpf : hpf).endGesture();
    drag.end();
}

void Neve1081FilterDual::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    (onRing (e.position) ? lpf : hpf).wheel (isWheelUp (wheel));
}

void Neve1081FilterDual::paint (juce::Graphics& g)
{
    // The braces hold the values the face depends on besides its bounds and legends; anything more
    // that paintFace reads belongs here too.
    face.draw (g, getLocalBounds().toFloat(), { centreOverride, radius, hpf.index(), lpf.index() },
        [this] (juce::Graphics& fg, juce::Rectangle<float>) { paintFace (fg); });
}

void Neve1081FilterDual::paintFace (juce::Graphics& g) const
{
    const auto c = centre();
    const auto r = outerRadius();
    const auto t = 0.3f * r;

    g.setColour (n73::ink.withAlpha (0.85f));
    for (int k = 0; k < 60; ++k)
        n73::shape::disc (g, apiPointOnCircle (c, float (6 * k) * n73::radPerDeg, 1.17f * r), 0.04f * r);

    // The shared label is drawn once, at full strength when either filter is off; the loops below
    // start at 1 to leave it out.
    const auto anyOff = hpf.index() == 0 || lpf.index() == 0;
    n73::text (
        g, "OFF", { c.x, c.y + legendDistance * r }, t, anyOff ? 1.0f : 0.8f, juce::Justification::centred, n73::ink);
    for (int i = 1; i < hpfLabels.size(); ++i)
        n73::text (g, hpfLabels[i], hpfLegendCentre (i), t, i == hpf.index() ? 1.0f : 0.8f,
            juce::Justification::centred, n73::ink);
    for (int i = 1; i < lpfLabels.size(); ++i)
        n73::text (g, lpfLabels[i], lpfLegendCentre (i), t, i == lpf.index() ? 1.0f : 0.8f,
            juce::Justification::centred, n73::ink);

    n73::text (g, "Hz", { c.x - 1.52f * r, c.y + 0.98f * r }, t, 0.92f, juce::Justification::centred, n73::ink);
    n73::text (g, "KHz", { c.x + 1.52f * r, c.y + 0.98f * r }, t, 0.92f, juce::Justification::centred, n73::ink);

    // The ring goes first, since it paints the seat shadow the knob then covers; 0.62·0.98r ≈
    // 0.61r keeps the knob just inside that seat.
    n73::ring (g, c, r, 0.62f * r, ringColour, lpfLegendDeg (lpf.index()) * n73::radPerDeg);
    n73::flutedKnob (g, c, 0.62f * 0.98f * r, knobBlue, hpfLegendDeg (hpf.index()) * n73::radPerDeg);
}
