/*
 * Checks the stepped filters against reference Butterworth cascades. A table gives the frequency
 * behind each step, and the tests set a step on a rig, build the matching cascade and compare the
 * two outputs. Rigs and cascades both keep their memory between runs, which lets the later tests
 * tell a filter that restarted from one that ran on or was paused. The last test drives the row
 * with continuous frequencies and separate switches directly.
 */
#include "FilterRig.h"

#include "dsp/filters/StepFilterModule.h"
#include "support/DspHarness.h"
#include "support/ReferenceCascade.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace kol::test;
namespace ref = kol::test::reference;

/** The stepped rows as the faceplates label them: step parameter IDs, frequencies, orders. */
struct SteppedRow
{
    // Passed to FilterRig, which derives the parameter prefixes from it.
    const char* model;
    const char* highPassId;
    // Null for a row without a low-pass; its step list is then empty, so the ID is never used.
    const char* lowPassId;
    // Indexed by the parameter value, in Hz. Index 0 is a placeholder for off: step 3 of the 1081
    // high-pass is 82 Hz.
    std::vector<double> highPassSteps, lowPassSteps;
    int highPassOrder, lowPassOrder;
};

const SteppedRow steppedRows[] = {
    { neve1073Filter, "eq.neve1073.hpfHz", nullptr, { 0, 50, 80, 160, 300 }, {}, 3, 2 },
    { neve1081Filter, "eq.neve1081.hpfHz", "eq.neve1081.lpfKhz", { 0, 27, 47, 82, 150, 270 },
        { 0, 3900, 4700, 5600, 6800, 8200, 10000 }, 3, 2 },
    { hlf3cFilter, "filter.hlf3c.hpf", "filter.hlf3c.lpf", { 0, 50, 80, 100, 150, 250, 500, 750, 1000, 1500, 2000 },
        { 0, 1500, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000, 15000 }, 2, 2 },
};

// Tied to the order of the table above: a row inserted before it would make this name refer to
// another model.
const SteppedRow& hlf3c = steppedRows[2];

// Makes one signal of two blocks, for comparing separate runs with a continuous one.
std::vector<float> join (const std::vector<float>& a, const std::vector<float>& b)
{
    auto s = a;
    s.insert (s.end(), b.begin(), b.end());
    return s;
}

TEST (StepFilter, EveryStepHasItsCornerAndRunsAsTheFormulas)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        // Long enough for the lowest corner, 27 Hz, to ring out within the response.
        const auto impulse = signal::impulse (int (0.7 * fs));
        for (const auto& row : steppedRows)
            for (bool highPass : { true, false })
            {
                const auto& steps = highPass ? row.highPassSteps : row.lowPassSteps;
                // Starts at 1 because step 0 is off. An empty list skips the loop entirely.
                for (size_t step = 1; step < steps.size(); ++step)
                {
                    FilterRig rig (row.model, fs);
                    // Only this filter is set; the other one stays at its default, off, so the
                    // response belongs to a single filter.
                    rig.set (highPass ? row.highPassId : row.lowPassId, float (step));
                    const auto ir = rig.run (impulse);

                    ref::Cascade expected;
                    expected.butterworth (highPass ? row.highPassOrder : row.lowPassOrder, fs, steps[step], highPass);
                    const auto what = rig.module->modelId() + (highPass ? " HP " : " LP ") + juce::String (steps[step])
                        + " @ " + juce::String (fs);
                    EXPECT_LT (ref::maxDifference (ir, expected.run (impulse)), 1e-6) << what;
                    EXPECT_NEAR (responseDb (ir, steps[step], fs), -3.0103, 0.01) << what;
                    // One octave into the stop band: 6 dB per order.
                    const double stop = highPass ? steps[step] / 2.0 : steps[step] * 2.0;
                    // Near Nyquist the octave point is skipped: for the 10 kHz low-pass it is 20
                    // kHz, above 19845 Hz at 44.1 kHz but below 21600 Hz at 48 kHz.
                    if (stop < 0.45 * fs)
                    {
                        EXPECT_NEAR (responseDb (ir, stop, fs), expected.magnitudeDb (fs, stop), 0.01) << what;
                    }
                }
            }
    }
}

TEST (StepFilter, HighPassThenLowPassInOneBlock)
{
    const auto in = signal::noise (8192, 0.5f);
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        FilterRig rig (hlf3cFilter, fs);
        // Step 3 is 100 Hz, and step 8 below is 10 kHz.
        rig.set ("filter.hlf3c.hpf", 3.0f);
        rig.set ("filter.hlf3c.lpf", 8.0f);
        ref::Cascade expected;
        expected.butterworth (2, fs, 100.0, true).butterworth (2, fs, 10000.0, false);
        EXPECT_LT (ref::maxDifference (rig.run (in), expected.run (in)), 1e-6) << fs;
    }
}

