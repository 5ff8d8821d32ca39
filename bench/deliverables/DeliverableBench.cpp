// Every deliverable as a host runs it (through the framework's VST3 hosting, wrapper
// included): instantiation, first prepare, destruction, state save and restore, and the
// audio path at 48 kHz stereo with default settings, and the equalisers and filters with
// every band and filter working (their defaults are flat, which measures the host alone).

#include "core/ParamIds.h"
#include "support/HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

using Clock = std::chrono::steady_clock;

// Works in fractional milliseconds, so steps shorter than one millisecond still add to the sums.
double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// Drops the error text, because a null result is all that lifecycle() tests.
std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& name)
{
    juce::String error;
    return kol::test::loadPlugin (name, 48000.0, 512, error);
}

// Times four steps of a plugin's life one by one and sums each over the iterations, because the
// library's own figure covers the whole loop body. Each iteration loads a new instance and
// destroys it.
void lifecycle (benchmark::State& state, juce::String name)
{
    double instantiate = 0, prepare = 0, destroy = 0, saveRestore = 0;
    for (auto _ : state)
    {
        auto t = Clock::now();
        auto plugin = load (name);
        instantiate += msSince (t);
        // Leaves the function before the counters are set, so a failed load reports an error and
        // no averages.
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

        // Destroys the instance inside the timed span; left to the end of the scope, its
        // destruction would go unmeasured.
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

/** A parameter setting (registry string ID, plain value). */
struct Setting
{
    // A reference, so the string must outlive the table. Its text is read when the benchmark runs,
    // not when the table is built.
    const juce::String& id;
    float value;
};

/** Every band and filter of an equaliser or filter deliverable working, as in the module
    benchmarks of bench/dsp. */
struct BusySettings
{
    const char* deliverable;
    std::vector<Setting> settings;
};

// The table is static because the registration below hands out pointers to its settings, and these
// must still be valid when the benchmarks run, after this function has returned.
const std::vector<BusySettings>& busyDeliverables()
{
    namespace id = kol::id;
    static const std::vector<BusySettings> table {
        { "KOL Neve 1073",
            { { id::neqHpfHz, 2 }, { id::neqLowGain, 8 }, { id::neqMidGain, -6 }, { id::neqHighGain, 5 } } },
        { "KOL API 550A",
            { { id::apiLowGain, 8 }, { id::apiMidGain, 2 }, { id::apiHighGain, 9 }, { id::apiBandpass, 1 } } },
        { "KOL Trident A-Range",
            { { id::arLowGain, 6 }, { id::arLmfGain, -4 }, { id::arHmfGain, 5 }, { id::arHighGain, 3 },
                { id::arHp25, 1 }, { id::arHp50, 1 }, { id::arHp100, 1 }, { id::arLp9k, 1 }, { id::arLp12k, 1 },
                { id::arLp15k, 1 } } },
        { "KOL SSL 9000 J",
            { { id::j9HfGain, 5 }, { id::j9HmfGain, -7 }, { id::j9LmfGain, 4 }, { id::j9LfGain, 6 },
                { id::j9FiltersIn, 1 } } },
        { "KOL Neve 1081",
            { { id::n81HfFreq, 4 }, { id::n81HfGain, 6 }, { id::n81HmfFreq, 5 }, { id::n81HmfGain, -5 },
                { id::n81LmfFreq, 3 }, { id::n81LmfGain, 3 }, { id::n81LfFreq, 3 }, { id::n81LfGain, 7 },
                { id::n81HpHz, 2 }, { id::n81LpKhz, 4 } } },
        { "KOL Pultec EQP-1A",
            { { id::pulLowBoost, 6 }, { id::pulLowAtten, 4 }, { id::pulHiBoost, 7 }, { id::pulHiAtten, 3 } } },
        { "KOL Studer 017", { { id::s017Bass, 4 }, { id::s017Presence, -6 }, { id::s017Treble, 2 } } },
    };
    return table;
}

// Runs one deliverable at the block size given by the benchmark's argument; null settings keep the
// defaults. Settings go in before prepareToPlay(), so the plugin is prepared with the values it is
// measured with.
void audio (benchmark::State& state, juce::String name, const std::vector<Setting>* settings)
{
    const int block = int (state.range (0));
    juce::String error;
    auto plugin = kol::test::loadPlugin (name, 48000.0, block, error);
    if (plugin == nullptr)
    {
        state.SkipWithError ("does not load");
        return;
    }
    if (settings != nullptr)
    {
        for (const auto& setting : *settings)
        {
            // An unknown ID ends the run, which would otherwise be timed with that band or filter
            // left at its default.
            if (kol::test::hostedParameter (*plugin, setting.id) == nullptr)
            {
                state.SkipWithError ("has no such parameter");
                return;
            }
            kol::test::setHostedPlain (*plugin, setting.id, setting.value);
        }
    }
    plugin->prepareToPlay (48000.0, block);
    juce::AudioBuffer<float> buffer (2, block);
    // The fixed seed gives each run the same noise, between -0.25 and 0.25: a random 0.75 becomes
    // 0.25 * 0.5 = 0.125.
    juce::Random random (11);
    juce::MidiBuffer midi;
    // Forty untimed blocks of noise run before the measurement: 2560 frames at block 64, 20480 at
    // block 512.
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
    // At 1000 ns per frame, 48000 frames take 48 ms of each second, so the share is 4.8 percent.
    state.counters["pct_core"] = ns / frames * 48000.0 * 1.0e-9 * 100.0;
}

// The initialiser does the registering as the program starts. It works at run time because the
// names come from a function, which the BENCHMARK macros cannot loop over.
const bool registered = []
{
    for (const auto& name : kol::test::deliverableNames())
    {
        const auto label = name.replaceCharacter (' ', '_').toStdString();
        benchmark::RegisterBenchmark (("Lifecycle/" + label).c_str(), lifecycle, name)
            ->Iterations (5)
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark (("Audio/" + label).c_str(), audio, name, nullptr)
            ->Arg (64)
            ->Arg (512)
            ->MinTime (0.2);
    }
    for (const auto& busy : busyDeliverables())
    {
        // KOL Neve 1073 becomes KOL_Neve_1073, so the name of its run at block 64 starts with
        // AudioBusy/KOL_Neve_1073/64.
        const auto label = juce::String (busy.deliverable).replaceCharacter (' ', '_').toStdString();
        benchmark::RegisterBenchmark (
            ("AudioBusy/" + label).c_str(), audio, juce::String (busy.deliverable), &busy.settings)
            ->Arg (64)
            ->Arg (512)
            ->MinTime (0.2);
    }
    return true;
}();

} // namespace
