/*
 * Checks an equaliser module with stepped switches against formulas worked out independently of
 * it. The switch tables come first, because the later tests set gains and frequencies by choice
 * index. The response table then pairs settings with a chain of reference filters and the
 * small-signal gain of the colour stage. Two further tests take that stage by itself, once with no
 * band gain, where level must not matter, and once with a steady level large enough to bend its
 * curve.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/Api550aEqModule.h"

#include <cmath>

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.api550a.";
// 1/√2, the Butterworth Q: each second-order filter is 3.01 dB down at its corner, which the
// impulse test relies on.
constexpr double bandpassQ = 0.70710678;

/** Bell Q that narrows with the gain: 0.5 + 0.12·|dB|. */
double bellQ (double db)
{
    // The magnitude is used, so boost and cut of equal size share a Q: ±12 dB gives 0.5 + 1.44 =
    // 1.94, the literal in the rows below.
    return 0.5 + 0.12 * std::abs (db);
}

/** The colour stage at small level: the slope of (tanh(k·x + bias) − tanh(bias))/k at 0, with
    bias = 0.03·S/36 for the total S of the band gains. */
std::function<eqref::Chain (double)> colourFor (double totalDb)
{
    // The frequency argument goes unused because this gain is the same across the spectrum.
    // Callers pass the sum of the gains' magnitudes, so a lone -12 dB band counts as 12.
    return [totalDb] (double)
    {
        // The derivative of tanh is 1 − tanh², and the k inside cancels the division by k. For a
        // total of 12 the bias is 0.01 and the gain about 0.9999.
        const double t0 = std::tanh (0.03 * totalDb / 36.0);
        eqref::Chain c;
        return c.gain (totalDb > 0.0 ? 1.0 - t0 * t0 : 1.0);
    };
}
} // namespace

TEST (Api550aEq, GainAndFrequencyTablesClampTheirSwitch)
{
    const float gains[] = { -12, -9, -6, -4, -2, 0, 2, 4, 6, 9, 12 };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (Api550aEqModule::gainForChoice (i), gains[i]);
    EXPECT_EQ (Api550aEqModule::gainForChoice (-3), -12.0f);
    EXPECT_EQ (Api550aEqModule::gainForChoice (40), 12.0f);

    struct Row
    {
        int band, choice;
        float hz;
    };
    // Choices 9 and -1 lie outside their switches and must land on the nearest end, 400 and 200
    // Hz.
    const Row rows[] = { { Api550aEqModule::lowBand, 0, 30 }, { Api550aEqModule::lowBand, 6, 400 },
        { Api550aEqModule::lowBand, 9, 400 }, { Api550aEqModule::midBand, -1, 200 },
        { Api550aEqModule::midBand, 4, 1500 }, { Api550aEqModule::highBand, 3, 10000 },
        { Api550aEqModule::highBand, 6, 20000 } };
    for (const auto& r : rows)
        EXPECT_EQ (Api550aEqModule::frequencyForBand (r.band, r.choice), r.hz) << r.band << " " << r.choice;
}

TEST (Api550aEq, ResponseFollowsTheSteppedBands)
{
    // Settings are switch indices, not dB or Hz: gain index 10 is +12 dB and mid frequency index 4
    // is 1500 Hz.
    const std::vector<ResponseRow> rows {
        { "mid +12 at 1.5k", { { id::apiMidFreqHz, 4 }, { id::apiMidGain, 10 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (1500.0, 1.94, 12.0);
            },
            colourFor (12) },
        { "low shelf -12 at 100", { { id::apiLowFreqHz, 3 }, { id::apiLowGain, 0 }, { id::apiLowShelf, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.lowShelf (100.0, -12.0, 1.0);
            },
            colourFor (12) },
        { "low bell -12 at 100", { { id::apiLowFreqHz, 3 }, { id::apiLowGain, 0 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (100.0, 1.94, -12.0);
            },
            colourFor (12) },
        { "high shelf +9 at 12.5k", { { id::apiHighFreqHz, 4 }, { id::apiHighGain, 9 }, { id::apiHighShelf, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highShelf (12500.0, 9.0, 1.0);
            },
            colourFor (9) },
        { "high bell +4 at 20k", { { id::apiHighFreqHz, 6 }, { id::apiHighGain, 7 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (20000.0, bellQ (4), 4.0);
            },
            colourFor (4) },
        { "band-pass alone", { { id::apiBandpass, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highPass2 (50.0, bandpassQ).lowPass2 (15000.0, bandpassQ);
            },
            colourFor (0) },
        { "three bands and the band-pass",
            { { id::apiLowFreqHz, 0 }, { id::apiLowGain, 8 }, { id::apiMidFreqHz, 0 }, { id::apiMidGain, 1 },
                { id::apiHighFreqHz, 1 }, { id::apiHighGain, 3 }, { id::apiBandpass, 1 } },
            [] (double)
            {
                // Gain indices 8, 1 and 3 mean +6, -9 and -4 dB, so the colour total is 6 + 9 + 4
                // = 19, not the signed sum of -7.
                eqref::Chain c;
                return c.highPass2 (50.0, bandpassQ)
                    .lowPass2 (15000.0, bandpassQ)
                    .peaking (30.0, bellQ (6), 6.0)
                    .peaking (200.0, bellQ (9), -9.0)
                    .peaking (5000.0, bellQ (4), -4.0);
            },
            colourFor (19) },
    };

    checkResponseTable<Api550aEqModule> (prefix, rows, probeGrid ({ 50.0, 1500.0, 15000.0 }), 1.0e-2f);
}

TEST (Api550aEq, BandPassAloneLeavesTheColourStageOff)
{
    // Without a band gain the module is linear: a full-scale impulse gives the same response as a small one.
    Rig<Api550aEqModule> rig (prefix, { { id::apiBandpass, 1 } });
    const auto loud = impulseResponse (rig.module, 48000.0, 4096, 1.0f);
    const auto quiet = impulseResponse (rig.module, 48000.0, 4096, 1.0e-3f);
    for (size_t i = 0; i < loud.size(); ++i)
        ASSERT_NEAR (loud[i], quiet[i], 1.0e-6f * (1.0f + std::abs (loud[i]))) << i;
    // At either corner the other filter is far away and adds almost nothing, leaving the 3.01 dB
    // of one filter.
    EXPECT_NEAR (responseDb (loud, 50.0, 48000.0), -3.01, 0.05);
    EXPECT_NEAR (responseDb (loud, 15000.0, 48000.0), -3.01, 0.05);
}

TEST (Api550aEq, ColourStageDriveFollowsTheTotalGain)
{
    // Mid +12 dB at 1.5k passes DC at unity, so a DC level shows the colour curve alone:
    // d = 1/3, k = 0.4·(1 + d), bias = 0.03·d.
    const double fs = 48000.0;
    Rig<Api550aEqModule> rig (prefix, { { id::apiMidFreqHz, 4 }, { id::apiMidGain, 10 } });
    rig.module.prepare (fs, 512, 2);
    auto buffer = stereo (signal::dc (int (fs), 0.5f));
    runModule (rig.module, buffer, fs);

    const double d = 12.0 / 36.0, k = 0.4 * (1.0 + d), bias = 0.03 * d;
    // The last sample of one second is read, once the filters have settled. With k = 0.533 and
    // bias = 0.01, an input of 0.5 comes out near 0.487.
    EXPECT_NEAR (buffer.getSample (0, int (fs) - 1), (std::tanh (k * 0.5 + bias) - std::tanh (bias)) / k, 1.0e-5);
}

} // namespace kol::test
