#pragma once

#include "panels/kit/RotaryDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The bound half of a stepped control: a parameter (no undo manager) and the position 0 … n − 1
    it shows. By default the parameter's plain value is the position itself (a choice index): a
    host value is rounded half away from zero and limited to the positions. A control whose
    positions stand for other values gives the two mappings. A circular drag steps once per
    20 px of arc (the remainder stays in the arc, steps beyond an end are used up); each wheel
    event steps once as one complete gesture; a legend click selects a position as one. The
    control owning it is told after every change so that it refreshes its tooltip and repaints. */
class SteppedBinding
{
public:
    /** The plain value a position sends. */
    using ValueForIndex = std::function<float (int)>;
    /** The position a plain value shows. */
    using IndexForValue = std::function<int (float)>;

    /** Binds to the parameter with count positions; onShown runs after every change of the
        parameter or of the position shown. No update is sent before sendInitialUpdate. */
    SteppedBinding (juce::RangedAudioParameter& param, int count, std::function<void()> onShown,
        ValueForIndex valueFor = {}, IndexForValue indexFor = {});
    ~SteppedBinding();

    /** Shows the parameter's current value (and runs onShown). */
    void sendInitialUpdate();

    /** The position shown, 0 … count − 1. */
    int index() const { return shown; }
    /** The number of positions. */
    int count() const { return positions; }
    /** The last position (0 when there is none). */
    int lastIndex() const { return std::max (0, positions - 1); }
    /** The bound parameter. */
    juce::RangedAudioParameter& parameter() const { return param; }

    /** Selects the position as one complete gesture (none when the parameter already holds its
        value); the shown position follows through the parameter. */
    void select (int position);
    /** Opens the change gesture of a drag. */
    void beginGesture();
    /** Closes the change gesture of a drag. */
    void endGesture();
    /** Takes whole 20 px steps out of the drag's arc and sends the new position as part of the
        open gesture (clockwise arc raises the position). */
    void takeDragSteps (RotaryDrag& drag);
    /** One complete gesture of one position toward the next (next true) or the previous one,
        held at the ends. */
    void wheel (bool next);

private:
    void show (float plainValue);
    void moveTo (int position);
    float valueOf (int position) const;

    juce::RangedAudioParameter& param;
    int positions;
    std::function<void()> onShown;
    ValueForIndex valueFor;
    IndexForValue indexFor;
    int shown = 0;
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SteppedBinding)
};
