#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace kol::bench
{

/** Two channels of blockSize samples of uniform noise at half scale, from a fixed seed. */
inline juce::AudioBuffer<float> stereoNoise (int blockSize)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1234);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

/** Reports measured time as ns per frame ("ns_per_frame") and as the percent of one core that
    it takes in real time at the sample rate ("pct_core"), over all iterations of blockSize
    frames. */
inline void reportFrameCost (benchmark::State& state, double elapsedNs, int blockSize, double sampleRate)
{
    const double frames = double (state.iterations()) * blockSize;
    const double nsPerFrame = frames > 0 ? elapsedNs / frames : 0.0;
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["pct_core"] = nsPerFrame * sampleRate * 1.0e-9 * 100.0;
}

} // namespace kol::bench
