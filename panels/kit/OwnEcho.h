#pragma once

#include <juce_core/juce_core.h>

/** Tells a control's value callback apart from the echo of the control's own change. A control
    that keeps a finer value than its parameter's step (a pot in the middle of a drag) sends it
    inside send(); the parameter rounds it to its step, and the value callback that echoes it
    finds isEcho() true and keeps the finer value, taking only tooltip and repaint. Without this
    the rounding would be taken back into the drag and its speed would depend on how many events
    the mouse delivers. */
class OwnEcho
{
public:
    /** Calls sendValue (which sets the parameter) with its echo marked. */
    template <typename SendValue> void send (SendValue&& sendValue)
    {
        const juce::ScopedValueSetter<bool> marker (sending, true);
        sendValue();
    }

    /** True while the control's own change is being sent. */
    bool isEcho() const { return sending; }

private:
    bool sending = false;
};
