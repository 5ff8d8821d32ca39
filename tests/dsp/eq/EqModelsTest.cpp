// Checks every equaliser of the rack's EQ slot shares: the module of each model ID, bypass, neutral
// transparency where promised, block-size independence, stability at the extremes of every
// control at every rate, recovery from non-finite input, channel handling and no allocation.

#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/ModuleFactory.h"
#include "support/AllocationHook.h"

#include <cmath>
#include <limits>

namespace kol::test
{

namespace
{
// One equaliser under test. Each test loops over the table of these, so a new row puts its model
// through the whole set, with no test to write for it.
struct Model
{
    // Also names the parameter group: Built appends a dot, so "eq.pultec" gives the tree prefix
    // "eq.pultec.".
    const char* id;
    // Binding both ways: with false, the neutral test demands that the noise comes out changed,
    // not merely that it may.
    bool neutralIsTransparent;
    Settings coloured; // a busy setting: most sections running
    // Needs at least one entry, because the allocation test takes front() and back().
    std::vector<Settings> extremes;
};

// The table is built on the first call and handed out as const, so no test can alter the settings
// another one runs with.
const std::vector<Model>& models()
{
    // Values are plain parameter values, as setPlain takes them. A parameter that a row leaves out
    // is never written, so it keeps the value the new tree starts with.
    static const std::vector<Model> all {
        { "eq.pultec", false,
            { { id::pulLowBoost, 6 }, { id::pulLowAtten, 4 }, { id::pulHiBoost, 7 }, { id::pulHiAtten, 3 } },
            { { { id::pulLowFreqHz, 0 }, { id::pulLowBoost, 10 }, { id::pulLowAtten, 10 }, { id::pulHiFreqHz, 6 },
                  { id::pulHiBoost, 10 }, { id::pulBandwidth, 0 }, { id::pulHiAtten, 10 }, { id::pulAttenFreqHz, 2 } },
                { { id::pulLowFreqHz, 3 }, { id::pulLowBoost, 10 }, { id::pulHiFreqHz, 0 }, { id::pulHiBoost, 10 },
                    { id::pulBandwidth, 10 }, { id::pulHiAtten, 10 }, { id::pulAttenFreqHz, 0 } } } },
        { "eq.api550a", true,
            { { id::apiLowGain, 8 }, { id::apiMidGain, 2 }, { id::apiHighGain, 9 }, { id::apiBandpass, 1 } },
            { { { id::apiLowFreqHz, 0 }, { id::apiLowGain, 10 }, { id::apiMidFreqHz, 6 }, { id::apiMidGain, 10 },
                  { id::apiHighFreqHz, 6 }, { id::apiHighGain, 10 }, { id::apiBandpass, 1 } },
                { { id::apiLowGain, 0 }, { id::apiLowShelf, 1 }, { id::apiMidGain, 0 }, { id::apiHighFreqHz, 6 },
                    { id::apiHighGain, 0 }, { id::apiHighShelf, 1 } } } },
        { "eq.neve1073", true,
            { { id::neqHpfHz, 2 }, { id::neqLowGain, 8 }, { id::neqMidGain, -6 }, { id::neqHighGain, 5 } },
            { { { id::neqHpfHz, 4 }, { id::neqLowFreq, 4 }, { id::neqLowGain, 16 }, { id::neqMidFreq, 6 },
                  { id::neqMidGain, 18 }, { id::neqHighGain, 16 } },
                { { id::neqHpfHz, 1 }, { id::neqLowFreq, 1 }, { id::neqLowGain, -16 }, { id::neqMidFreq, 1 },
                    { id::neqMidGain, -18 }, { id::neqHighGain, -16 } } } },
        { "eq.arange", true,
            { { id::arLowGain, 6 }, { id::arLmfGain, -4 }, { id::arHmfGain, 5 }, { id::arHighGain, 3 },
                { id::arHp50, 1 }, { id::arLp12k, 1 } },
            { { { id::arLowFreq, 3 }, { id::arLowGain, 15 }, { id::arLmfFreq, 3 }, { id::arLmfGain, 15 },
                  { id::arHmfFreq, 3 }, { id::arHmfGain, 15 }, { id::arHighFreq, 3 }, { id::arHighGain, 15 },
                  { id::arHp25, 1 }, { id::arHp50, 1 }, { id::arHp100, 1 }, { id::arLp9k, 1 }, { id::arLp12k, 1 },
                  { id::arLp15k, 1 } },
                { { id::arLowGain, -15 }, { id::arLmfGain, -15 }, { id::arHmfGain, -15 }, { id::arHighFreq, 3 },
                    { id::arHighGain, -15 } } } },
        { "eq.ssl9kj", true,
            { { id::j9HfGain, 5 }, { id::j9HmfGain, -7 }, { id::j9LmfGain, 4 }, { id::j9LfGain, 6 },
                { id::j9FiltersIn, 1 } },
            { { { id::j9HfGain, 20 }, { id::j9HfFreq, 16000 }, { id::j9HfBell, 1 }, { id::j9HmfGain, 20 },
                  { id::j9HmfFreq, 7000 }, { id::j9HmfQ, 7 }, { id::j9LmfGain, 20 }, { id::j9LmfFreq, 60 },
                  { id::j9LmfQ, 7 }, { id::j9LfGain, 20 }, { id::j9LfFreq, 30 }, { id::j9LfBell, 1 },
                  { id::j9FiltersIn, 1 }, { id::j9HpfHz, 350 }, { id::j9LpfHz, 22000 }, { id::j9ESeries, 1 } },
                { { id::j9HfGain, -20 }, { id::j9HfFreq, 16000 }, { id::j9HmfGain, -20 }, { id::j9HmfQ, 0.5f },
                    { id::j9LmfGain, -20 }, { id::j9LmfQ, 0.5f }, { id::j9LfGain, -20 }, { id::j9LfFreq, 450 },
                    { id::j9FiltersIn, 1 }, { id::j9HpfHz, 16 }, { id::j9LpfHz, 3000 }, { id::j9ESeries, 1 } } } },
        { "eq.neve1081", true,
            { { id::n81HfFreq, 4 }, { id::n81HfGain, 6 }, { id::n81HmfFreq, 5 }, { id::n81HmfGain, -5 },
                { id::n81LfFreq, 3 }, { id::n81LfGain, 7 }, { id::n81HpHz, 2 }, { id::n81LpKhz, 4 } },
            { { { id::n81HfFreq, 6 }, { id::n81HfGain, 18 }, { id::n81HfPeak, 1 }, { id::n81HmfFreq, 10 },
                  { id::n81HmfGain, 18 }, { id::n81HmfHiQ, 1 }, { id::n81LmfFreq, 10 }, { id::n81LmfGain, 18 },
                  { id::n81LmfHiQ, 1 }, { id::n81LfFreq, 1 }, { id::n81LfGain, 18 }, { id::n81LfPeak, 1 },
                  { id::n81HpHz, 5 }, { id::n81LpKhz, 1 }, { id::n81Phase, 1 } },
                { { id::n81HfFreq, 1 }, { id::n81HfGain, -18 }, { id::n81HmfFreq, 1 }, { id::n81HmfGain, -18 },
                    { id::n81LmfFreq, 1 }, { id::n81LmfGain, -18 }, { id::n81LfFreq, 7 }, { id::n81LfGain, -18 },
                    { id::n81HpHz, 1 }, { id::n81LpKhz, 6 } } } },
        { "eq.studer017", false, { { id::s017Bass, 4 }, { id::s017Presence, -6 }, { id::s017Treble, 2 } },
            { { { id::s017Bass, 8 }, { id::s017Presence, 8 }, { id::s017PresenceFreq, 5 }, { id::s017Treble, 8 } },
                { { id::s017Bass, -8 }, { id::s017Presence, -8 }, { id::s017PresenceFreq, 0 },
                    { id::s017Treble, -8 } } } },
    };
    return all;
}

/** A created module of a model on a tree of its parameters, settings applied. */
struct Built
{
    // Declared before the module on purpose: members are destroyed in reverse order, so the module
    // is gone before the tree its apvts pointer refers to.
    ParameterTree tree;
    std::unique_ptr<Module> module;

