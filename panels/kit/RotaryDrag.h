#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The circular drag shared by the kit's rotary controls: a press records the pointer angle
    about the knob centre; every drag event adds the signed shortest turn since the last one,
    times the pointer's distance from the centre (at least a minimum lever), to an arc
    accumulator in pixels. The control turns the arc into value steps with its own law and takes
    what it used back out of the accumulator. */
class RotaryDrag
{
public:
    /** Starts a drag at p: dragging, the last angle is p's angle about centre, the arc is empty. */
    void begin (juce::Point<float> p, juce::Point<float> centre);

    /** A press at p: starts the drag and returns true when p lies within pressRadius of centre,
        else leaves the drag idle and returns false (the caller then opens no gesture). */
    bool press (juce::Point<float> p, juce::Point<float> centre, float pressRadius);

    /** Follows the pointer to p while dragging: adds the turn times max(minLever, |p − centre|)
        to the arc and returns the arc. Does nothing (and returns 0) when not dragging. */
    float follow (juce::Point<float> p, juce::Point<float> centre, float minLever = 10.0f);

    /** Follows the pointer to p while dragging and returns the signed shortest turn in radians
        since the last event (positive clockwise), leaving the arc alone: for a control whose law
        counts the angle turned rather than the arc. Returns 0 when not dragging. */
    float turn (juce::Point<float> p, juce::Point<float> centre);

    /** Ends the drag: not dragging, the arc is empty. */
    void end();

    /** True between begin and end. */
    bool isDragging() const { return dragging; }

    /** The collected arc in pixels (positive clockwise). */
    float arc() const { return arcPx; }

    /** Takes whole steps of pxPerStep out of the arc (truncated toward zero) and returns their
        signed count; the remainder stays. */
    int takeSteps (float pxPerStep);

    /** Takes px pixels out of the arc. */
    void consume (float px) { arcPx -= px; }

    /** Empties the arc. */
    void clearArc() { arcPx = 0.0f; }

private:
    bool dragging = false;
    float lastAngle = 0.0f;
    float arcPx = 0.0f;
};

/** The direction of a wheel event: up when its vertical delta is above 0; a zero or negative
    vertical delta (horizontal scrolling included) is down. */
bool isWheelUp (const juce::MouseWheelDetails& wheel);

/** A wheel event's complete gesture: begins, sends the plain value when it differs from the
    parameter's (at a bound the gesture still opens and closes without a value) and ends. */
void sendWheelGesture (juce::ParameterAttachment& attachment, float plainValue);

/** False for a value the host or automation delivered that is not a number; controls ignore
    such values and keep what they show. */
bool isShowableValue (float plainValue);
