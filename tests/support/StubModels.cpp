#include "support/StubModels.h"

namespace kol::test
{

namespace
{
std::atomic<std::thread::id> watched {};
std::atomic<int> watchedDestructions { 0 };
std::atomic<int> allDestructions { 0 };

/** Number of models of each stage's routing choice and the index that means "Empty". */
struct StageTable
{
    int count;
    int empty;
};

StageTable tableOf (ChainStage stage)
{
    switch (stage)
    {
    case ChainStage::filter:
        return { 6, 0 };
    case ChainStage::preamp:
        return { 4, 2 };
    case ChainStage::eq:
        return { 8, 6 };
    case ChainStage::comp:
        return { 8, 2 };
    case ChainStage::tape:
        return { 3, 1 };
    case ChainStage::exciter:
        return { 2, 1 };
    case ChainStage::limiter:
        return { 6, 0 };
    }
    return { 0, -1 };
}
} // namespace

float stubGain (ChainStage stage, int model)
{
    return 1.0f + float (int (stage)) / 10.0f + float (model) / 100.0f;
}

StubModule::StubModule (ChainStage s, int m, int l)
    : stage (s)
    , model (m)
    , latency (l)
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

void StubModule::prepare (double, int maximumBlockSize, int)
{
    preparedBlock = maximumBlockSize;
}

void StubModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    largestBlock = std::max (largestBlock, buffer.getNumSamples());
    sawMidSide = sawMidSide || context.midSide;
    buffer.applyGain (stubGain (stage, model));
}

std::unique_ptr<Module> StubModelFactory::create (ChainStage stage, int model) const
{
    const auto table = tableOf (stage);
    if (model < 0 || model >= table.count || model == table.empty)
        return nullptr;
    ++created;
    return std::make_unique<StubModule> (stage, model, latency.load());
}

void StubDestructions::watchThread (std::thread::id id)
{
    watched.store (id);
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
