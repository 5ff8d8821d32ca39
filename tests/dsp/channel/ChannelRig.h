#pragma once

#include "core/Module.h"
#include "support/DspHarness.h"
#include "support/ParameterTreeFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace kol::test
{

/** A module on a real parameter tree of its own prefix. */
struct ChannelRig
{
    ChannelRig (std::unique_ptr<Module> m, const juce::String& prefix);

    /** Sets a parameter (plain value). */
    ChannelRig& set (const juce::String& suffix, float plainValue);
    /** Prepares for two channels. */
    ChannelRig& prepare (double sampleRate, int blockSize);
    /** Runs a copy of the buffer through the module in blocks and returns it. */
    juce::AudioBuffer<float> run (juce::AudioBuffer<float> buffer, int blockSize);

    juce::String prefix;
    std::unique_ptr<ParameterTree> tree; ///< on the heap, so a rig can move
    std::unique_ptr<Module> module;
    double sampleRate = 48000.0;
};

/** One channel of a buffer as a vector. */
std::vector<float> channel (const juce::AudioBuffer<float>& buffer, int ch);

/** RMS level in dB of samples [from, end) of a channel. */
double levelDb (const juce::AudioBuffer<float>& buffer, int ch, int from, int end);

/** The input delayed by d samples (0 <= d), zeros before it. */
juce::AudioBuffer<float> delayed (const juce::AudioBuffer<float>& in, int d);

/** Largest |x[n] − x[n−1]| over samples [from, end) of a channel. */
float largestStep (const juce::AudioBuffer<float>& buffer, int ch, int from, int end);

} // namespace kol::test
