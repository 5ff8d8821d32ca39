/*
 * Supplies modules whose gain identifies them, a factory that makes them from the model table, and
 * counters of their destruction. The counters are shared by all instances and atomic, since
 * modules may be destroyed on different threads. A test names the thread to watch, triggers the
 * destruction, then reads the count.
 */
#include "support/StubModels.h"

namespace kol::test
{

namespace
{
std::atomic<std::thread::id> watched {};
std::atomic<int> watchedDestructions { 0 };
std::atomic<int> allDestructions { 0 };
} // namespace

float stubGain (ChainStage stage, int model)
{
    // Stage 2 with model 3 gives 1.23. Gains stay distinct only while model indices are below 10:
    // stage 2 with model 10 would match stage 3 with model 0.
    return 1.0f + float (int (stage)) / 10.0f + float (model) / 100.0f;
}

StubModule::StubModule (ChainStage s, int m, int l, int perRate)
    : stage (s)
    , model (m)
    , latency (l)
    , latencyPer48kHz (perRate)
{
}

StubModule::~StubModule()
{
    ++allDestructions;
    if (std::this_thread::get_id() == watched.load())
        ++watchedDestructions;
}

juce::String StubModule::modelId() const
{
    return "stub." + juce::String (int (stage)) + "." + juce::String (model);
}

void StubModule::prepare (double sampleRate, int maximumBlockSize, int)
{
    preparedRate = sampleRate;
    preparedBlock = maximumBlockSize;
}

int StubModule::latencySamplesAt (double sampleRate) const
{
    // The cast drops the fraction: 44100 and 47999 count as 0, 96000 as 2.
    return latency + latencyPer48kHz * int (sampleRate / 48000.0);
}

void StubModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    largestBlock = std::max (largestBlock, buffer.getNumSamples());
    sawMidSide = sawMidSide || context.midSide;
    buffer.applyGain (stubGain (stage, model));
}

std::unique_ptr<Module> StubModelFactory::create (ChainStage stage, int model) const
{
    const auto* entry = findModel (stage, model);
    if (entry == nullptr || entry->isEmpty())
        return nullptr;
    ++created;
    // The latencies are read at creation, so changing them later affects only new modules.
    return std::make_unique<StubModule> (stage, model, latency.load(), latencyPer48kHz.load());
}

void StubDestructions::watchThread (std::thread::id id)
{
    watched.store (id);
    // Watching restarts this count at zero; the total is never reset, so compare it before and
    // after.
    watchedDestructions.store (0);
}

int StubDestructions::onWatchedThread()
{
    return watchedDestructions.load();
}
int StubDestructions::total()
{
    return allDestructions.load();
}

} // namespace kol::test
