#pragma once

#include "dsp/primitives/SectionBank.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

// The channel frame every equaliser shares: channels 0 and 1 only (a mono block once, further
// channels untouched), section by section over the block, and recovery of section memories
// that a non-finite input has poisoned.

namespace kol::eq
{

/** Channels 0 and 1 of a block. The linear sections queue up in order and run together as one
    bank (see SectionBank) until a per-sample stage or the end of the block: a stage's output
    depends only on its own input sequence, so this gives the same samples as running every
    stage per sample. */
class ChannelBlock
{
public:
    explicit ChannelBlock (juce::AudioBuffer<float>& buffer) noexcept
        : numSamples (buffer.getNumSamples())
        , channels (std::min (2, buffer.getNumChannels()))
        , bank (channels > 0 ? buffer.getWritePointer (0) : nullptr,
              channels > 1 ? buffer.getWritePointer (1) : nullptr, channels > 0 ? numSamples : 0)
    {
        if (channels > 0)
            left = buffer.getWritePointer (0);
        if (channels > 1)
            right = buffer.getWritePointer (1);
    }

    /** Queues a channel's section (or cascade) on each channel. */
    template <typename Section> void add (Section& leftSection, Section& rightSection) noexcept
    {
        bank.add (leftSection, rightSection);
    }

    /** Queues the per-channel pair of sections. */
    template <typename Section> void add (Section (&perChannel)[2]) noexcept { add (perChannel[0], perChannel[1]); }

    /** Runs the sections queued so far. */
    void run() noexcept { bank.run(); }

    /** Runs the queued sections, then replaces every sample by perSample (channel, sample): the
        per-sample stages (saturation, smoothing, DC blocking). */
    template <typename PerSample> void map (PerSample&& perSample)
    {
        run();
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
    SectionBank bank;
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
