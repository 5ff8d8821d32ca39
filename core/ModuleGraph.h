#pragma once

#include "core/Module.h"

#include <array>
#include <memory>
#include <vector>

namespace kol
{

/** Hands finished module chains from the building threads to the audio thread. The audio
    thread only ever copies the current snapshot under a try-lock; replaced snapshots are
    destroyed by a later publish, on the publishing thread, once nobody else holds them. */
class ModuleGraph
{
public:
    /** The classes whose readings the meters take, in the order the meters search them. */
    enum MeterSourceClass : int
    {
        sslgComp,
        ssl9kjDyn,
        neve2264Limiter,
        altec436c,
        dbx160,
        dbx160x,
        pye4060,
        neve2254Comp,
        neve33609Comp,
        fairchild670Comp,
        la2aComp,
        urei1176Comp,
        ssl9kjEq,
        api312Preamp,
        numMeterSources
    };

    /** A meter source: a module of the snapshot and the reading the meters take from it. */
    struct MeterSource
    {
        const Module* module = nullptr;
        const std::atomic<float>* reading = nullptr;
    };

    /** One immutable chain: modules in processing order, their summed latency, meter sources. */
    struct Snapshot
    {
        std::vector<std::unique_ptr<Module>> modules;
        int latencySamples = 0;
        /** Largest block the modules were prepared for; longer blocks run in pieces. */
        int preparedBlockSize = 0;
        std::array<MeterSource, numMeterSources> meterSources {};
    };

    using SnapshotPtr = std::shared_ptr<Snapshot>;

    ModuleGraph() = default;

    /** Makes the snapshot current and frees retired snapshots nobody holds any more (never
        the one this publish replaces). Never called on the audio thread. */
    void publish (SnapshotPtr snapshot);

    /** The current snapshot, taken with a blocking lock (building threads only). */
    SnapshotPtr current() const;

    /** The current snapshot when the lock can be taken at once; false when it is busy. */
    bool tryFetch (SnapshotPtr& out) const;

    /** Runs the chain in place over the buffer, encoding mid/side around it when the context
        asks; a block longer than the snapshot was prepared for runs in pieces. */
    static void processSnapshot (Snapshot& snapshot, juce::AudioBuffer<float>& buffer, const ProcessContext& context);

    /** Snapshots waiting to be freed (for tests and diagnostics). */
    size_t retiredCount() const;

private:
    mutable juce::SpinLock lock;
    SnapshotPtr currentSnapshot;
    std::vector<SnapshotPtr> retired;
};

} // namespace kol
