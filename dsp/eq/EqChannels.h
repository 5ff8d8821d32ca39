#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

// The channel frame every equaliser shares: channels 0 and 1 only (a mono block once per
// sample, further channels untouched), and recovery of section memories that a non-finite
// input has poisoned.

namespace kol::eq
{

/** Replaces every sample of channels 0 and 1 by perSample (channel, sample). Both channels
    advance in one loop so their independent filter chains overlap in the pipeline. */
template <typename PerSample>
void forFirstTwoChannels (juce::AudioBuffer<float>& buffer, PerSample&& perSample)
{
    const int numSamples = buffer.getNumSamples();
    const int channels = std::min (2, buffer.getNumChannels());
    if (channels == 0 || numSamples == 0)
        return;

    float* left = buffer.getWritePointer (0);
    if (channels == 1)
    {
        for (int i = 0; i < numSamples; ++i)
            left[i] = perSample (0, left[i]);
        return;
    }

    float* right = buffer.getWritePointer (1);
    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = perSample (0, left[i]);
        right[i] = perSample (1, right[i]);
    }
}

/** Clears the memories of one channel's sections when any of them holds a non-finite value,
    so a NaN or infinite input spoils one block instead of every block after it. */
template <typename... Sections>
bool resetIfBroken (Sections&... sections) noexcept
{
    if (! (sections.stateIsBroken() || ...))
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
