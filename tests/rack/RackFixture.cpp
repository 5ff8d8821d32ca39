/*
 * Drives a processor on stub modules and lets tests wait for its build thread. A test sets
 * parameters, polls the current snapshot until it changes, settles or matches, and then processes
 * audio. The waits do not fail a test when time runs out, so the caller has to check what they
 * return.
 */
#include "RackFixture.h"

#include "core/ParamIds.h"
#include "core/ParamMap.h"

namespace kol::test
{

RackFixture::RackFixture (double rate, int block)
    : sampleRate (rate)
    , blockSize (block)
{
    // `models` is declared before `rack`, so it exists before the processor that receives it and
    // is destroyed after it.
    rack = std::make_unique<KolvariumProcessor> (RackParts { models, nullptr });
    rack->setRateAndBufferSizeDetails (rate, block);
    rack->prepareToPlay (rate, block);
}

void RackFixture::set (const juce::String& id, float plainValue)
{
    auto* p = rack->apvts.getParameter (id);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE (p, nullptr) << id;
    state::setPlainNotifying (*p, plainValue);
}

void RackFixture::emptyChain()
{
    // The index that stands for an empty slot differs from stage to stage.
    set (id::routingFilterModel, 0);
    set (id::routingPreampModel, 2);
    set (id::routingEqModel, 6);
    set (id::routingCompModel, 2);
    set (id::routingTapeModel, 1);
    set (id::routingExciterModel, 1);
    set (id::routingLimiterModel, 0);
}

ModuleGraph::SnapshotPtr RackFixture::waitForNewChain (const ModuleGraph::SnapshotPtr& before, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + juce::uint32 (timeoutMs);
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        auto now = rack->graph.current();
        if (now != before)
            return now;
        juce::Thread::sleep (2);
    }
    return nullptr;
}

ModuleGraph::SnapshotPtr RackFixture::waitForStableChain (int quietMs)
{
    auto last = rack->graph.current();
    auto since = juce::Time::getMillisecondCounter();
    const auto giveUp = since + 5000u;
    while (juce::Time::getMillisecondCounter() < giveUp)
    {
        juce::Thread::sleep (5);
        auto now = rack->graph.current();
        if (now != last)
        {
            last = now;
            // Each new chain restarts the quiet period, but the 5 s limit runs from the start.
            since = juce::Time::getMillisecondCounter();
        }
        else if (juce::Time::getMillisecondCounter() - since >= juce::uint32 (quietMs))
            break;
    }
    return last;
}

bool RackFixture::waitForChain (const juce::StringArray& ids, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + juce::uint32 (timeoutMs);
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        if (chainIds() == ids)
            return true;
        juce::Thread::sleep (2);
    }
    return false;
}

void RackFixture::process (juce::AudioBuffer<float>& buffer)
{
    rack->processBlock (buffer, midi);
}

juce::StringArray RackFixture::chainIds()
{
    juce::StringArray ids;
    // No snapshot and an empty snapshot both give an empty list.
    if (auto s = rack->graph.current())
        for (auto& m : s->modules)
            ids.add (m->modelId());
    return ids;
}

} // namespace kol::test
