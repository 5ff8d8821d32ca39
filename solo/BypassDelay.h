#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace kol::solo
{

/** A two-channel delay of the plug-in's reported latency for the host's bypass, so that a
    bypassed track stays aligned with the others. While the plug-in processes, the dry input
    keeps flowing into the delay, so engaging the bypass continues without a gap. */
class BypassDelay
{
public:
    /** Sizes the delay and clears it. Off the audio thread. */
    void prepare (int latencySamples);

    /** Stores the first two channels of the block as the delay's newest input. */
    void feed (const juce::AudioBuffer<float>& buffer);

    /** Replaces the first two channels of the block by the input delayed by the latency. */
    void process (juce::AudioBuffer<float>& buffer);

    /** The delay in samples. */
    int length() const { return delay; }

private:
    static constexpr int maxChannels = 2;
    std::array<std::vector<float>, maxChannels> lines;
    int delay = 0;
    int writePos = 0;
};

} // namespace kol::solo
