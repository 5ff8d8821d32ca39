#pragma once

#include "panels/kit/BoundValue.h"
#include "panels/kit/RotaryDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The gain half of a Neve EQ pot: the bound gain parameter (dB, no undo manager) and the gain
    shown within ±range. A circular drag moves the gain over its whole span of 2·range dB per
    190 px of arc (nothing below 0.02 dB, the arc keeps growing until then); each wheel event
    moves it by 0.5 dB as one complete gesture. A host value outside ±range is clamped for display
    only; a value that is not a number is ignored. The control owning it is told after every
    change so that it refreshes its tooltip and repaints. */
class EqGainBinding
{
public:
    /** Binds to the gain parameter with the limit range (dB, above 0); onShown runs after every
        change of the parameter or of the gain shown. No update is sent before sendInitialUpdate. */
    EqGainBinding (juce::RangedAudioParameter& param, float range, std::function<void()> onShown);
    ~EqGainBinding();

    /** Shows the parameter's current value (and runs onShown). */
    void sendInitialUpdate();

    /** The gain shown, in dB within ±range. */
    float gainDb() const { return gain.value(); }
    /** The gain limit in dB. */
    float range() const { return gain.maxValue(); }
    /** The bound parameter. */
    juce::RangedAudioParameter& parameter() const { return gain.parameter(); }

    /** The pointer angle of a gain in degrees: 180 + 135·gain/range, so 0 dB points straight
        down, +range to 315° and −range to 45°. */
    static float pointerDeg (float gainDb, float range);
    /** The pointer angle of the gain shown, in degrees. */
    float pointerDeg() const { return pointerDeg (gainDb(), range()); }

    /** Opens the change gesture of a drag. */
    void beginGesture();
    /** Closes the change gesture of a drag. */
    void endGesture();
    /** Turns the arc the drag has collected into a gain step (0.02 dB at least) sent as part of
        the open gesture, and takes the step's share out of the arc. */
    void takeDragStep (RotaryDrag& drag);
    /** One complete gesture of 0.5 dB up or down, clamped to ±range. */
    void wheel (bool up);

private:
    BoundValue gain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqGainBinding)
};
