/*
 * Checks the Studer017EqModule: three tone bands, followed in the reference by a soft saturation
 * and a DC blocker that act even at neutral. The table compares the bands with one chain and this
 * colouring with a second, whose gain depends on how far the bands are turned. Further tests drive
 * the module near full scale and with a constant input, where the saturation and the blocker show
 * on their own.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/Studer017EqModule.h"

#include <cmath>

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.studer017.";

/** What the audio passes beside the bands: the saturation's slope at silence,
    1 − tanh²(0.025·S/24), and the 3 Hz DC blocker. */
std::function<eqref::Chain (double)> colourAndBlocker (double totalDb)
{
    return [totalDb] (double fs)
    {
        // totalDb is the sum of the band gains without their signs, so a -6 dB cut counts as 6 and
        // three bands at 8 count as 24. Even at 24 the slope is only about 0.005 dB below unity.
        const double t0 = std::tanh (0.025 * totalDb / 24.0);
        const double r = std::exp (-2.0 * juce::MathConstants<double>::pi * 3.0 / fs);
        eqref::Chain c;
        // The blocker is (1 - z^-1)/(1 - r·z^-1): the zero removes DC, and the pole, about 0.9996
        // at 48 kHz, sets how slowly an offset dies away.
        return c.gain (1.0 - t0 * t0).digital (1.0, -1.0, 0.0, -r, 0.0);
    };
}
} // namespace

TEST (Studer017Eq, PresenceStepsClampIntoTheirTable)
{
    const float hz[] = { 590, 1060, 1530, 1870, 2530, 2770 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (Studer017EqModule::presenceHz (i), hz[i]);
    // Indices below or above the table are held at its first or last entry.
    EXPECT_EQ (Studer017EqModule::presenceHz (-1), 590.0f);
    EXPECT_EQ (Studer017EqModule::presenceHz (8), 2770.0f);
}

TEST (Studer017Eq, ResponseFollowsTheBandsThroughColourAndBlocker)
{
    const std::vector<ResponseRow> rows {
        { "neutral", {}, [] (double) { return eqref::Chain {}; }, colourAndBlocker (0) },
        { "bass +8", { { id::s017Bass, 8 } },
            [] (double)
            {
                eqref::Chain c;
                return c.lowShelf (80.0, 8.0, 0.9);
            },
            colourAndBlocker (8) },
        { "presence -6 at 1k", { { id::s017PresenceFreq, 1 }, { id::s017Presence, -6 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (1060.0, 1.1, -6.0);
            },
            colourAndBlocker (6) },
        { "treble +4", { { id::s017Treble, 4 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highShelf (8000.0, 4.0, 0.9);
            },
            colourAndBlocker (4) },
        { "all +8, presence at 2.8k",
            { { id::s017Bass, 8 }, { id::s017Presence, 8 }, { id::s017PresenceFreq, 5 }, { id::s017Treble, 8 } },
            [] (double)
            {
                eqref::Chain c;
                // All three bands are at 8 dB, so the colour is computed for 8 + 8 + 8 = 24.
                return c.lowShelf (80.0, 8.0, 0.9).peaking (2770.0, 1.1, 8.0).highShelf (8000.0, 8.0, 0.9);
            },
            colourAndBlocker (24) },
    };

    checkResponseTable<Studer017EqModule> (prefix, rows, probeGrid ({ 80.0, 1060.0, 2770.0, 8000.0 }), 1.0e-2f);
}

TEST (Studer017Eq, NeutralSettingsSoftlyLimitNearFullScale)
{
    const double fs = 48000.0;
    Rig<Studer017EqModule> rig (prefix);
    rig.module.prepare (fs, 512, 2);

    // At an amplitude of 0.01 the saturation is practically a straight line, so the level must not
    // change.
    EXPECT_NEAR (sineLevelChangeDb (rig.module, fs, 1000.0, 0.01f), 0.0, 0.01);

    auto loud = stereo (signal::sine (int (fs), 1000.0, fs, 1.0f));
    runModule (rig.module, loud, fs);
    float peak = 0.0f;
    // The first half second is skipped, so the start of the DC blocker has died away before the
    // peak is taken.
    for (int i = int (fs / 2); i < int (fs); ++i)
        peak = std::max (peak, loud.getSample (0, i));
    // Neutral settings follow tanh(0.35·x)/0.35, which has slope 1 at silence and brings a
    // full-scale peak down to about 0.961.
    EXPECT_NEAR (peak, std::tanh (0.35) / 0.35, 0.003);
}

TEST (Studer017Eq, ADcOffsetDecaysWithThe3HzBlocker)
{
    const double fs = 48000.0;
    Rig<Studer017EqModule> rig (prefix);
    rig.module.prepare (fs, 512, 2);
    // The blocker passes the first sample of the step whole, so dividing by it below cancels the
    // small loss in the saturation and leaves the decay alone, about 0.009 after a quarter second.
    auto buffer = stereo (signal::dc (int (fs), 0.2f));
    runModule (rig.module, buffer, fs);
    // The blocker's pole is exp(-2π·3/fs): a step falls by exp(-2π·3·0.25) in a quarter second.
    EXPECT_NEAR (buffer.getSample (0, int (fs / 4)) / buffer.getSample (0, 0),
        std::exp (-2.0 * juce::MathConstants<double>::pi * 3.0 * 0.25), 1.0e-4);
    EXPECT_LT (std::abs (buffer.getSample (0, int (fs) - 1)), 0.003f);
}

} // namespace kol::test
