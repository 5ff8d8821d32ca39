// Turning the routing parameters into a prepared chain, and the thread that does it.

#include "core/ParamIds.h"
#include "core/StageOrder.h"
#include "core/rack/ChainBuildThread.h"
#include "core/rack/MeterSources.h"

#include <cmath>

namespace
{
/** A routing choice as a model index; -1 (no module) for a value that is not a number. */
int modelIndex (const juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    const auto* raw = tree.getRawParameterValue (id);
    const float v = raw != nullptr ? raw->load() : -1.0f;
    // The finite check comes before the cast because converting NaN or infinity to int is
    // undefined. Rounding makes a stored 2.9999 select model 3, where truncation would select 2.
    return std::isfinite (v) ? int (std::round (v)) : -1;
}

/** Filter and equaliser of the same device: the equaliser already holds that filter. */
bool equaliserHoldsFilter (int filterModel, int eqModel)
{
    const auto* filter = kol::findModel (kol::ChainStage::filter, filterModel);
    const auto* eq = kol::findModel (kol::ChainStage::eq, eqModel);
    // An index without an entry on either side gives false, so the filter stage then stays in the
    // chain.
    return filter != nullptr && eq != nullptr && kol::sameDevice (*filter, *eq);
}
} // namespace

std::unique_ptr<kol::Module> KolvariumProcessor::createStageModule (kol::ChainStage stage, int model) const
{
    const auto* entry = kol::findModel (stage, model);
    if (entry == nullptr || entry->isEmpty())
        return nullptr;
    return parts.models.create (stage, model);
}

std::unique_ptr<kol::Module> KolvariumProcessor::makeStageModule (
    kol::ChainStage stage, int model, kol::ModuleGraph::Snapshot& snapshot, double sampleRate, int maxBlock)
{
    auto module = createStageModule (stage, model);
    if (module == nullptr)
        return nullptr;
    // The dereference relies on createStageModule having returned a module, which it does only
    // when findModel has an entry for this same stage and model.
    const auto& entry = *kol::findModel (stage, model);

    module->apvts = &apvts;
    module->linkParameters();
    module->prepare (sampleRate, maxBlock, 2);

    // The source points into the module itself. Moving the unique_ptr into the snapshot afterwards
    // leaves the object where it is, so the pointers hold as long as the snapshot keeps its
    // modules.
    if (entry.meterSource != kol::noMeterSource)
        snapshot.meterSources[size_t (entry.meterSource)] = kol::rack::meterSourceOf (*module, entry.meterSource);

    return module;
}

std::vector<KolvariumProcessor::StageChoice> KolvariumProcessor::chosenStages() const
{
    using kol::ChainStage;
    std::vector<StageChoice> chosen;

    const int filterModel = modelIndex (apvts, kol::id::routingFilterModel);
    const int eqModel = modelIndex (apvts, kol::id::routingEqModel);
    // The filter comes first, unless the equaliser of the same device already brings it; adding
    // both would filter the signal twice.
    if (!equaliserHoldsFilter (filterModel, eqModel))
        chosen.push_back ({ ChainStage::filter, filterModel });

    // The slot numbers from decodeStageOrder index both this array and kol::movableStages, so the
    // two must list the stages in the same order.
    const juce::String* modelIds[] = { &kol::id::routingPreampModel, &kol::id::routingEqModel,
        &kol::id::routingCompModel, &kol::id::routingTapeModel, &kol::id::routingExciterModel };
    const auto* order = apvts.getRawParameterValue (kol::id::routingOrder);
    const auto* swap = apvts.getRawParameterValue (kol::id::routingEqCompSwap);
    const auto stageOrder = kol::routing::decodeStageOrder (
        order != nullptr ? order->load() : -1.0f, swap != nullptr && swap->load() > 0.5f);
    for (const int slot : stageOrder)
        chosen.push_back ({ kol::movableStages[slot], modelIndex (apvts, *modelIds[slot]) });

    chosen.push_back ({ ChainStage::limiter, modelIndex (apvts, kol::id::routingLimiterModel) });
    return chosen;
}

kol::ModuleGraph::SnapshotPtr KolvariumProcessor::buildChainSnapshot (double sampleRate, int maxBlock)
{
    auto snapshot = std::make_shared<kol::ModuleGraph::Snapshot>();
    snapshot->preparedBlockSize = std::max (1, maxBlock);

    // A stage that builds no module is skipped, so the snapshot holds no null entries and keeps
    // the processing order.
    for (const auto& [stage, model] : chosenStages())
        if (auto module = makeStageModule (stage, model, *snapshot, sampleRate, maxBlock))
            snapshot->modules.push_back (std::move (module));

    // The modules run one after another, so their delays add up: 64 and 32 samples report 96.
    for (const auto& module : snapshot->modules)
        snapshot->latencySamples += module->latencySamples();

    return snapshot;
}

int KolvariumProcessor::chosenChainLatency (double sampleRate) const
{
    // Every module's latency follows from its design and the rate, so unprepared modules tell it.
    int latency = 0;
    // This walks the same chosenStages() as buildChainSnapshot, so both count the same modules.
    // Each module is created, asked and destroyed within its turn.
    for (const auto& [stage, model] : chosenStages())
        if (const auto module = createStageModule (stage, model))
            latency += module->latencySamplesAt (sampleRate);
    return latency;
}

void KolvariumProcessor::reportChosenLatency()
{
    // The figure is computed and set under one lock; otherwise a build on the other thread could
    // slip in between, and the older latency would be the last one reported.
    const juce::ScopedLock sl (buildLock);
    setLatencySamples (chosenChainLatency (latencyRate()));
}

void KolvariumProcessor::ChainBuildThread::run()
{
    while (!threadShouldExit())
    {
        owner.buildEvent.wait (250);
        if (threadShouldExit())
            return;

        // The flag is cleared before the build, so a change that arrives during it causes another
        // pass, while several changes before this point share one build.
        if (!owner.rebuildRequested.exchange (false))
            continue;

        // The lock comes before the rate and block size are read. prepareToPlay stores both before
        // it takes the lock, so a build that waited behind it uses the new values.
        const juce::ScopedLock sl (owner.buildLock);
        const double rate = owner.preparedSampleRate.load();
        const int block = owner.preparedBlockSize.load();
        if (rate <= 0.0 || block < 1)
        {
            // No chain is built before the first prepare, but the host may ask for the latency.
            owner.setLatencySamples (owner.chosenChainLatency (owner.latencyRate()));
            // Dropping the request loses nothing, since prepareToPlay builds from the parameters
            // as they are then.
            continue;
        }

        owner.rebuildAndPublish (rate, block);
    }
}

juce::String KolvariumProcessor::chainBuilderName() const
{
    return buildThread->getThreadName();
}