    // Attaches the tree, writes the settings and only then prepares, so that the module already
    // finds the wanted values in the tree when prepare runs.
    Built (const Model& model, const Settings& settings, double sampleRate = 48000.0)
        : tree (juce::StringArray { juce::String (model.id) + "." })
        , module (createModule (model.id))
    {
        module->apvts = &tree.state();
        for (const auto& [id, value] : settings)
        {
            // A constructor cannot use the fatal ASSERT macros of GoogleTest, so an ID the tree
            // lacks is reported by name and the loop goes on.
            EXPECT_NE (tree.get (id), nullptr) << id;
            tree.setPlain (id, value);
        }
        module->prepare (sampleRate, 512, 2);
    }

    // Builds the full parameter ID from the module's own model ID, so "eq.pultec" writes 1 or 0 to
    // "eq.pultec.bypass". Only the tree is touched; the module has to pick the change up from
    // there.
    void setBypass (bool on) { tree.setPlain (juce::String (module->modelId()) + ".bypass", on ? 1.0f : 0.0f); }
};

// The channels get neighbouring seeds, 7 and 8 by default, so they differ from each other. Tests
// that compare two modules call this twice with the same seed and rely on getting the same noise
// both times.
juce::AudioBuffer<float> noiseBlock (int n, std::uint32_t seed = 7u)
{
    return stereo (signal::noise (n, 0.5f, seed), signal::noise (n, 0.5f, seed + 1u));
}

/** True when the module leaves a block of noise bit for bit as it was. */
bool leavesNoiseUntouched (Module& module, int n, double sampleRate)
{
    auto block = noiseBlock (n, 3u);
    // runModule works in place, so the input has to be copied before the run to have anything to
    // compare with.
    const auto copy = block;
    runModule (module, block, sampleRate);
    return bitIdentical (block, copy);
}
} // namespace

// Looks at modules straight from the factory, before they have a tree or have been prepared, so
// these properties must not depend on either.
TEST (EqModels, EachModelIdMakesAnUndelayedModuleWithoutAGainReading)
{
    for (const auto& model : models())
    {
        auto m = createModule (model.id);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE (m, nullptr) << model.id;
        EXPECT_EQ (m->modelId(), juce::String (model.id));
        EXPECT_EQ (m->latencySamples(), 0);
        EXPECT_EQ (m->grMeter(), nullptr);
    }
    // The temporary module lives until the end of the whole statement, so the cast pointer is
    // still valid when it is compared with null.
    EXPECT_NE (dynamic_cast<LevelReadingSource*> (createModule ("eq.ssl9kj").get()), nullptr);
}

// Runs two equal modules, one of which has an extra bypassed block behind it. Any filter memory
// that moved during that block would make the later outputs differ.
TEST (EqModels, BypassLeavesTheBlockAndTheStateAlone)
{
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        Built bypassed (model, model.coloured), fresh (model, model.coloured);
        bypassed.setBypass (true);
        // Asked before any block has run, so the bypass parameter alone must be enough to make the
        // module inactive.
        EXPECT_FALSE (bypassed.module->isActive());
        EXPECT_TRUE (leavesNoiseUntouched (*bypassed.module, 512, 48000.0));

        // Switched on again it goes on as if the bypassed block had never been there.
        bypassed.setBypass (false);
        auto a = noiseBlock (1024, 11u), b = noiseBlock (1024, 11u);
        runModule (*bypassed.module, a, 48000.0);
        runModule (*fresh.module, b, 48000.0);
        EXPECT_TRUE (bitIdentical (a, b));
    }
}

