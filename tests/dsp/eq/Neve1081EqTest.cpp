/*
 * Checks the Neve1081EqModule from outside: parameter steps go in, and what comes out is compared
 * with reference chains, fixed levels or a second instance of the module. The response table pairs
 * a set of parameters with the filter chain it should equal, and a parameter missing from a row
 * stays at its default. The later tests look at what a magnitude curve cannot show, namely the
 * sign of the output and the filter memories after a parameter change.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/Neve1081EqModule.h"

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.neve1081.";

// A second-order section with Q 1 followed by a first-order one at the same corner makes a
// third-order Butterworth response. At the corner the first section is at 0 dB and the second at
// -3.01 dB, so the pair is at -3.01 dB.
eqref::Chain thirdOrderHighPass (double hz)
{
    eqref::Chain c;
    return c.highPass2 (hz, 1.0).highPass1 (hz);
}

eqref::Chain thirdOrderLowPass (double hz)
{
    eqref::Chain c;
    return c.lowPass2 (hz, 1.0).lowPass1 (hz);
}
} // namespace

TEST (Neve1081Eq, StepFunctionsDesignOffAsTheFirstStep)
{
    // Step 0 is off, yet it returns the frequency of step 1, so a band that is switched off still
    // has a valid frequency to design with.
    EXPECT_EQ (Neve1081EqModule::hfFreqFor (0), 3300.0f);
    EXPECT_EQ (Neve1081EqModule::hfFreqFor (6), 10000.0f);
    EXPECT_EQ (Neve1081EqModule::hmfFreqFor (10), 8200.0f);
    EXPECT_EQ (Neve1081EqModule::lmfFreqFor (5), 470.0f);
    EXPECT_EQ (Neve1081EqModule::lfFreqFor (7), 330.0f);
    // An index past the table is held at its last entry: 12 gives the same 330 Hz as 7.
    EXPECT_EQ (Neve1081EqModule::lfFreqFor (12), 330.0f);
    EXPECT_EQ (Neve1081EqModule::hpfFreqFor (3), 82.0f);
    EXPECT_EQ (Neve1081EqModule::lpfFreqFor (1), 3900.0f);
}

TEST (Neve1081Eq, ResponseFollowsBandsAndThirdOrderFilters)
{
    const std::vector<ResponseRow> rows {
        { "HF peak +6 at 10k is a bell", { { id::n81HfFreq, 6 }, { id::n81HfGain, 6 }, { id::n81HfPeak, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (10000.0, 1.0, 6.0);
            } },
        { "HF peak -6 at 10k is still a shelf", { { id::n81HfFreq, 6 }, { id::n81HfGain, -6 }, { id::n81HfPeak, 1 } },
            [] (double)
            {
                // The peak switch is on here too, but it only turns a boost into a bell; a cut
                // keeps the shelf. The LF band follows the same rule in the rows for 56 and 33 Hz.
                eqref::Chain c;
                return c.highShelf (10000.0, -6.0, 1.0);
            } },
        { "HF shelf +12 at 3.3k", { { id::n81HfFreq, 1 }, { id::n81HfGain, 12 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highShelf (3300.0, 12.0, 1.0);
            } },
        { "HMF +8 at 2.2k with high Q, LMF -10 at 470",
            { { id::n81HmfFreq, 3 }, { id::n81HmfGain, 8 }, { id::n81HmfHiQ, 1 }, { id::n81LmfFreq, 5 },
                { id::n81LmfGain, -10 } },
            [] (double)
            {
                eqref::Chain c;
                // The high-Q switch doubles the HMF Q from 1 to 2, while the LMF bell stays at 1.
                return c.peaking (2200.0, 2.0, 8.0).peaking (470.0, 1.0, -10.0);
            } },
        { "LF peak +9 at 56 is a bell", { { id::n81LfFreq, 2 }, { id::n81LfGain, 9 }, { id::n81LfPeak, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (56.0, 1.0, 9.0);
            } },
        { "LF peak -9 at 33 is a shelf", { { id::n81LfFreq, 1 }, { id::n81LfGain, -9 }, { id::n81LfPeak, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.lowShelf (33.0, -9.0, 1.0);
            } },
        { "high-pass 82 and low-pass 3.9k", { { id::n81HpHz, 3 }, { id::n81LpKhz, 1 } },
            [] (double) { return thirdOrderHighPass (82.0).then (thirdOrderLowPass (3900.0)); } },
        { "a gain with its step off does nothing",
            { { id::n81HmfFreq, 0 }, { id::n81HmfGain, 10 }, { id::n81LfFreq, 0 }, { id::n81LfGain, -12 } },
            [] (double) { return eqref::Chain {}; } },
        { "polarity leaves the magnitude",
            { { id::n81Phase, 1 }, { id::n81HfFreq, 3 }, { id::n81HfGain, 4 }, { id::n81HpHz, 5 },
                { id::n81LpKhz, 6 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highShelf (5600.0, 4.0, 1.0)
                    .then (thirdOrderHighPass (270.0))
                    .then (thirdOrderLowPass (10000.0));
            } },
    };

    // The listed frequencies are corners and centres used by the rows, where a wrong frequency or
    // Q shows most.
    checkResponseTable<Neve1081EqModule> (prefix, rows, probeGrid ({ 82.0, 3900.0, 10000.0 }));
}

TEST (Neve1081Eq, ThirdOrderCornersSitAtMinus3Db)
{
    for (double fs : responseRates)
    {
        // A new rig for each rate keeps filter memory and coefficients of one rate out of the
        // next. The slope check further down uses 82/8 = 10.25 Hz and 82/4 = 20.5 Hz, one octave
        // apart and well under the corner, where a third-order filter loses 3 x 6 = 18 dB.
        Rig<Neve1081EqModule> rig (prefix, { { id::n81HpHz, 3 }, { id::n81LpKhz, 1 } });
        const auto ir = impulseResponse (rig.module, fs, int (fs / 2));
        // Each corner also sees a sliver of the other filter, far away.
        EXPECT_NEAR (responseDb (ir, 82.0, fs), -3.01, 0.01) << fs;
        EXPECT_NEAR (responseDb (ir, 3900.0, fs), -3.01, 0.01) << fs;
        // About 18 dB per octave far below the high-pass corner.
        EXPECT_NEAR (responseDb (ir, 10.25, fs) - responseDb (ir, 20.5, fs), -18.0, 0.3) << fs;
    }
}

TEST (Neve1081Eq, PolarityAloneIsAnExactNegation)
{
    // The comparison is exact, so with all bands and filters at rest nothing but the sign may
    // change; a single rounding step in the path would fail it.
    Rig<Neve1081EqModule> rig (prefix, { { id::n81Phase, 1 } });
    rig.module.prepare (48000.0, 512, 2);
    const auto input = signal::noise (2048, 0.9f);
    auto buffer = stereo (input);
    runModule (rig.module, buffer, 48000.0);
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ (buffer.getSample (1, i), -input[size_t (i)]) << i;
}

TEST (Neve1081Eq, EveryRedesignRestartsBothFiltersFromSilence)
{
    // With only the filters in, toggling the polarity redesigns and so clears both cascades:
    // the next block is the negated output of a freshly prepared module.
    const double fs = 48000.0;
    const Settings filters { { id::n81HpHz, 4 }, { id::n81LpKhz, 2 } };
    Rig<Neve1081EqModule> running (prefix, filters), fresh (prefix, filters);
    running.module.prepare (fs, 512, 2);
    fresh.module.prepare (fs, 512, 2);

    // The noise is split into two halves of 512: the first fills the filter memories of the
    // running module only, the second is what both modules are compared on.
    const auto input = signal::noise (1024, 0.5f);
    auto first = stereo (std::vector<float> (input.begin(), input.begin() + 512));
    runModule (running.module, first, fs);

    running.set ({ { id::n81Phase, 1 } });
    auto second = stereo (std::vector<float> (input.begin() + 512, input.end()));
    // The copy has to be taken before the runs, because runModule overwrites its buffer.
    auto expected = second;
    runModule (running.module, second, fs);
    runModule (fresh.module, expected, fs);
    // Exact equality can hold because negating a float never rounds. Any memory left over from the
    // first half would show in the first samples.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (second.getSample (0, i), -expected.getSample (0, i)) << i;
}

} // namespace kol::test
