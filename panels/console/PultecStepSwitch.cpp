/*
 * Maps clicks, drags and wheel events to whole positions of a choice parameter and shows the
 * position through the lever, the labels and the tooltip. The shared state is selected: showValue
 * sets it from the parameter, applyIndex and the wheel handler set it before writing to the
 * parameter, and a label click leaves it to showValue. Drag writes belong inside the gesture that
 * mouseDown opens and mouseUp closes.
 */
#include "panels/console/PultecStepSwitch.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
constexpr float pressFactor = 1.7f;
} // namespace

PultecStepSwitch::PultecStepSwitch (juce::RangedAudioParameter& p, juce::StringArray l, float firstDeg, float spanDeg)
    : labels (std::move (l))
    , startDeg (firstDeg)
    , sweepDeg (spanDeg)
    , attachment (
          p, [this] (float v) { showValue (v); }, nullptr)
    , param (p)
{
    // The callback uses param and selected, which are declared after attachment, so the first
    // update waits until every member is built.
    attachment.sendInitialUpdate();
}

PultecStepSwitch::~PultecStepSwitch() = default;

juce::Point<float> PultecStepSwitch::knobCentre() const
{
    return radius > 0.0f ? centre : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float PultecStepSwitch::knobRadius() const
{
    return radius > 0.0f ? radius : 0.24f * float (std::min (getWidth(), getHeight()));
}

float PultecStepSwitch::angleDegFor (int j) const
{
    // Four labels over 90° stand 30° apart. A single label divides by 1 instead of 0 and stays at
    // startDeg.
    return startDeg + float (j) * sweepDeg / float (std::max (1, labels.size() - 1));
}

juce::Point<float> PultecStepSwitch::labelCentre (int j) const
{
    return apiPointOnCircle (knobCentre(), angleDegFor (j) * n73::radPerDeg, 1.45f * knobRadius());
}

int PultecStepSwitch::labelAt (juce::Point<float> p) const
{
    const auto r = knobRadius();
    for (int j = 0; j < labels.size(); ++j)
    {
        const auto q = labelCentre (j);
        // Where two hit boxes overlap, the lower index wins.
        if (std::abs (p.x - q.x) < 0.4f * r && std::abs (p.y - q.y) < 0.28f * r)
            return j;
    }
    return -1;
}

void PultecStepSwitch::showValue (float v)
{
    if (!isShowableValue (v))
        return;
    const auto index = std::lround (v);
    // The upper limit is applied while the index is still a long, so narrowing to int cannot wrap
    // a large value.
    selected = index < 0 ? 0 : int (std::min (long (lastIndex()), index));
    refreshTooltip();
    repaint();
}

void PultecStepSwitch::refreshTooltip()
{
    // With no labels selected stays 0, and StringArray returns an empty string for an index out of
    // range.
    setTooltip (param.getName (1024) + "  -  " + labels[selected]);
}

void PultecStepSwitch::applyIndex (int index)
{
    selected = juce::jlimit (0, lastIndex(), index);
    // Writes into a gesture that is already open, so call this only during a drag.
    attachment.setValueAsPartOfGesture (float (selected));
    refreshTooltip();
    repaint();
}

void PultecStepSwitch::mouseMove (const juce::MouseEvent& e)
{
    hover.follow (*this, labelAt (e.position));
}

void PultecStepSwitch::mouseExit (const juce::MouseEvent&)
{
    hover.clear (*this);
}

void PultecStepSwitch::mouseDown (const juce::MouseEvent& e)
{
    if (const auto hit = labelAt (e.position); hit >= 0)
    {
        attachment.setValueAsCompleteGesture (float (hit));
        return;
    }
    if (drag.press (e.position, knobCentre(), pressFactor * knobRadius()))
        attachment.beginGesture();
}

void PultecStepSwitch::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, knobCentre(), minLever);
    // The sum may pass either end and applyIndex clamps it: position 2 of 0 … 3 plus 4 steps gives
    // 3.
    if (const auto steps = drag.takeSteps (pxPerStep); steps != 0)
        applyIndex (selected + steps);
}

void PultecStepSwitch::mouseUp (const juce::MouseEvent&)
{
    // A label click has already completed its own gesture, so only a drag has one left to end
    // here.
    if (drag.isDragging())
        attachment.endGesture();
    drag.end();
}

void PultecStepSwitch::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // At either end the clamp leaves selected as it was, and the value is still sent.
    selected = juce::jlimit (0, lastIndex(), selected + (isWheelUp (wheel) ? 1 : -1));
    sendWheelGesture (attachment, float (selected));
    refreshTooltip();
    repaint();
}

void PultecStepSwitch::paint (juce::Graphics& g)
{
    // Labels and lever stay within 1.8 radii of the centre.
    const auto r = knobRadius();
    const auto area = juce::Rectangle<float> (3.6f * r, 3.6f * r)
                          .withCentre (knobCentre())
                          .getIntersection (getLocalBounds().toFloat());
    // Both parts of the key decide which labels are bright, and the first also sets the lever
    // angle.
    look.draw (g, area, std::pair { float (selected), hover.index() },
        [this, r] (juce::Graphics& lg, juce::Rectangle<float>)
        {
            for (int j = 0; j < labels.size(); ++j)
            {
                const auto bright = j == selected || j == hover.index();
                n73::text (lg, labels[j], labelCentre (j), 0.36f * r, bright ? 1.0f : 0.9f,
                    juce::Justification::centred, n73::ink);
            }
            n73::bakeliteLever (lg, knobCentre(), r, angleDegFor (selected) * n73::radPerDeg);
        });
}