TEST (EqModels, NeutralSettingsPassBitExactlyOnlyWhereNothingColours)
{
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        // Empty settings leave each parameter at its starting value, which is what neutral means
        // here.
        Built built (model, {}, 44100.0);
        EXPECT_EQ (leavesNoiseUntouched (*built.module, 4096, 44100.0), model.neutralIsTransparent);
    }
}

TEST (EqModels, OutputDoesNotDependOnTheBlockSize)
{
    // Coefficients are redesigned only when a setting changes: a redesign per block would
    // restart the cleared cascades (Neve 1073, 1081) at every block boundary.
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        Built whole (model, model.coloured);
        auto a = noiseBlock (4096);
        // The reference run takes all 4096 samples as one block; each of the split runs below must
        // reproduce it bit for bit.
        runModule (*whole.module, a, 48000.0, 4096);
        // Hosts' usual blocks, blocks shorter than the section bank and one that is not a
        // power of two: the bank must finish every block's samples in every section.
        for (int blockSize : { 1, 7, 37, 64, 512 })
        {
            SCOPED_TRACE (blockSize);
            // A new module for each block size, so that its filter memory starts out like that of
            // the reference run.
            Built pieces (model, model.coloured);
            auto b = noiseBlock (4096);
            runModule (*pieces.module, b, 48000.0, blockSize);
            // The whole length is compared, including the remainder: 110 blocks of 37 make 4070
            // samples and leave 26, which must match too.
            EXPECT_TRUE (bitIdentical (a, b));
        }
    }
}

