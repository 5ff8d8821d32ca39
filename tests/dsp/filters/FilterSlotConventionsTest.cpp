// What every filter-slot model shares, checked on each model of the filter slot.

#include "FilterRig.h"

#include "dsp/ModuleFactory.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{

using namespace kol::test;

// A model added here also needs its own branch in engage(), whose final else writes the urei565
// parameters for whatever is not named before it.
const char* const models[] = { ssl9kjFilter, neve1073Filter, neve1081Filter, hlf3cFilter, urei565Filter };

juce::String bypassId (const char* model)
{
    return juce::String (model) + ".bypass";
}

/** Every filter of the model switched in, so that a test sees the module working. */
void engage (FilterRig& rig, const char* model)
{
    // Compared as a juce::String because the IDs are plain char pointers, where == would compare
    // addresses instead of text.
    const juce::String id (model);
    if (id == ssl9kjFilter)
    {
        // The SSL filters have a common in switch; without it the two frequencies below would have
        // no audible effect.
        rig.set ("eq.ssl9kj.filtersIn", 1.0f);
        rig.set ("eq.ssl9kj.hpfHz", 120.0f);
        rig.set ("eq.ssl9kj.lpfHz", 9000.0f);
    }
    else if (id == neve1073Filter)
    {
        // A step number, not a frequency: step 2 is the 80 Hz high-pass.
        rig.set ("eq.neve1073.hpfHz", 2.0f);
    }
    else if (id == neve1081Filter)
    {
        // Steps again: 3 is the 82 Hz high-pass and 4 the 6.8 kHz low-pass.
        rig.set ("eq.neve1081.hpfHz", 3.0f);
        rig.set ("eq.neve1081.lpfKhz", 4.0f);
    }
    else if (id == hlf3cFilter)
    {
        // Step 5 is a 250 Hz high-pass, and step 6 below a 6 kHz low-pass.
        rig.set ("filter.hlf3c.hpf", 5.0f);
        rig.set ("filter.hlf3c.lpf", 6.0f);
    }
    else
    {
        rig.set ("filter.urei565.hpfOn", 1.0f);
        rig.set ("filter.urei565.lpfOn", 1.0f);
        // A section runs only with a range above 0 and enough gain, so both are set. Positive
        // balance scales to 15 dB and negative to 30 dB: 0.7 gives +10.5 dB and -0.6 gives -18 dB.
        rig.set ("filter.urei565.np1Range", 2.0f);
        rig.set ("filter.urei565.np1Bal", 0.7f);
        rig.set ("filter.urei565.np2Range", 3.0f);
        rig.set ("filter.urei565.np2Bal", -0.6f);
    }
}

std::vector<float> slice (const std::vector<float>& s, size_t from, size_t n)
{
    // Copies the half-open range from .. from + n, which must lie within the signal. The casts
    // give the iterators a signed offset.
    return { s.begin() + long (from), s.begin() + long (from + n) };
}

TEST (FilterSlot, EveryModelIsActiveUndelayedAndWithoutAGainReading)
{
    for (const char* model : models)
    {
        auto module = kol::createModule (model);
        // Fatal, because the checks below dereference the module.
        ASSERT_NE (module, nullptr) << model;
        EXPECT_EQ (module->latencySamples(), 0);
        EXPECT_EQ (module->grMeter(), nullptr);
        EXPECT_TRUE (module->isActive());
    }
}

TEST (FilterSlot, DefaultsAndMissingTreePassUntouched)
{
    const auto in = signal::noise (4096, 0.8f);
    for (const char* model : models)
    {
        FilterRig rig (model, 48000.0);
        // Exact comparison: at the defaults no filter may touch the samples, not even by rounding.
        EXPECT_EQ (rig.run (in), in) << model;

        // No tree is attached here, so the module has to run without any parameters and still pass
        // the signal.
        auto bare = kol::createModule (model);
        bare->prepare (48000.0, 512, 2);
        auto buffer = stereo (in);
        runModule (*bare, buffer, 48000.0);
        EXPECT_TRUE (bitIdentical (buffer, stereo (in))) << model;
    }
}

