#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace kol
{

/** A bypass path for a processor or module with latency: the input delayed by the reported
    latency, so switching the bypass never moves the audio in time and a bypassed track stays
    aligned with the host's delay compensation. Fed with every block that is not bypassed, it
    continues from the input just before the switch. Storage is sized in prepare; processing
    allocates nothing. */
class BypassDelay
{
public:
    /** Sizes the ring for two channels and clears it (off the audio thread). */
    void prepare (int maximumDelaySamples);

    /** Clears the history; nothing is allocated. */
    void clear() noexcept;

    /** Delays channels 0 and 1 of the buffer by `delaySamples` (limited to the prepared
        maximum); a mono input is copied to the second channel first when `monoInput`. */
    void process (juce::AudioBuffer<float>& buffer, int delaySamples, bool monoInput) noexcept;

    /** Takes channels 0 and 1 of a block that is processed otherwise into the history and
        leaves the buffer as it is. */
    void feed (const juce::AudioBuffer<float>& buffer) noexcept;

private:
    /** Writes `numSamples` of a channel into its ring and, unless `delayed` is null, the
        samples from `delaySamples` earlier into `delayed` (which may be the input itself). */
    void runChannel (int channel, const float* input, float* delayed, int numSamples, int delaySamples) noexcept;
    void advance (int numSamples) noexcept;

    juce::AudioBuffer<float> ring;
    int writePosition = 0;
};

} // namespace kol