// Drives each extreme setting with noise and then with silence, at seven rates, as the same
// settings give different coefficients at each rate. The first run catches output that grows
// without bound, the second an oscillation that keeps itself going.
TEST (EqModels, ExtremeSettingsStayStableAtEveryRate)
{
    for (const auto& model : models())
        for (size_t e = 0; e < model.extremes.size(); ++e)
            for (double fs : { 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
            {
                SCOPED_TRACE (
                    juce::String (model.id) + " extreme " + juce::String (int (e)) + " at " + juce::String (fs));
                Built built (model, model.extremes[e], fs);
                auto loud = noiseBlock (int (fs / 2));
                runModule (*built.module, loud, fs);
                // A linear peak of 60 is about 35.6 dB above full scale. That leaves room for
                // stacked boosts on noise of 0.5 but not for a filter that runs away.
                EXPECT_LT (peakAbs (loud), 60.0f);

                // Once the input stops every section dies away (the narrowest boosted bells ring
                // for seconds, so the test asks for a falling tail, not for silence).
                juce::AudioBuffer<float> silence (2, int (fs));
                silence.clear();
                // The same module goes on from the loud run, so all that can be heard here is the
                // energy left in its sections.
                runModule (*built.module, silence, fs);
                const auto* tail = silence.getReadPointer (0);
                // Two windows of 1024 samples, one ending at half a second and one at the full
                // second. At 48 kHz they are 22976 to 24000 and 46976 to 48000.
                const double middle = rms (tail, int (fs / 2) - 1024, int (fs / 2));
                const double end = rms (tail, int (fs) - 1024, int (fs));
                // Passes when the tail is below -120 dB or has lost over 5 % in the half second
                // between the windows. With 0.02 in the middle, the end must stay under 0.019; a
                // steady oscillation gives equal levels and fails.
                EXPECT_TRUE (end < 1.0e-6 || end < 0.95 * middle) << middle << " then " << end;
            }
}

// The spoilt block itself is not checked. What counts is the next block from the same module,
// which would still be spoilt if the bad values had stayed in the filter memory.
TEST (EqModels, ANonFiniteInputSpoilsOneBlockAtMost)
{
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        Built built (model, model.coloured);
        auto bad = noiseBlock (256);
        // NaN goes into the left channel and infinity into the right, so each channel has to
        // recover from its own kind of bad value.
        bad.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
        bad.setSample (1, 50, std::numeric_limits<float>::infinity());
        runModule (*built.module, bad, 48000.0, 256);

        auto good = noiseBlock (256, 99u);
        runModule (*built.module, good, 48000.0, 256);
        EXPECT_LT (peakAbs (good), 60.0f);
    }
}

// Feeds the same noise to every channel of three equal modules, so that their channels can be
// compared directly with each other and with the input.
TEST (EqModels, OnlyTheFirstTwoChannelsAreProcessedAndMonoRunsOnce)
{
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        Built stereoRig (model, model.coloured), monoRig (model, model.coloured), threeRig (model, model.coloured);

        const auto input = signal::noise (2048, 0.5f);
        auto two = stereo (input);
        juce::AudioBuffer<float> one (1, 2048), three (3, 2048);
        one.copyFrom (0, 0, input.data(), 2048);
        for (int ch = 0; ch < 3; ++ch)
            three.copyFrom (ch, 0, input.data(), 2048);

        runModule (*stereoRig.module, two, 48000.0);
        runModule (*monoRig.module, one, 48000.0);
        runModule (*threeRig.module, three, 48000.0);

        for (int i = 0; i < 2048; ++i)
        {
            // A mono buffer run through the filters twice would differ from the left channel of
            // the stereo run.
            ASSERT_EQ (one.getSample (0, i), two.getSample (0, i)) << i;
            ASSERT_EQ (three.getSample (1, i), two.getSample (1, i)) << i;
            // The third channel must still hold the input exactly.
            ASSERT_EQ (three.getSample (2, i), input[size_t (i)]) << i;
        }
    }
}

