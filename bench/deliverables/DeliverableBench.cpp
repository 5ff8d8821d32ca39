// Every deliverable as a host runs it (through the framework's VST3 hosting, wrapper
// included): instantiation, first prepare, destruction, state save and restore, and the
// audio path at 48 kHz stereo with default settings.

#include "support/HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& name)
{
    juce::String error;
    return kol::test::loadPlugin (name, 48000.0, 512, error);
}

void lifecycle (benchmark::State& state, juce::String name)
{
    double instantiate = 0, prepare = 0, destroy = 0, saveRestore = 0;
    for (auto _ : state)
    {
        auto t = Clock::now();
        auto plugin = load (name);
        instantiate += msSince (t);
        if (plugin == nullptr)
        {
            state.SkipWithError ("does not load");
            return;
        }
        t = Clock::now();
        plugin->prepareToPlay (48000.0, 512);
        prepare += msSince (t);

        juce::MemoryBlock block;
        t = Clock::now();
        plugin->getStateInformation (block);
        plugin->setStateInformation (block.getData(), int (block.getSize()));
        saveRestore += msSince (t);

        t = Clock::now();
        plugin.reset();
        destroy += msSince (t);
    }
    const double n = double (state.iterations());
    state.counters["instantiate_ms"] = instantiate / n;
    state.counters["prepare_ms"] = prepare / n;
    state.counters["destroy_ms"] = destroy / n;
    state.counters["save_restore_ms"] = saveRestore / n;
}

void audio (benchmark::State& state, juce::String name)
{
    const int block = int (state.range (0));
    juce::String error;
    auto plugin = kol::test::loadPlugin (name, 48000.0, block, error);
    if (plugin == nullptr)
    {
        state.SkipWithError ("does not load");
        return;
    }
    plugin->prepareToPlay (48000.0, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::Random random (11);
    juce::MidiBuffer midi;
    for (int k = 0; k < 40; ++k)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                buffer.setSample (c, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
        plugin->processBlock (buffer, midi);
    }

    double ns = 0;
    for (auto _ : state)
    {
        const auto t = Clock::now();
        plugin->processBlock (buffer, midi);
        ns += double (std::chrono::duration_cast<std::chrono::nanoseconds> (Clock::now() - t).count());
        // Keep the signal alive: feed back a scaled copy.
        buffer.applyGain (0.5f);
    }
    const double frames = double (state.iterations()) * block;
    state.counters["ns_per_frame"] = ns / frames;
    state.counters["pct_core"] = ns / frames * 48000.0 * 1.0e-9 * 100.0;
}

const bool registered = []
{
    for (const auto& name : kol::test::deliverableNames())
    {
        const auto label = name.replaceCharacter (' ', '_').toStdString();
        benchmark::RegisterBenchmark (("Lifecycle/" + label).c_str(), lifecycle, name)
            ->Iterations (5)
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark (("Audio/" + label).c_str(), audio, name)->Arg (64)->Arg (512)->MinTime (0.2);
    }
    return true;
}();

} // namespace
