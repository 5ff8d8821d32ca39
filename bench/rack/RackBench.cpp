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

std::unique_ptr<KolvariumProcessor> makeRack()
{
    return std::make_unique<KolvariumProcessor> (kol::RackParts { kol::dspModelFactory(), nullptr });
}

// Takes the value in the parameter's own units, such as 4 for a gain in dB or 6 for a model index.
// The id must exist: the pointer that getParameter returns is dereferenced unchecked.
void setPlain (KolvariumProcessor& rack, const juce::String& id, float v)
{
    kol::state::setPlainNotifying (*rack.apvts.getParameter (id), v);
}

// Sets five of the routing parameters; those of the filter and the limiter keep the values a new
// rack starts with.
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
        // prepareToPlay does not itself store the rate and block size that the processor's getters
        // report, so they are set first, as a host does.
        rack->setRateAndBufferSizeDetails (48000.0, 512);
        rack->prepareToPlay (48000.0, 512);
        benchmark::DoNotOptimize (rack.get());
        // Destruction is kept out of this figure; BM_RackDestroy pauses the other way round and
        // times only the reset.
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
// The count is fixed because the untimed construction in each iteration would otherwise be
// repeated until the short timed part had filled the library's minimum time.
BENCHMARK (BM_RackDestroy)->Unit (benchmark::kMillisecond)->Iterations (10);

// The buffer is filled once and processed in place, so each block's output is the next block's
// input.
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
    // Eight blocks go through untimed, so that work done only on the first blocks stays out of the
    // result.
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
    // Time used over the time the audio lasts: a block of 512 lasts 10.67 ms at 48 kHz, so 0.1 ms
    // spent on it is about 0.94 % of a core.
    state.counters["pct_core"] = seconds / (frames / 48000.0) * 100.0;
}
BENCHMARK (BM_RackEmptyChainAudioPath)->Arg (64)->Arg (512);

/** The costliest model of every slot, every section switched in. */
void heaviestChain (KolvariumProcessor& rack)
{
    setPlain (rack, kol::id::routingFilterModel, 5);
    setPlain (rack, kol::id::routingPreampModel, 1);
    setPlain (rack, kol::id::routingEqModel, 3);
    setPlain (rack, kol::id::routingCompModel, 1);
    setPlain (rack, kol::id::routingTapeModel, 2);
    setPlain (rack, kol::id::routingExciterModel, 0);
    setPlain (rack, kol::id::routingLimiterModel, 1);
    setPlain (rack, kol::id::exciterBypass, 0);
    setPlain (rack, "limiter.neve2264.limIn", 1);
    setPlain (rack, kol::id::n2254LimIn, 1);
    setPlain (rack, "filter.urei565.hpfOn", 1);
    setPlain (rack, "filter.urei565.lpfOn", 1);
    setPlain (rack, "filter.urei565.np1Range", 2);
    setPlain (rack, "filter.urei565.np2Range", 1);
    // Puts 4 dB on each of the four bands, so that none is left flat.
    for (const auto* id :
        { "eq.arange.lowGainDb", "eq.arange.lmfGainDb", "eq.arange.hmfGainDb", "eq.arange.highGainDb" })
        setPlain (rack, id, 4.0f);
    for (const auto* id : { "eq.arange.lp15k", "eq.arange.hp25hz" })
        setPlain (rack, id, 1.0f);
}

// Times the chain a new rack starts with, or the heaviest one, which is set before prepareToPlay
// so that preparation already sees the chosen models.
void BM_RackChain (benchmark::State& state, bool heaviest)
{
    const int block = int (state.range (0));
    auto rack = makeRack();
    if (heaviest)
        heaviestChain (*rack);
    rack->setRateAndBufferSizeDetails (48000.0, block);
    rack->prepareToPlay (48000.0, block);
    juce::Thread::sleep (400); // the build thread settles on the last routing change
    juce::AudioBuffer<float> buffer (2, block);
    juce::Random random (3);
    juce::MidiBuffer midi;
    // Fresh noise within ±0.15 for every block; without it the chain would process its own output
    // again and its gain would build up from block to block.
    auto refill = [&]
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                buffer.setSample (c, i, 0.3f * (random.nextFloat() - 0.5f));
    };
    // 200 blocks are about 0.27 s of audio at 64 frames and 2.1 s at 512.
    for (int k = 0; k < 200; ++k) // through the crossfade
    {
        refill();
        rack->processBlock (buffer, midi);
    }

    double ns = 0;
    for (auto _ : state)
    {
        refill();
        // The clock starts after the refill, so the two counters cover processBlock alone, while
        // the library's own time column includes the refill.
        const auto start = std::chrono::steady_clock::now();
        rack->processBlock (buffer, midi);
        ns += double (
            std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
    }
    const double frames = double (state.iterations()) * block;
    state.counters["ns_per_frame"] = ns / frames;
    // Nanoseconds per frame times frames per second gives the busy part of each second: 1000 ns
    // per frame is 4.8 % of a core.
    state.counters["pct_core"] = ns / frames * 48000.0 * 1.0e-9 * 100.0;
}
BENCHMARK_CAPTURE (BM_RackChain, DefaultChain, false)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (BM_RackChain, HeaviestChain, true)->Arg (64)->Arg (512);

void BM_RackSaveAndRestore (benchmark::State& state)
{
    auto rack = makeRack();
    // Both slots are captured before the loop so that the saved state includes them.
    rack->captureAb (rack->abSlotA, rack->abSlotAValid);
    rack->captureAb (rack->abSlotB, rack->abSlotBValid);
    juce::MemoryBlock block;
    for (auto _ : state)
    {
        rack->getStateInformation (block);
        // Restores what was saved just before, so each iteration is a full round trip. The block
        // outlives the loop because the label reports its final size.
        rack->setStateInformation (block.getData(), int (block.getSize()));
    }
    state.SetLabel ("full state with both A/B slots, " + std::to_string (block.getSize()) + " bytes");
}
BENCHMARK (BM_RackSaveAndRestore)->Unit (benchmark::kMillisecond);

} // namespace