TEST (EqModels, ProcessingAndRedesignAllocateNothing)
{
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        Built built (model, {});
        auto block = noiseBlock (512);

        std::size_t allocations = 0;
        const auto process = [&]
        {
            // Counts only while it is alive, which is one process call. Writing parameters and the
            // bookkeeping of the test happen outside the lambda and stay out of the total.
            AllocationCounter counter;
            ProcessContext context;
            context.sampleRate = 48000.0;
            context.numSamples = block.getNumSamples();
            // Called directly rather than through runModule, so that nothing the harness does
            // enters the count. The block is processed in place again and again; its content does
            // not matter here.
            built.module->processBlock (block, context);
            // Frees count as well, since releasing memory while processing is as unwelcome as
            // claiming it.
            allocations += counter.allocations() + counter.frees();
        };

        process(); // first block: parameters resolved, sections designed
        // The settings pile up, as nothing is reset between the sets. For eq.api550a the first
        // extreme turns apiBandpass on and the last one does not mention it, so it stays on.
        for (const auto* settings : { &model.coloured, &model.extremes.front(), &model.extremes.back() })
        {
            for (const auto& [id, value] : *settings)
                built.tree.setPlain (id, value);
            // The first call meets the changed settings and has to redesign; the second runs with
            // nothing changed. Neither may allocate.
            process();
            process();
        }
        built.setBypass (true);
        process();
        EXPECT_EQ (allocations, 0u);
    }
}

// Leaves apvts unset, so the module has no parameters to read and must still be active and
// process.
TEST (EqModels, ModulesWithoutATreeRunOnTheirFallbacks)
{
    for (const auto& model : models())
    {
        SCOPED_TRACE (model.id);
        auto m = createModule (model.id);
        EXPECT_TRUE (m->isActive());
        m->prepare (48000.0, 512, 2);
        auto block = noiseBlock (2048);
        runModule (*m, block, 48000.0);
        // Much tighter than the 60 allowed for extremes: noise of 0.5 may grow at most eightfold,
        // about 18 dB.
        EXPECT_LT (peakAbs (block), 4.0f);
    }
}

} // namespace kol::test