TEST (StepFilter, LowPassDropsOutNearNyquistWhileTheHighPassRuns)
{
    // The low-pass runs only below 0.475 × the rate: at 22.05 kHz that is 10473.75 Hz.
    const auto in = signal::noise (8192, 0.5f);
    struct Case
    {
        double fs;
        int lowPassStep;
        bool lowPassRuns;
    };
    // Step 8 is 10 kHz and just fits at 22.05 kHz; steps 9 and 10 are 12 and 15 kHz and do not. At
    // 32 kHz the limit is 15200 Hz, so 15 kHz still runs.
    const Case cases[] = {
        { 22050.0, 8, true },
        { 22050.0, 9, false },
        { 22050.0, 10, false },
        { 32000.0, 10, true },
        { 44100.0, 10, true },
        { 48000.0, 10, true },
        { 96000.0, 10, true },
    };
    for (const auto& c : cases)
    {
        FilterRig rig (hlf3cFilter, c.fs);
        rig.set ("filter.hlf3c.hpf", 2.0f);
        rig.set ("filter.hlf3c.lpf", float (c.lowPassStep));
        ref::Cascade expected;
        // The high-pass at step 2, 80 Hz, is expected in each case, so dropping the low-pass must
        // not take it along.
        expected.butterworth (2, c.fs, 80.0, true);
        if (c.lowPassRuns)
            expected.butterworth (2, c.fs, hlf3c.lowPassSteps[size_t (c.lowPassStep)], false);
        EXPECT_LT (ref::maxDifference (rig.run (in), expected.run (in)), 1e-6) << c.fs << " step " << c.lowPassStep;
    }

    // With the high-pass off as well, the block passes untouched.
    FilterRig rig (hlf3cFilter, 22050.0);
    // The step is set but cannot run at this rate, so the result must be exact, not merely close.
    rig.set ("filter.hlf3c.lpf", 10.0f);
    EXPECT_EQ (rig.run (in), in);
}

TEST (StepFilter, StepValuesRoundClampAndFallBack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float raw;
        int step; // the step the raw value must select
    };
    // Halves round up, so 2.5 gives step 3. Values below 0 end at step 0 and values above the
    // table at its last step, 10; NaN selects off.
    const Case cases[]
        = { { 2.5f, 3 }, { 2.49f, 2 }, { -0.4f, 0 }, { -1.0f, 0 }, { 99.0f, 10 }, { 1.0e9f, 10 }, { nan, 0 } };
    const auto in = signal::noise (4096, 0.5f);
    for (const auto& c : cases)
    {
        FilterRig raw (hlf3cFilter, 48000.0), exact (hlf3cFilter, 48000.0);
        // Stored raw because the tree would snap the value to a valid step before the module saw
        // it.
        raw.setRaw ("filter.hlf3c.hpf", c.raw);
        exact.set ("filter.hlf3c.hpf", float (c.step));
        const auto out = raw.run (in);
        EXPECT_EQ (out, exact.run (in)) << c.raw;
        // Output equals input only for step 0. This rules out that both rigs agree just because
        // neither filters.
        EXPECT_EQ (out == in, c.step == 0) << c.raw;
    }
}

TEST (StepFilter, NeveRowsOffAtStepZeroAndHighPassOnly)
{
    const auto in = signal::noise (4096, 0.5f);
    FilterRig neve1081 (neve1081Filter, 44100.0);
    // The same rig is used again below. Its reference starts from silence, so this run with both
    // filters off must leave no memory behind.
    EXPECT_EQ (neve1081.run (in), in);
    neve1081.set ("eq.neve1081.hpfHz", 2.0f);
    ref::Cascade only47;
    only47.butterworth (3, 44100.0, 47.0, true);
    // 47 Hz is step 2. The low-pass is still at step 0 and must add nothing.
    EXPECT_LT (ref::maxDifference (neve1081.run (in), only47.run (in)), 1e-6);

    // The 1073 row has no low-pass at all, whatever a stray "filter.neve1073.lpf" would say.
    FilterRig neve1073 (neve1073Filter, 44100.0);
    neve1073.set ("eq.neve1073.hpfHz", 4.0f);
    ref::Cascade only300;
    only300.butterworth (3, 44100.0, 300.0, true);
    EXPECT_LT (ref::maxDifference (neve1073.run (in), only300.run (in)), 1e-6);
}

