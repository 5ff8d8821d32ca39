/*
 * Runs a function chosen by the test over the samples of a block and notes each call. A test sets
 * the behaviour fields, lets the code under test drive the module, then reads the records. Nothing
 * clears these records, not even reset(), which only counts.
 */
#pragma once

#include "core/Module.h"

#include <atomic>
#include <functional>

namespace kol::test
{

/** A module whose behaviour a test sets: a per-sample operation, a fixed latency, an optional
    gain-reduction reading, and a record of what it was prepared for and handed. */
struct StandInModule : Module
{
    std::function<float (float)> operation = [] (float x) { return x; };
    // An upper bound: a buffer with fewer channels is processed as far as it goes.
    int channelsTouched = 2;
    int latency = 0;
    bool hasMeter = false;
    std::atomic<float> reduction { 0.0f };

    // -1 until prepare() is called; later calls overwrite it.
    int preparedBlockSize = -1;
    int preparedChannels = -1;
    double preparedRate = 0.0;
    int resets = 0;
    int blocks = 0;
    int longestBlock = 0;
    bool contextMatchedBuffer = true;

    juce::String modelId() const override { return "test.standIn"; }
    void prepare (double sampleRate, int blockSize, int numChannels) override
    {
        preparedRate = sampleRate;
        preparedBlockSize = blockSize;
        preparedChannels = numChannels;
    }
    void reset() override { ++resets; }
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override
    {
        ++blocks;
        longestBlock = juce::jmax (longestBlock, buffer.getNumSamples());
        // Stays false after a single mismatch, so one check at the end covers every block.
        contextMatchedBuffer = contextMatchedBuffer && context.numSamples == buffer.getNumSamples();
        for (int ch = 0; ch < juce::jmin (channelsTouched, buffer.getNumChannels()); ++ch)
        {
            auto* x = buffer.getWritePointer (ch);
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                x[i] = operation (x[i]);
        }
    }
    int latencySamples() const override { return latency; }
    const std::atomic<float>* grMeter() const override { return hasMeter ? &reduction : nullptr; }
    bool isActive() const override { return true; }
};

} // namespace kol::test
