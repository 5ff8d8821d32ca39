#pragma once

#include "panels/kit/OwnEcho.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The bound half of a continuous control: a parameter (no undo manager) and the plain value the
    control shows within its own travel [min, max] (which need not be the parameter's range). A
    host value is clamped to the travel for display only; a value that is not a number is
    ignored. A control keeps a finer value than the parameter's step while it moves: the echo of
    its own change does not take the rounded value back. The control owning it is told after
    every change so that it refreshes its tooltip and repaints; the drag law is the control's. */
class BoundValue
{
public:
    /** Binds to the parameter with the travel minValue … maxValue (plain units); onShown runs
        after every change of the parameter or of the value shown. No update is sent before
        sendInitialUpdate. */
    BoundValue (juce::RangedAudioParameter& param, float minValue, float maxValue, std::function<void()> onShown);
    ~BoundValue();

    /** Shows the parameter's current value (and runs onShown). */
    void sendInitialUpdate();

    /** The plain value shown, within [min, max]. */
    float value() const { return shown; }
    /** The low end of the travel. */
    float minValue() const { return low; }
    /** The high end of the travel. */
    float maxValue() const { return high; }
    /** max − min. */
    float span() const { return high - low; }
    /** The bound parameter. */
    juce::RangedAudioParameter& parameter() const { return param; }

    /** Opens the change gesture of a drag. */
    void beginGesture();
    /** Closes the change gesture of a drag. */
    void endGesture();
    /** Shows the plain value (clamped to the travel) and sends it as part of the open gesture. */
    void dragTo (float plainValue);
    /** Shows the plain value (clamped to the travel) and sends it as one complete gesture, as a
        wheel event does. */
    void wheelTo (float plainValue);
    /** Sends the plain value as one complete gesture; the value shown follows through the
        parameter. */
    void setAsCompleteGesture (float plainValue);

private:
    void show (float plainValue);
    void refresh();

    juce::RangedAudioParameter& param;
    float low;
    float high;
    std::function<void()> onShown;
    float shown = 0.0f;
    OwnEcho echo;
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoundValue)
};