TEST (FilterSlot, BypassIsBitExactAndFreezesState)
{
    const auto in = signal::noise (3 * 1024, 0.8f);
    const auto a = slice (in, 0, 1024), b = slice (in, 1024, 1024), c = slice (in, 2048, 1024);
    for (const char* model : models)
    {
        // Both rigs get the same settings and the same first signal; only the first one is then
        // bypassed for a while.
        FilterRig switched (model, 48000.0), steady (model, 48000.0);
        engage (switched, model);
        engage (steady, model);
        // Proves that the filters really change the signal. Without this, a module that does
        // nothing would pass the bypass checks too.
        EXPECT_NE (switched.run (a), a) << model;
        steady.run (a);

        switched.set (bypassId (model), 1.0f);
        // Asked before a block has run since the change, so isActive() must already follow the
        // parameter.
        EXPECT_FALSE (switched.module->isActive());
        EXPECT_EQ (switched.run (b), b) << model;
        switched.set (bypassId (model), 0.0f);

        // Switched on again it continues exactly where it stopped.
        EXPECT_EQ (switched.run (c), steady.run (c)) << model;
    }
}

TEST (FilterSlot, ResetRestartsFromSilenceKeepingTheDesign)
{
    const auto in = signal::noise (2048, 0.8f);
    for (const char* model : models)
    {
        FilterRig used (model, 48000.0), fresh (model, 48000.0);
        engage (used, model);
        engage (fresh, model);
        used.run (in);
        // Clears the memory left by the first signal while the settings stay in the tree. The
        // result must equal that of a rig that has processed nothing, so both a leftover tail and
        // a lost design would show up as a difference.
        used.module->reset();
        const auto probe = signal::noise (1024, 0.5f, 77);
        EXPECT_EQ (used.run (probe), fresh.run (probe)) << model;
    }
}

TEST (FilterSlot, OutputDoesNotDependOnTheBlockSize)
{
    const auto in = signal::noise (4096, 0.8f);
    for (const char* model : models)
    {
        FilterRig whole (model, 48000.0);
        engage (whole, model);
        // The reference takes all 4096 samples as one block, well above the 512 given to
        // prepare().
        const auto expected = whole.run (in, 4096);
        // Single samples test the state handed over at each block edge, and 7 does not divide the
        // length: 4096 = 585 × 7 + 1. Each size gets a new rig, since memory from an earlier run
        // would change the output.
        for (int blockSize : { 1, 7, 64, 512 })
        {
            FilterRig pieces (model, 48000.0);
            engage (pieces, model);
            EXPECT_EQ (pieces.run (in, blockSize), expected) << model << " in blocks of " << blockSize;
        }
    }
}

TEST (FilterSlot, OneChannelOnceAndOnlyChannelsZeroAndOne)
{
    const auto in = signal::noise (2048, 0.8f);
    for (const char* model : models)
    {
        FilterRig stereoRig (model, 48000.0), monoRig (model, 48000.0), wideRig (model, 48000.0),
            narrowRig (model, 48000.0);
        // Four separate modules, so that no case inherits filter memory from another.
        for (auto* rig : { &stereoRig, &monoRig, &wideRig, &narrowRig })
            engage (*rig, model);
        const auto expected = stereoRig.run (in);

        juce::AudioBuffer<float> mono (1, int (in.size()));
        mono.copyFrom (0, 0, in.data(), int (in.size()));
        // The module was prepared for two channels but gets one. If it advanced a shared state
        // once per prepared channel, the output would differ from the stereo run.
        runModule (*monoRig.module, mono, 48000.0);
        EXPECT_EQ (std::vector<float> (mono.getReadPointer (0), mono.getReadPointer (0) + in.size()), expected)
            << model;

        // A different signal for the third channel, so that copying or filtering into it by
        // mistake is visible.
        const auto other = signal::noise (int (in.size()), 0.3f, 5);
        juce::AudioBuffer<float> wide (3, int (in.size()));
        for (int ch = 0; ch < 2; ++ch)
            wide.copyFrom (ch, 0, in.data(), int (in.size()));
        wide.copyFrom (2, 0, other.data(), int (in.size()));
        runModule (*wideRig.module, wide, 48000.0);
        // Channel 1 is checked here because the mono case has covered only channel 0.
        EXPECT_EQ (std::vector<float> (wide.getReadPointer (1), wide.getReadPointer (1) + in.size()), expected)
            << model;
        // The third channel must come out exactly as it went in.
        EXPECT_EQ (std::vector<float> (wide.getReadPointer (2), wide.getReadPointer (2) + in.size()), other) << model;

        // Prepared for one channel, it leaves the second one alone.
        narrowRig.module->prepare (48000.0, 512, 1);
        auto buffer = stereo (in);
        runModule (*narrowRig.module, buffer, 48000.0);
        EXPECT_EQ (std::vector<float> (buffer.getReadPointer (0), buffer.getReadPointer (0) + in.size()), expected)
            << model;
        EXPECT_EQ (std::vector<float> (buffer.getReadPointer (1), buffer.getReadPointer (1) + in.size()), in) << model;
    }
}

