/*
 * Turns pointer positions around a knob centre into an arc length in pixels, which a control
 * spends as value steps. A drag starts with begin, which stores the angle that turn measures from
 * and then moves on. Each follow weights one turn by the lever and sums it, and takeSteps
 * withdraws whole steps.
 */
#include "panels/kit/RotaryDrag.h"

#include "panels/kit/Geometry.h"

#include <cmath>

void RotaryDrag::begin (juce::Point<float> p, juce::Point<float> centre)
{
    dragging = true;
    lastAngle = n73::angleAt (p, centre);
    arcPx = 0.0f;
}

bool RotaryDrag::press (juce::Point<float> p, juce::Point<float> centre, float pressRadius)
{
    if (p.getDistanceFrom (centre) > pressRadius)
        return false;
    begin (p, centre);
    return true;
}

float RotaryDrag::follow (juce::Point<float> p, juce::Point<float> centre, float minLever)
{
    if (!dragging)
        return 0.0f;
    // With a lever minimum of 10, a turn of 0.1 rad adds 5 px at 50 px from the centre but 1 px at
    // 4 px.
    arcPx += turn (p, centre) * std::max (minLever, p.getDistanceFrom (centre));
    return arcPx;
}

float RotaryDrag::turn (juce::Point<float> p, juce::Point<float> centre)
{
    if (!dragging)
        return 0.0f;
    const auto a = n73::angleAt (p, centre);
    // Wraps the difference to the shortest way round: from 3.1 to −3.1 counts as about +0.08 rad,
    // not −6.2.
    const auto d = std::atan2 (std::sin (a - lastAngle), std::cos (a - lastAngle));
    lastAngle = a;
    return d;
}

void RotaryDrag::end()
{
    dragging = false;
    arcPx = 0.0f;
}

int RotaryDrag::takeSteps (float pxPerStep)
{
    // An arc of −47 with 20 px per step gives −2 steps and leaves −7.
    const auto steps = int (arcPx / pxPerStep);
    arcPx -= float (steps) * pxPerStep;
    return steps;
}

bool isWheelUp (const juce::MouseWheelDetails& wheel)
{
    return wheel.deltaY > 0.0f;
}

void sendWheelGesture (juce::ParameterAttachment& attachment, float plainValue)
{
    attachment.beginGesture();
    attachment.setValueAsPartOfGesture (plainValue);
    attachment.endGesture();
}

bool isShowableValue (float plainValue)
{
    return !std::isnan (plainValue);
}
