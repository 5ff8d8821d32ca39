#pragma once

#include "dsp/primitives/SectionBlocks.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

// The channel frame every equaliser shares: channels 0 and 1 only (a mono block once, further
// channels untouched), section by section over the block, and recovery of section memories
// that a non-finite input has poisoned.

namespace kol::eq
{

/** Channels 0 and 1 of a block, run stage by stage. Running each stage over the whole block
    gives the same samples as running all stages per sample, since a stage's output depends
    only on its own input sequence. */
class ChannelBlock
{
public:
    explicit ChannelBlock (juce::AudioBuffer<float>& buffer) noexcept
        : numSamples (buffer.getNumSamples())
        , channels (std::min (2, buffer.getNumChannels()))
    {
        if (channels > 0)
            left = buffer.getWritePointer (0);
        if (channels > 1)
            right = buffer.getWritePointer (1);
    }

    /** Runs a channel's section (or cascade) on each channel. */
    template <typename Section> void run (Section& leftSection, Section& rightSection) noexcept
    {
        if (channels == 2)
            processInPlace (leftSection, rightSection, left, right, numSamples);
        else if (channels == 1)
            processInPlace (leftSection, left, numSamples);
    }

    /** Runs the per-channel pair of sections. */
    template <typename Section> void run (Section (&perChannel)[2]) noexcept { run (perChannel[0], perChannel[1]); }

    /** Replaces every sample by perSample (channel, sample): the per-sample stages (saturation,
        smoothing, DC blocking). */
    template <typename PerSample> void map (PerSample&& perSample)
    {
        float* data[2] = { left, right };
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                data[ch][i] = perSample (ch, data[ch][i]);
    }

private:
    float* left = nullptr;
    float* right = nullptr;
    int numSamples;
    int channels;
};

/** Clears the memories of one channel's sections when any of them holds a non-finite value,
    so a NaN or infinite input spoils one block instead of every block after it. */
template <typename... Sections> bool resetIfBroken (Sections&... sections) noexcept
{
    if (!(sections.stateIsBroken() || ...))
        return false;

    (sections.reset(), ...);
    return true;
}

/** Product of the sections' linear magnitudes at a frequency. */
template <typename... Sections>
double magnitudeProduct (double sampleRate, double frequency, const Sections&... sections) noexcept
{
    return (1.0 * ... * sections.magnitudeAt (sampleRate, frequency));
}

} // namespace kol::eq
