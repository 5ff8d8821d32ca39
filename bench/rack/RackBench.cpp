// The rack's own costs: instantiation, first prepare, destruction, the audio path with an
// empty chain, and saving and restoring a full state.

#include "core/ParamIds.h"
#include "core/ParamMap.h"
#include "core/rack/KolvariumProcessor.h"
#include "dsp/ModuleFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

std::unique_ptr<KolvariumProcessor> makeRack() { return std::make_unique<KolvariumProcessor> (kol::RackParts { kol::dspModelFactory(), nullptr }); }

void setPlain (KolvariumProcessor& rack, const juce::String& id, float v)
{
    kol::state::setPlainNotifying (*rack.apvts.getParameter (id), v);
}

void emptyChain (KolvariumProcessor& rack)
{
    setPlain (rack, kol::id::routingPreampModel, 2);
    setPlain (rack, kol::id::routingEqModel, 6);
    setPlain (rack, kol::id::routingCompModel, 2);
    setPlain (rack, kol::id::routingTapeModel, 1);
    setPlain (rack, kol::id::routingExciterModel, 1);
}

void BM_RackInstantiateAndPrepare (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto rack = makeRack();
        rack->setRateAndBufferSizeDetails (48000.0, 512);
        rack->prepareToPlay (48000.0, 512);
        benchmark::DoNotOptimize (rack.get());
        state.PauseTiming();
        rack.reset();
        state.ResumeTiming();
    }
    state.SetLabel ("constructor + first prepareToPlay at 48 kHz, 512");
}
BENCHMARK (BM_RackInstantiateAndPrepare)->Unit (benchmark::kMillisecond)->Iterations (10);

void BM_RackDestroy (benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto rack = makeRack();
        rack->setRateAndBufferSizeDetails (48000.0, 512);
        rack->prepareToPlay (48000.0, 512);
        state.ResumeTiming();
        rack.reset();
    }
}
BENCHMARK (BM_RackDestroy)->Unit (benchmark::kMillisecond)->Iterations (10);

void BM_RackEmptyChainAudioPath (benchmark::State& state)
{
    const int block = int (state.range (0));
    auto rack = makeRack();
    emptyChain (*rack);
    rack->setRateAndBufferSizeDetails (48000.0, block);
    rack->prepareToPlay (48000.0, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::Random random (3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
    juce::MidiBuffer midi;
    for (int k = 0; k < 8; ++k)
        rack->processBlock (buffer, midi);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        rack->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    const double frames = double (state.iterations()) * block;
    state.counters["ns_per_frame"] = seconds * 1.0e9 / frames;
    state.counters["pct_core"] = seconds / (frames / 48000.0) * 100.0;
}
BENCHMARK (BM_RackEmptyChainAudioPath)->Arg (64)->Arg (512);

void BM_RackSaveAndRestore (benchmark::State& state)
{
    auto rack = makeRack();
    rack->captureAb (rack->abSlotA, rack->abSlotAValid);
    rack->captureAb (rack->abSlotB, rack->abSlotBValid);
    juce::MemoryBlock block;
    for (auto _ : state)
    {
        rack->getStateInformation (block);
        rack->setStateInformation (block.getData(), int (block.getSize()));
    }
    state.SetLabel ("full state with both A/B slots, " + std::to_string (block.getSize()) + " bytes");
}
BENCHMARK (BM_RackSaveAndRestore)->Unit (benchmark::kMillisecond);

} // namespace