TEST (FilterSlot, NonFiniteInputRecoversByTheNextBlock)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    for (const char* model : models)
        for (float value : bad)
        {
            FilterRig rig (model, 48000.0), fresh (model, 48000.0);
            engage (rig, model);
            engage (fresh, model);
            // Gives the filters ordinary memory first, so the bad sample hits a running module.
            rig.run (signal::noise (512, 0.5f));
            auto poisoned = signal::noise (512, 0.5f, 3);
            // Sits inside the block, with normal samples before and after it. In a recursive
            // filter a single NaN would otherwise feed back into every later output.
            poisoned[100] = value;
            // Channels are not compared, as NaN is unequal to itself and two identical outputs
            // would be reported as different.
            rig.run (poisoned, 512, false);

            const auto after = signal::noise (1024, 0.5f, 4);
            const auto out = rig.run (after);
            EXPECT_LT (peakAbs (stereo (out)), 10.0f) << model;
            // The other rig has processed nothing yet, so equality means that the bad block leaves
            // the filters cleared, not merely finite.
            EXPECT_EQ (out, fresh.run (after)) << model;
        }
}

TEST (FilterSlot, NonFiniteParameterValuesFallBack)
{
    struct Case
    {
        const char* model;
        const char* poisoned;
        float fallback; // the module's fallback for that parameter
    };
    // The fallbacks differ from the values set by engage() wherever it sets that parameter: the
    // SSL high-pass is set to 120 Hz but must fall back to 80 Hz, and its in switch goes from 1 to
    // 0. Holding on to the last setting would therefore fail.
    const Case cases[] = {
        { ssl9kjFilter, "eq.ssl9kj.hpfHz", 80.0f },
        { ssl9kjFilter, "eq.ssl9kj.lpfHz", 18000.0f },
        { ssl9kjFilter, "eq.ssl9kj.filtersIn", 0.0f },
        { neve1073Filter, "eq.neve1073.hpfHz", 0.0f },
        { neve1081Filter, "eq.neve1081.lpfKhz", 0.0f },
        { hlf3cFilter, "filter.hlf3c.hpf", 0.0f },
        { urei565Filter, "filter.urei565.lpfHz", 16000.0f },
        { urei565Filter, "filter.urei565.np1Hz", 100.0f },
        { urei565Filter, "filter.urei565.np2Bal", 0.0f },
        { urei565Filter, "filter.urei565.np1Range", 0.0f },
        { urei565Filter, "filter.urei565.bypass", 0.0f },
    };
    const auto in = signal::noise (2048, 0.5f);
    for (const auto& c : cases)
        for (float value : { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity() })
        {
            FilterRig poisoned (c.model, 48000.0), expected (c.model, 48000.0);
            // Engaged first, so that the parameter under test belongs to a module with its other
            // filters working.
            engage (poisoned, c.model);
            engage (expected, c.model);
            poisoned.setRaw (c.poisoned, value);
            // Stored raw as well, so the two rigs differ in nothing but the bad value and its
            // expected replacement.
            expected.setRaw (c.poisoned, c.fallback);
            EXPECT_EQ (poisoned.run (in), expected.run (in)) << c.poisoned;
        }
}

TEST (FilterSlot, ProcessingNeverAllocates)
{
    for (const char* model : models)
    {
        FilterRig rig (model, 48000.0);
        // Processed in place and never refilled: the output of one step is the input of the next.
        auto buffer = stereo (signal::noise (512, 0.5f));
        // A block of zero samples must also be accepted, with no allocation of its own.
        juce::AudioBuffer<float> empty (2, 0);
        const kol::ProcessContext context { 48000.0, 512, false, false, false };
        // The order matters, since each step builds on the state left by the one before: the
        // bypass is lifted only after it was set, and the new rate meets filters that are already
        // switched in.
        const std::function<void()> steps[] = {
            [&] {}, // first block: binds the parameters
            [&] { engage (rig, model); }, // designs
            [&] { rig.set (bypassId (model), 1.0f); }, // bypassed
            [&] { rig.set (bypassId (model), 0.0f); },
            [&] { rig.module->prepare (96000.0, 512, 2); }, // redesign at a new rate
        };
        for (const auto& step : steps)
        {
            // Runs before the counter exists, so allocations made by the parameter tree or by
            // prepare() are not counted. Only the two processBlock() calls are, including any
            // binding or filter design they do.
            step();
            AllocationCounter counter;
            rig.module->processBlock (buffer, context);
            rig.module->processBlock (empty, context);
            EXPECT_EQ (counter.allocations(), 0u) << model;
            EXPECT_EQ (counter.frees(), 0u) << model;
        }
    }
}

