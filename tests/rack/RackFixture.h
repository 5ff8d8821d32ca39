#pragma once

#include "core/rack/KolvariumProcessor.h"
#include "support/StubModels.h"

#include <gtest/gtest.h>

namespace kol::test
{

/** A rack processor on stand-in modules, prepared at a rate and block size. */
struct RackFixture
{
    explicit RackFixture (double rate = 48000.0, int block = 512);

    /** Sets a parameter by plain value (notifying, as an editor or host would). */
    void set (const juce::String& id, float plainValue);

    /** Sets every model to "Empty" (and the order to its default). */
    void emptyChain();

    /** Waits until the build thread has published a snapshot other than `before`. */
    ModuleGraph::SnapshotPtr waitForNewChain (const ModuleGraph::SnapshotPtr& before, int timeoutMs = 3000);

    /** Waits until the chain has stayed the same for `quietMs` (the build thread is idle) and
        returns it. */
    ModuleGraph::SnapshotPtr waitForStableChain (int quietMs = 300);

    /** Waits until the current chain's model IDs equal `ids`. */
    bool waitForChain (const juce::StringArray& ids, int timeoutMs = 3000);

    /** Processes a block (channels from the buffer). */
    void process (juce::AudioBuffer<float>& buffer);

    /** Model IDs of the current chain in processing order. */
    juce::StringArray chainIds();

    StubModelFactory models;
    std::unique_ptr<KolvariumProcessor> rack;
    juce::MidiBuffer midi;
    double sampleRate;
    int blockSize;
};

} // namespace kol::test