/** The HLF-3C at 100 Hz / 5 kHz with three blocks of noise and the matching reference filters. */
class Hlf3cRunning : public ::testing::Test
{
protected:
    Hlf3cRunning()
    {
        // Set in the constructor body, when the rig and its tree already exist. Step 3 is 100 Hz
        // and step 5 is 5 kHz.
        rig.set ("filter.hlf3c.hpf", 3.0f);
        rig.set ("filter.hlf3c.lpf", 5.0f);
        hp.butterworth (2, fs, 100.0, true);
        lp.butterworth (2, fs, 5000.0, false);
    }

    // Declared before the rig, which is built from it: members are initialised in the order of
    // their declaration.
    const double fs = 48000.0;
    const std::vector<float> a = signal::noise (1024, 0.5f, 1), b = signal::noise (1024, 0.5f, 2),
                             c = signal::noise (1024, 0.5f, 3);
    FilterRig rig { hlf3cFilter, fs };
    ref::Cascade hp, lp;
};

TEST_F (Hlf3cRunning, OnlyAChangedStepRedesignsAndRestartsItsFilter)
{
    // Two blocks at the same steps run as one continuous filter: no redesign, no cleared memory.
    const auto first = rig.run (a);
    const auto second = rig.run (b);
    // The reference filters a and b in one call, while the rig had two. A restart at the second
    // run would show at the seam.
    EXPECT_LT (ref::maxDifference (join (first, second), lp.run (hp.run (join (a, b)))), 1e-6);

    // A new high-pass step restarts the high-pass from silence; the low-pass runs on.
    rig.set ("filter.hlf3c.hpf", 4.0f);
    // A new cascade has no memory, just as the restarted high-pass should have none.
    ref::Cascade hp150;
    hp150.butterworth (2, fs, 150.0, true);
    // lp still holds the memory of a and b, so a low-pass that was cleared along with the
    // high-pass would fail.
    EXPECT_LT (ref::maxDifference (rig.run (c), lp.run (hp150.run (c))), 1e-6);
}

TEST_F (Hlf3cRunning, SwitchedOutFilterKeepsItsMemoryForTheSameStep)
{
    EXPECT_LT (ref::maxDifference (rig.run (a), lp.run (hp.run (a))), 1e-6);
    rig.set ("filter.hlf3c.lpf", 0.0f);
    // Only hp sees b. The reference lp stays as it was after a, like the low-pass that is switched
    // out.
    EXPECT_LT (ref::maxDifference (rig.run (b), hp.run (b)), 1e-6);
    rig.set ("filter.hlf3c.lpf", 5.0f);
    // Returning to step 5 resumes the low-pass from the end of a, although b has passed in
    // between; the high-pass has run through all three signals.
    EXPECT_LT (ref::maxDifference (rig.run (c), lp.run (hp.run (c))), 1e-6);
}

TEST (StepFilter, ContinuousRowReadsFrequenciesAndSwitches)
{
    // Chosen by position in the configuration list. The assertion below stops the test if that row
    // is no longer the continuous one.
    const auto& row = kol::stepFilterConfigs()[3];
    ASSERT_TRUE (row.continuous);
    const auto in = signal::noise (8192, 0.5f);
    for (double fs : { 22050.0, 44100.0, 96000.0 })
    {
        // Declared before the module, which keeps a pointer to its state, so the module is
        // destroyed first.
        kol::test::ParameterTree tree ({ "filter.urei565." });
        kol::StepFilterModule module (row);
        EXPECT_EQ (module.modelId(), "filter.urei565");
        module.apvts = &tree.state();
        module.prepare (fs, 512, 2);
        // Set after prepare(), so the first block has to pick the values up. Here the switches and
        // the frequencies are separate parameters, with the frequencies in Hz.
        tree.setPlain ("filter.urei565.hpfOn", 1.0f);
        tree.setPlain ("filter.urei565.hpfHz", 100.0f);
        tree.setPlain ("filter.urei565.lpfOn", 1.0f);
        tree.setPlain ("filter.urei565.lpfHz", 12000.0f);

        ref::Cascade expected;
        expected.butterworth (3, fs, 100.0, true);
        // At 22.05 kHz the limit is 10473.75 Hz, so the 12 kHz low-pass is left out there; it runs
        // at the other two rates.
        if (12000.0 < 0.475 * fs)
            expected.butterworth (3, fs, 12000.0, false);
        auto buffer = stereo (in);
        runModule (module, buffer, fs);
        EXPECT_LT (
            ref::maxDifference (std::vector<float> (buffer.getReadPointer (0), buffer.getReadPointer (0) + in.size()),
                expected.run (in)),
            1e-6)
            << fs;
    }
}

} // namespace