TEST (FilterSlot, StableAtEveryRateWithExtremeSettings)
{
    struct Extreme
    {
        const char* model;
        std::vector<std::pair<const char*, float>> settings;
    };
    // Pairs the ends of the ranges. In the first urei565 entry both bells aim at 220 × 100 × 1.1 =
    // 24200 Hz, above the 0.45 × rate limit at each rate up to 48 kHz; in the second one, the
    // first bell goes down to 20 × 0.9 = 18 Hz.
    const Extreme extremes[] = {
        { ssl9kjFilter, { { "eq.ssl9kj.filtersIn", 1 }, { "eq.ssl9kj.hpfHz", 350 }, { "eq.ssl9kj.lpfHz", 22000 } } },
        { ssl9kjFilter, { { "eq.ssl9kj.filtersIn", 1 }, { "eq.ssl9kj.hpfHz", 16 }, { "eq.ssl9kj.lpfHz", 3000 } } },
        { neve1073Filter, { { "eq.neve1073.hpfHz", 4 } } },
        { neve1081Filter, { { "eq.neve1081.hpfHz", 5 }, { "eq.neve1081.lpfKhz", 6 } } },
        { neve1081Filter, { { "eq.neve1081.hpfHz", 1 }, { "eq.neve1081.lpfKhz", 1 } } },
        { hlf3cFilter, { { "filter.hlf3c.hpf", 10 }, { "filter.hlf3c.lpf", 10 } } },
        { hlf3cFilter, { { "filter.hlf3c.hpf", 1 }, { "filter.hlf3c.lpf", 1 } } },
        { urei565Filter,
            { { "filter.urei565.hpfOn", 1 }, { "filter.urei565.lpfOn", 1 }, { "filter.urei565.hpfHz", 220 },
                { "filter.urei565.lpfHz", 22000 }, { "filter.urei565.np1Range", 3 }, { "filter.urei565.np1Hz", 220 },
                { "filter.urei565.np1Fine", 1 }, { "filter.urei565.np1Bal", 1 }, { "filter.urei565.np2Range", 3 },
                { "filter.urei565.np2Hz", 220 }, { "filter.urei565.np2Fine", 1 }, { "filter.urei565.np2Bal", -1 } } },
        { urei565Filter,
            { { "filter.urei565.hpfOn", 1 }, { "filter.urei565.lpfOn", 1 }, { "filter.urei565.hpfHz", 20 },
                { "filter.urei565.lpfHz", 3000 }, { "filter.urei565.np1Range", 1 }, { "filter.urei565.np1Hz", 20 },
                { "filter.urei565.np1Fine", -1 }, { "filter.urei565.np1Bal", 1 }, { "filter.urei565.np2Range", 2 },
                { "filter.urei565.np2Hz", 220 }, { "filter.urei565.np2Fine", 1 }, { "filter.urei565.np2Bal", 1 } } },
    };
    for (double fs : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& e : extremes)
        {
            FilterRig rig (e.model, fs);
            for (const auto& [id, v] : e.settings)
                rig.set (id, v);
            // Full-scale noise first, then silence: at 48 kHz that is 8192 + 72000 = 80192
            // samples.
            auto in = signal::noise (8192, 1.0f);
            in.resize (size_t (8192 + 1.5 * fs), 0.0f); // long enough for a 10 Hz bell to ring out
            const auto out = rig.run (in);
            const auto what = juce::String (e.model) + " @ " + juce::String (fs);
            // Leaves room for the boosts and their ringing but catches a filter that runs away.
            EXPECT_LT (peakAbs (stereo (out)), 20.0f) << what;
            // Only the last 1024 samples, far into the silence, must have decayed below -80 dB. A
            // filter that keeps oscillating at a modest level passes the peak check but fails
            // here.
            EXPECT_LT (peakAbs (stereo (slice (out, out.size() - 1024, 1024))), 1.0e-4f) << what;
        }
}

} // namespace
