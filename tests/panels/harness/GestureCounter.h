#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <ostream>

namespace kol::test
{

/** What one parameter saw: change gestures begun and ended, and values sent to it. */
struct GestureCounts
{
    int begins = 0; ///< change gestures begun
    int ends = 0; ///< change gestures ended
    int changes = 0; ///< values sent (setValueNotifyingHost calls)

    bool operator== (const GestureCounts& other) const
    {
        return begins == other.begins && ends == other.ends && changes == other.changes;
    }
};

/** Prints counts as {begins, ends, changes} in test failures. */
std::ostream& operator<< (std::ostream& out, const GestureCounts& counts);

/** Listens to every parameter of a processor and counts, per parameter ID, the change gestures
    begun and ended and the values sent, as a host sees them. */
class GestureCounter : private juce::AudioProcessorParameter::Listener
{
public:
    /** Starts counting on every parameter of the processor (e.g. PanelTree::processor()). */
    explicit GestureCounter (juce::AudioProcessor& processor);
    ~GestureCounter() override;

    /** The counts of the parameter with this ID (all zero when it saw nothing). */
    GestureCounts of (const juce::String& id) const;

    /** Gestures begun on the parameter with this ID. */
    int begins (const juce::String& id) const { return of (id).begins; }
    /** Gestures ended on the parameter with this ID. */
    int ends (const juce::String& id) const { return of (id).ends; }
    /** Values sent to the parameter with this ID. */
    int changes (const juce::String& id) const { return of (id).changes; }

    /** The counts summed over every parameter. */
    GestureCounts total() const;

    /** True when some parameter has a gesture begun and not yet ended. */
    bool anyOpen() const;

    /** Forgets every count. */
    void reset() { counts.clear(); }

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    juce::AudioProcessor& processor;
    std::map<juce::String, GestureCounts> counts;
};

} // namespace kol::test
