#pragma once

#include "core/ModelFactory.h"

#include <atomic>
#include <thread>

// Stand-in modules for the rack's tests: each multiplies by a gain that tells which stage and
// model it is, reports a chosen latency (which may grow with the rate) and reading, and records
// the thread that destroyed it.

namespace kol::test
{

/** Gain of the stand-in for a stage's model: 1 + stage/10 + model/100 (all distinct). */
float stubGain (ChainStage stage, int model);

class StubModule : public Module, public LevelReadingSource
{
public:
    StubModule (ChainStage stage, int model, int latency, int latencyPer48kHz = 0);
    ~StubModule() override;

    juce::String modelId() const override;
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    void reset() override { }
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** latencySamplesAt the prepared rate (44.1 kHz before prepare). */
    int latencySamples() const override { return latencySamplesAt (preparedRate); }
    /** The latency plus latencyPer48kHz for every whole 48 kHz of the rate. */
    int latencySamplesAt (double sampleRate) const override;
    const std::atomic<float>* grMeter() const override { return &reading; }
    bool isActive() const override { return true; }
    const std::atomic<float>& levelReading() const override { return reading; }

    /** The value it reports as gain reduction or level. */
    std::atomic<float> reading { 0.0f };

    ChainStage stage;
    int model;
    int latency;
    int latencyPer48kHz;
    double preparedRate = 44100.0;
    int preparedBlock = 0;
    /** Largest block it was handed. */
    int largestBlock = 0;
    bool sawMidSide = false;
};

/** Creates a StubModule for every model of the model table except "Empty" and indices outside
    it. */
class StubModelFactory : public ModelFactory
{
public:
    std::unique_ptr<Module> create (ChainStage stage, int model) const override;

    /** Latency of every stand-in (0 by default). */
    std::atomic<int> latency { 0 };
    /** What every stand-in's latency grows by per whole 48 kHz of the rate (0 by default). */
    std::atomic<int> latencyPer48kHz { 0 };
    /** Modules created so far. */
    mutable std::atomic<int> created { 0 };
};

/** The thread on which the most recent stand-in was destroyed, and how many were destroyed on
    a given thread. */
struct StubDestructions
{
    static void watchThread (std::thread::id id);
    static int onWatchedThread();
    static int total();
};

} // namespace kol::test
