/*
 * Turns clicks, drags and wheel moves into a position index, writes that index to the parameter
 * and draws the labelled knob for it. A legend click only writes the parameter and lets the
 * attachment call showValue, while drags and the wheel move index themselves before writing it.
 * Both routes keep index within the labels and refresh the tooltip and the picture. Hit testing
 * and the default look share legendCentre, so a change to the legend geometry reaches both.
 */
#include "panels/kit/NeveBlueSwitch.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NeveFluted.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
const juce::Colour legendColour { 0xffd6d4c8u };
constexpr float pxPerStep = 20.0f;
constexpr float pressFactor = 1.4f;

/** The unit of the default look: its legends and their hit boxes scale with it. */
float defaultLookUnit (const juce::Component& c)
{
    // A 45 px square control has a unit of 1, a 90 by 120 px one a unit of 2. The unit comes from
    // the bounds even when radius is set.
    return float (std::min (c.getWidth(), c.getHeight())) / 45.0f;
}
} // namespace

NeveBlueSwitch::NeveBlueSwitch (juce::RangedAudioParameter& p, juce::StringArray l, juce::Colour colour)
    : labels (std::move (l))
    , knobColour (colour)
    , attachment (
          p, [this] (float v) { showValue (v); }, nullptr)
    , param (p)
{
    // This runs showValue, which reads labels and param, so it waits for the constructor body;
    // param is declared after attachment and is not yet bound while attachment is being built.
    attachment.sendInitialUpdate();
}

NeveBlueSwitch::~NeveBlueSwitch() = default;

juce::Point<float> NeveBlueSwitch::centre() const
{
    return radius > 0.0f ? centreOverride : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float NeveBlueSwitch::knobRadius() const
{
    return radius > 0.0f ? radius : 0.3f * float (std::min (getWidth(), getHeight()));
}

float NeveBlueSwitch::angleDegFor (int i) const
{
    return n73::legendAngleDeg (i, labels.size(), startDeg, stepDeg, anglesDeg);
}

juce::Point<float> NeveBlueSwitch::legendCentre (int i) const
{
    const auto distance = scaledLegends ? legendRadius * knobRadius() : knobRadius() + 8.0f * defaultLookUnit (*this);
    return apiPointOnCircle (centre(), angleDegFor (i) * n73::radPerDeg, distance);
}

// In the default look at 45 by 45 px the boxes are 22 by 12 px and centred 21.5 px (13.5 + 8) from
// the knob centre. The comparisons are strict, so a control without size hits nothing.
int NeveBlueSwitch::legendAt (juce::Point<float> p) const
{
    const auto r = knobRadius();
    const auto s = defaultLookUnit (*this);
    const auto halfWidth = scaledLegends ? 0.55f * r : 11.0f * s;
    const auto halfHeight = scaledLegends ? 0.35f * r : 6.0f * s;
    for (int i = 0; i < labels.size(); ++i)
    {
        const auto q = legendCentre (i);
        if (std::abs (p.x - q.x) < halfWidth && std::abs (p.y - q.y) < halfHeight)
            return i;
    }
    return -1;
}

void NeveBlueSwitch::showValue (float v)
{
    if (!isShowableValue (v))
        return;
    // Rounding comes before the clamp: 2.6 becomes 3, which a three-position switch then limits to
    // 2. With no labels lastIndex() is 0, so index stays 0.
    index = int (juce::jlimit (0L, long (lastIndex()), std::lround (v)));
    refreshTooltip();
    repaint();
}

void NeveBlueSwitch::refreshTooltip()
{
    setTooltip (param.getName (1024) + "  -  " + labels[index]);
}

// Relies on the gesture that mouseDown opened, since the value is sent as part of it. Setting
// index here lets the next drag event count from the new position.
void NeveBlueSwitch::applyIndex (int newIndex)
{
    index = juce::jlimit (0, lastIndex(), newIndex);
    attachment.setValueAsPartOfGesture (float (index));
    refreshTooltip();
    repaint();
}

void NeveBlueSwitch::mouseMove (const juce::MouseEvent& e)
{
    hover.move (*this, legendAt (e.position));
}

void NeveBlueSwitch::mouseExit (const juce::MouseEvent&)
{
    hover.exit (*this);
}

void NeveBlueSwitch::mouseDown (const juce::MouseEvent& e)
{
    const auto hit = legendAt (e.position);
    if (hit >= 0)
    {
        attachment.setValueAsCompleteGesture (float (hit));
        return;
    }
    // The gesture opens only if the press is accepted, which pairs it with the endGesture in
    // mouseUp. With a knob radius of 20 px the press area reaches 28 px.
    if (drag.press (e.position, centre(), pressFactor * knobRadius()))
        attachment.beginGesture();
}

void NeveBlueSwitch::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, centre());
    if (const auto steps = drag.takeSteps (pxPerStep); steps != 0)
        applyIndex (index + steps);
}

void NeveBlueSwitch::mouseUp (const juce::MouseEvent&)
{
    // The test must come before drag.end(), which ends the state it reads. A legend click starts
    // no drag and so has no gesture to close.
    if (drag.isDragging())
        attachment.endGesture();
    drag.end();
}

void NeveBlueSwitch::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    index = juce::jlimit (0, lastIndex(), index + (isWheelUp (wheel) ? 1 : -1));
    sendWheelGesture (attachment, float (index));
    refreshTooltip();
    repaint();
}

void NeveBlueSwitch::paint (juce::Graphics& g)
{
    const auto c = centre();
    const auto r = knobRadius();
    if (face)
    {
        face (g, c, r, labels, index, hover.index());
        return;
    }
    if (scaledLegends)
    {
        drawFace73 (g, c, r, labels, index, hover.index(), knobColour, startDeg, stepDeg);
        return;
    }

    const auto s = defaultLookUnit (*this);
    g.setFont (n73::font (6.0f * s));
    for (int i = 0; i < labels.size(); ++i)
    {
        const auto p = legendCentre (i);
        g.setColour (i == hover.index() ? legendColour.brighter (0.4f)
                : i == index            ? legendColour
                                        : legendColour.withAlpha (0.7f));
        const juce::Rectangle<int> box (int (p.x - 11.0f * s), int (p.y - 5.0f * s), int (22.0f * s), int (10.0f * s));
        g.drawText (labels[i], box, juce::Justification::centred, false);
    }
    drawNeveFluted (g, c, r, knobColour, angleDegFor (index) * n73::radPerDeg);
}

void NeveBlueSwitch::drawFace73 (juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray& labels,
    int selected, int hover, juce::Colour colour, float startDeg, float stepDeg)
{
    const auto n = labels.size();
    for (int i = 0; i < n; ++i)
    {
        const auto angle = n73::legendAngleDeg (i, n, startDeg, stepDeg) * n73::radPerDeg;
        const auto alpha = i == selected ? 1.0f : i == hover ? 0.95f : 0.8f;
        n73::text (g, labels[i], apiPointOnCircle (c, angle, 2.07f * r), 1.75f * r / 2.9f, alpha,
            juce::Justification::centred, n73::ink);
    }
    // The collar goes down before the knob so that the smaller knob lies on top: at r = 50 their
    // radii are 69 and 50 px.
    n73::collar (g, c, 1.38f * r);
    n73::flutedKnob (g, c, r, colour, n73::legendAngleDeg (selected, n, startDeg, stepDeg) * n73::radPerDeg);
}
