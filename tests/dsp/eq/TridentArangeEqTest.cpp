/*
 * Checks the TridentArangeEqModule: the lists of its filter keys, its frequency steps, and the
 * response of four bands and six keys. Each row states the complete chain expected, including the
 * small bell that goes with a low or high shelf. The last row uses all of these together, so it
 * also shows that no band or key displaces another.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/TridentArangeEqModule.h"

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.arange.";
}

TEST (TridentArangeEq, KeyIdListsAndStepTables)
{
    EXPECT_EQ (
        TridentArangeEqModule::lpIds, (juce::StringArray { "eq.arange.lp9k", "eq.arange.lp12k", "eq.arange.lp15k" }));
    EXPECT_EQ (TridentArangeEqModule::hpIds,
        (juce::StringArray { "eq.arange.hp25hz", "eq.arange.hp50hz", "eq.arange.hp100hz" }));
    EXPECT_EQ (TridentArangeEqModule::lowFrequencyFor (2), 100.0f);
    // Indices outside a table are held at its ends: -1 gives the first LMF step and 7 the last
    // high step.
    EXPECT_EQ (TridentArangeEqModule::lmfFrequencyFor (-1), 250.0f);
    EXPECT_EQ (TridentArangeEqModule::hmfFrequencyFor (3), 9000.0f);
    EXPECT_EQ (TridentArangeEqModule::highFrequencyFor (7), 15000.0f);
}

TEST (TridentArangeEq, ResponseFollowsBandsBumpsAndKeys)
{
    const std::vector<ResponseRow> rows {
        { "low +15 at 100 with its bump", { { id::arLowFreq, 2 }, { id::arLowGain, 15 } },
            [] (double)
            {
                eqref::Chain c;
                // The shelf brings a bell at 1.3 times its frequency with 0.12 times its gain and
                // Q 1.1: 130 Hz and 1.8 dB for 15 dB at 100 Hz.
                return c.lowShelf (100.0, 15.0, 1.0).peaking (130.0, 1.1, 1.8);
            } },
        { "LMF +10 at 2k and -6 HMF at 3k",
            { { id::arLmfFreq, 3 }, { id::arLmfGain, 10 }, { id::arHmfFreq, 0 }, { id::arHmfGain, -6 } },
            [] (double)
            {
                eqref::Chain c;
                // The Q of the mid bands grows with the frequency step. In these rows the LMF has
                // 0.8, 0.95 and 1.25 at steps 0, 1 and 3, and the HMF has 1.2, 1.4 and 1.5 at
                // steps 0, 2 and 3.
                return c.peaking (2000.0, 1.25, 10.0).peaking (3000.0, 1.2, -6.0);
            } },
        { "LMF -6 at 250 and HMF +12 at 9k",
            { { id::arLmfFreq, 0 }, { id::arLmfGain, -6 }, { id::arHmfFreq, 3 }, { id::arHmfGain, 12 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (250.0, 0.8, -6.0).peaking (9000.0, 1.5, 12.0);
            } },
        { "high -15 at 15k with a bump that follows the sign", { { id::arHighFreq, 3 }, { id::arHighGain, -15 } },
            [] (double)
            {
                eqref::Chain c;
                // The bump keeps the sign of the shelf gain, so a cut of 15 dB gives a dip of 1.8
                // dB at 19.5 kHz.
                return c.highShelf (15000.0, -15.0, 1.0).peaking (19500.0, 1.1, -1.8);
            } },
        { "key 12 kHz alone", { { id::arLp12k, 1 } },
            [] (double)
            {
                eqref::Chain c;
                // With Q 1 a key's filter is at 0 dB at its own corner frequency rather than at -3
                // dB.
                return c.lowPass2 (12000.0, 1.0);
            } },
        { "keys 25 Hz and 100 Hz add up", { { id::arHp25, 1 }, { id::arHp100, 1 } },
            [] (double)
            {
                eqref::Chain c;
                // Keys do not exclude each other: each pressed key adds its own second-order
                // section in series, and their losses in dB add up.
                return c.highPass2 (25.0, 1.0).highPass2 (100.0, 1.0);
            } },
        { "every key with the low and mid bands",
            { { id::arHp25, 1 }, { id::arHp50, 1 }, { id::arHp100, 1 }, { id::arLp9k, 1 }, { id::arLp12k, 1 },
                { id::arLp15k, 1 }, { id::arLowFreq, 0 }, { id::arLowGain, -5 }, { id::arLmfFreq, 1 },
                { id::arLmfGain, 4 }, { id::arHmfFreq, 2 }, { id::arHmfGain, 3 }, { id::arHighFreq, 1 },
                { id::arHighGain, 7 } },
            [] (double)
            {
                eqref::Chain c;
                // The order of the sections here does not affect the comparison, as the magnitudes
                // of filters in series multiply. The bumps again follow the shelf law: 0.12·(-5) =
                // -0.6 dB at 65 Hz and 0.12·7 = 0.84 dB at 13 kHz.
                return c.highPass2 (25.0, 1.0)
                    .highPass2 (50.0, 1.0)
                    .highPass2 (100.0, 1.0)
                    .lowShelf (50.0, -5.0, 1.0)
                    .peaking (65.0, 1.1, -0.6)
                    .peaking (500.0, 0.95, 4.0)
                    .peaking (7000.0, 1.4, 3.0)
                    .highShelf (10000.0, 7.0, 1.0)
                    .peaking (13000.0, 1.1, 0.84)
                    .lowPass2 (9000.0, 1.0)
                    .lowPass2 (12000.0, 1.0)
                    .lowPass2 (15000.0, 1.0);
            } },
    };

    // The probes include two bump centres, 130 and 19500 Hz, where a wrong bump frequency or sign
    // shows most clearly.
    checkResponseTable<TridentArangeEqModule> (prefix, rows, probeGrid ({ 130.0, 12000.0, 19500.0 }));
}

} // namespace kol::test
