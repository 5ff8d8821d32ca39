#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace kol
{

/** The host-bypass path of a processor with latency: the input delayed by the reported
    latency, so a bypassed track stays aligned with the host's delay compensation. Storage is
    sized in prepare; processing allocates nothing. */
class BypassDelay
{
public:
    /** Sizes the ring for two channels and clears it (off the audio thread). */
    void prepare (int maximumDelaySamples);

    /** Delays channels 0 and 1 of the buffer by `delaySamples` (limited to the prepared
        maximum); a mono input is copied to the second channel first when `monoInput`. */
    void process (juce::AudioBuffer<float>& buffer, int delaySamples, bool monoInput) noexcept;

private:
    juce::AudioBuffer<float> ring;
    int writePosition = 0;
};

} // namespace kol
