/*
 * Tests one equaliser module at three levels: its static step-to-frequency functions, its full
 * response and its filter memory. The response table pairs settings with a chain of expected
 * sections, which checkResponseTable compares with both the measured audio and the module's drawn
 * curve. The remaining tests look closely at the knee of one high-pass and at what a change of
 * settings does to a running filter.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/Neve1073EqModule.h"

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.neve1073.";

// Third order: a resonant second-order section and a first-order one at the same frequency. At
// that frequency they give 1.4 × 0.707 = 0.99, or -0.09 dB, which the knee test below expects at
// 80 Hz.
eqref::Chain highPass (double hz)
{
    eqref::Chain c;
    return c.highPass2 (hz, 1.4).highPass1 (hz);
}
} // namespace

TEST (Neve1073Eq, StepFunctionsDesignOffAsTheFirstStep)
{
    // Step 0 and steps outside the range still have to yield a usable frequency: 9 gives the same
    // 7200 Hz as step 6, and -2 gives 50 Hz.
    EXPECT_EQ (Neve1073EqModule::lowFrequencyFor (0), 35.0f);
    EXPECT_EQ (Neve1073EqModule::lowFrequencyFor (4), 220.0f);
    EXPECT_EQ (Neve1073EqModule::midFrequencyFor (0), 360.0f);
    EXPECT_EQ (Neve1073EqModule::midFrequencyFor (6), 7200.0f);
    EXPECT_EQ (Neve1073EqModule::midFrequencyFor (9), 7200.0f);
    EXPECT_EQ (Neve1073EqModule::hpfFrequencyFor (2), 80.0f);
    EXPECT_EQ (Neve1073EqModule::hpfFrequencyFor (-2), 50.0f);
}

TEST (Neve1073Eq, ResponseFollowsTheBandsAndTheirInteraction)
{
    const std::vector<ResponseRow> rows {
        { "low +10 at 110", { { id::neqLowFreq, 3 }, { id::neqLowGain, 10 } },
            [] (double)
            {
                eqref::Chain c;
                return c.lowShelf (110.0, 10.0, 0.9);
            } },
        { "low +16 lifts mid +10 at 1.6k to 10.5", { { id::neqLowGain, 16 }, { id::neqMidGain, 10 } },
            [] (double)
            {
                eqref::Chain c;
                // A low boost raises the mid gain in proportion: 5 % at +16, so 10 becomes 10.5,
                // and 2.5 % at +8, as a later row expects.
                return c.lowShelf (60.0, 16.0, 0.9).peaking (1600.0, 1.25, 10.5);
            } },
        { "high +16: shelf and air bell", { { id::neqHighGain, 16 } },
            [] (double)
            {
                eqref::Chain c;
                // The bell at 16 kHz follows the high gain at 0.16 of its value: 0.16 × 16 = 2.56
                // dB.
                return c.highShelf (12000.0, 16.0, 1.0).peaking (16000.0, 0.9, 2.56);
            } },
        { "low +8 with its step off still lifts the high band",
            { { id::neqLowFreq, 0 }, { id::neqLowGain, 8 }, { id::neqHighGain, -12 }, { id::neqMidGain, 6 } },
            [] (double)
            {
                eqref::Chain c;
                // No low shelf appears, since its step is off, yet its gain of 8 still scales the
                // others: the high band goes from -12 to -12.24 dB and the mid from 6 to 6.15 dB.
                return c.highShelf (12000.0, -12.0 * 1.02, 1.0)
                    .peaking (16000.0, 0.9, 0.16 * -12.0 * 1.02)
                    .peaking (1600.0, 1.25, 6.0 * 1.025);
            } },
        { "a low cut leaves mid and high as set",
            { { id::neqLowFreq, 1 }, { id::neqLowGain, -16 }, { id::neqMidFreq, 6 }, { id::neqMidGain, -18 },
                { id::neqHighGain, 5 } },
            [] (double)
            {
                eqref::Chain c;
                // The low gain is negative, so nothing is scaled: the mid stays at -18 and the
                // bell is 0.16 × 5 = 0.8 dB.
                return c.lowShelf (35.0, -16.0, 0.9)
                    .peaking (7200.0, 1.25, -18.0)
                    .highShelf (12000.0, 5.0, 1.0)
                    .peaking (16000.0, 0.9, 0.8);
            } },
        { "high-pass 80", { { id::neqHpfHz, 2 } }, [] (double) { return highPass (80.0); } },
        { "high-pass 300 with the low shelf at 220",
            { { id::neqHpfHz, 4 }, { id::neqLowFreq, 4 }, { id::neqLowGain, 6 } },
            [] (double)
            {
                auto c = highPass (300.0);
                return c.lowShelf (220.0, 6.0, 0.9);
            } },
    };

    checkResponseTable<Neve1073EqModule> (prefix, rows, probeGrid ({ 80.0, 103.5, 1600.0, 12000.0, 16000.0 }));
}

TEST (Neve1073Eq, The80HzHighPassHasItsResonantKnee)
{
    const double fs = 44100.0;
    Rig<Neve1073EqModule> rig (prefix, { { id::neqHpfHz, 2 } });
    const auto ir = impulseResponse (rig.module, fs, int (fs / 2));
    // Ten hertz lies three octaves below the corner, and a third-order slope falls about 18 dB in
    // each.
    EXPECT_NEAR (responseDb (ir, 10.0, fs), -54.2, 0.06);
    EXPECT_NEAR (responseDb (ir, 80.0, fs), -0.09, 0.01);

    double peakDb = -100.0, peakHz = 0.0;
    for (double hz = 90.0; hz < 120.0; hz += 0.05)
    {
        // curveMagnitude takes no sample rate, so the scan relies on the module having already run
        // at fs for the impulse response.
        const double db = 20.0 * std::log10 (rig.module.curveMagnitude (hz));
        if (db > peakDb)
        {
            peakDb = db;
            peakHz = hz;
        }
    }
    EXPECT_NEAR (peakDb, 1.27, 0.01);
    EXPECT_NEAR (peakHz, 103.5, 0.5);
}

TEST (Neve1073Eq, EveryRedesignClearsTheFirstOrderHighPassMemory)
{
    // Mid step off: the mid gain changes the design but no running band, so only the cleared
    // first-order memory can make the changed module differ from an unchanged one.
    const double fs = 48000.0;
    const Settings base { { id::neqHpfHz, 3 }, { id::neqMidFreq, 0 } };
    Rig<Neve1073EqModule> changed (prefix, base), touched (prefix, base), steady (prefix, base);
    // Unlike Built in the model tests, Rig does not prepare its module.
    for (auto* m : { &changed.module, &touched.module, &steady.module })
        m->prepare (fs, 512, 2);

    const auto input = signal::noise (1024, 0.5f);
    // Plays 512 samples of the shared noise from the given position, so calls with 0 and 512 form
    // one unbroken signal.
    auto run = [&] (Neve1073EqModule& m, int from)
    {
        auto b = stereo (std::vector<float> (input.begin() + from, input.begin() + from + 512));
        runModule (m, b, fs);
        return b;
    };
    // Fills the filter memory first; with empty memory, clearing it would leave no trace in the
    // output.
    for (auto* m : { &changed.module, &touched.module, &steady.module })
        run (*m, 0);

    changed.set ({ { id::neqMidGain, 4 } });
    touched.set ({ { id::neqMidGain, 0 } }); // written, but the same value: no redesign
    const auto afterChange = run (changed.module, 512);
    const auto afterTouch = run (touched.module, 512);
    const auto reference = run (steady.module, 512);

    EXPECT_TRUE (bitIdentical (afterTouch, reference));
    EXPECT_FALSE (bitIdentical (afterChange, reference));
}

} // namespace kol::test
