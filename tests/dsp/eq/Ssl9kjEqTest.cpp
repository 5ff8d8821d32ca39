/*
 * Checks the Ssl9kjEqModule in two parts: the response of its bands and filters, and the input
 * level reading it publishes for a meter. The response rows cover the normal and the E-series laws
 * and the limit on the low-pass corner. The reading moves once per processed block and carries
 * over from one block to the next, so the expected values in those tests depend on the order of
 * the calls.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/Ssl9kjEqModule.h"

#include <cmath>

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.ssl9kj.";
constexpr double filterQ = 0.7071;

/** E-series bell Q: Q·min(1 + 0.5·(10^(|dB|/20) − 1), 6). */
double eSeriesQ (double q, double db)
{
    // Boost and cut narrow alike because only |dB| counts. At 20 dB the factor is 1 + 0.5·(10 - 1)
    // = 5.5, which takes Q 2.5 to 13.75; the cap of 6 is reached just under 21 dB.
    return q * std::min (1.0 + 0.5 * (std::pow (10.0, std::abs (db) / 20.0) - 1.0), 6.0);
}

float reading (const Ssl9kjEqModule& m)
{
    return m.inputLevelDb.load();
}

void runBlock (Ssl9kjEqModule& m, const std::vector<float>& samples, int channels = 2)
{
    juce::AudioBuffer<float> b (channels, int (samples.size()));
    for (int ch = 0; ch < channels; ++ch)
        b.copyFrom (ch, 0, samples.data(), int (samples.size()));
    // The samples must pass as a single block, because the reading takes one step per block. The
    // size given is one more than the sample count, so it is still 1 for an empty vector.
    runModule (m, b, 48000.0, int (samples.size()) + 1);
}
} // namespace

TEST (Ssl9kjEq, ResponseFollowsBandsFiltersAndTheESeriesLaw)
{
    const std::vector<ResponseRow> rows {
        { "HF shelf +6 at 8k", { { id::j9HfGain, 6 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highShelf (8000.0, 6.0, 1.0);
            } },
        { "E series: HF shelf +6 at 8k with slope 0.6, LF shelf unchanged",
            { { id::j9HfGain, 6 }, { id::j9ESeries, 1 }, { id::j9LfGain, 10 }, { id::j9LfFreq, 60 } },
            [] (double)
            {
                eqref::Chain c;
                // The E series lowers the slope of the HF shelf from 1 to 0.6 and leaves the LF
                // shelf at 1.
                return c.highShelf (8000.0, 6.0, 0.6).lowShelf (60.0, 10.0, 1.0);
            } },
        { "HF bell -10 at 12k", { { id::j9HfGain, -10 }, { id::j9HfFreq, 12000 }, { id::j9HfBell, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (12000.0, 1.0, -10.0);
            } },
        { "E series: HMF +20 at Q 2.5 narrows to 13.75", { { id::j9HmfGain, 20 }, { id::j9ESeries, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (3000.0, 13.75, 20.0);
            } },
        { "E series: HMF -20 narrows the same way", { { id::j9HmfGain, -20 }, { id::j9ESeries, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (3000.0, 13.75, -20.0);
            } },
        { "HMF +12 at 5k, Q 4, E series off", { { id::j9HmfGain, 12 }, { id::j9HmfFreq, 5000 }, { id::j9HmfQ, 4 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (5000.0, 4.0, 12.0);
            } },
        { "E series: LMF -8 at 200, Q 1",
            { { id::j9LmfGain, -8 }, { id::j9LmfFreq, 200 }, { id::j9LmfQ, 1 }, { id::j9ESeries, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (200.0, eSeriesQ (1.0, -8.0), -8.0);
            } },
        { "LF bell -6 at 300", { { id::j9LfGain, -6 }, { id::j9LfFreq, 300 }, { id::j9LfBell, 1 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (300.0, 1.0, -6.0);
            } },
        { "filters in at 80 Hz and 18 kHz", { { id::j9FiltersIn, 1 } },
            [] (double fs)
            {
                eqref::Chain c;
                // The limit of 0.45·fs is 19845 Hz at 44.1 kHz, so the 18 kHz corner is not moved
                // there. The limit is rounded to float before the comparison.
                return c.highPass2 (80.0, filterQ).lowPass2 (std::min (18000.0, double (float (0.45 * fs))), filterQ);
            } },
        { "low-pass at 22 kHz stays at 0.45 of the rate",
            { { id::j9FiltersIn, 1 }, { id::j9LpfHz, 22000 }, { id::j9HpfHz, 16 } },
            [] (double fs)
            {
                eqref::Chain c;
                // At 44.1 kHz the corner becomes 19845 Hz and at 48 kHz 21600 Hz; from about 48.9
                // kHz upwards the full 22 kHz is used.
                return c.highPass2 (16.0, filterQ).lowPass2 (std::min (22000.0, double (float (0.45 * fs))), filterQ);
            } },
    };

    checkResponseTable<Ssl9kjEqModule> (prefix, rows, probeGrid ({ 80.0, 3000.0, 5000.0, 18000.0, 19845.0 }));
}

TEST (Ssl9kjEq, LowPassAt22kHzIsDesignedAt19845HzFor44k1)
{
    Rig<Ssl9kjEqModule> rig (prefix, { { id::j9FiltersIn, 1 }, { id::j9LpfHz, 22000 }, { id::j9HpfHz, 16 } });
    (void)impulseResponse (rig.module, 44100.0, 64);
    eqref::Chain expected;
    expected.highPass2 (16.0, filterQ).lowPass2 (19845.0, filterQ);
    // The three probes lie below, at and above the limited corner. A corner left at 22 kHz would
    // sit just under half the rate and give clearly higher levels here.
    for (double hz : { 10000.0, 19845.0, 21000.0 })
        EXPECT_NEAR (20.0 * std::log10 (rig.module.curveMagnitude (hz)), expected.db (44100.0, hz), 0.001) << hz;
}

TEST (Ssl9kjEq, InputReadingJumpsUpAndFallsByATenthPerBlock)
{
    Rig<Ssl9kjEqModule> rig (prefix);
    auto& m = rig.module;
    m.prepare (48000.0, 512, 2);
    EXPECT_EQ (&m.levelReading(), &m.inputLevelDb);
    EXPECT_EQ (reading (m), -60.0f);

    runBlock (m, signal::dc (256, 1.0f));
    EXPECT_NEAR (reading (m), 0.0f, 1.0e-4f);
    runBlock (m, signal::dc (256, 0.0f));
    // Silence counts as the floor of -60 dB, so one block moves the reading from 0 to 0.9·0 +
    // 0.1·(-60) = -6 dB.
    EXPECT_NEAR (reading (m), -6.0f, 1.0e-3f);
    runBlock (m, signal::dc (256, 0.1f)); // -20 dB, below the reading: it falls a tenth of the way
    // This comes to -5.4 - 2 = -7.4 dB, which the next block at -6.02 dB exceeds.
    EXPECT_NEAR (reading (m), 0.9f * -6.0f + 0.1f * -20.0f, 1.0e-3f);
    runBlock (m, signal::dc (256, 0.5f)); // -6.02 dB, above the reading: it jumps
    // The 1.0e-6 inside the logarithm keeps it finite for a silent block.
    EXPECT_NEAR (reading (m), 20.0f * std::log10 (0.5f + 1.0e-6f), 1.0e-3f);

    // Silence and empty blocks decay towards the floor and never pass it.
    for (int i = 0; i < 400; ++i)
        runBlock (m, i % 2 == 0 ? signal::dc (64, 0.0f) : std::vector<float> {});
    EXPECT_GE (reading (m), -60.0f);
    EXPECT_NEAR (reading (m), -60.0f, 1.0e-3f);

    // The reading survives prepare and reset.
    runBlock (m, signal::dc (64, 1.0f));
    m.prepare (96000.0, 512, 2);
    m.reset();
    EXPECT_NEAR (reading (m), 0.0f, 1.0e-4f);
}

TEST (Ssl9kjEq, InputReadingRunsWhileBypassedAndMeasuresOnlyTheFirstTwoChannels)
{
    Rig<Ssl9kjEqModule> rig (prefix, { { id::j9Bypass, 1 }, { id::j9HfGain, 12 } });
    auto& m = rig.module;
    m.prepare (48000.0, 512, 2);

    auto buffer = stereo (signal::noise (512, 0.5f));
    const auto copy = buffer;
    runModule (m, buffer, 48000.0);
    // The HF gain of 12 dB would alter the samples if bypass let any processing through.
    EXPECT_TRUE (bitIdentical (buffer, copy));
    // Noise with an amplitude of 0.5 peaks near -6 dB, while its RMS level is near -11 dB, so the
    // reading has to be a peak.
    EXPECT_GT (reading (m), -7.0f);

    // A loud third channel is neither measured nor touched.
    Rig<Ssl9kjEqModule> three (prefix);
    three.module.prepare (48000.0, 512, 2);
    juce::AudioBuffer<float> b (3, 256);
    b.clear();
    // A single sample of 0.01 sets the peak at -40 dB; if the third channel counted, the reading
    // would be 0 dB.
    b.getWritePointer (0)[10] = 0.01f;
    b.getWritePointer (2)[10] = 1.0f;
    runModule (three.module, b, 48000.0);
    EXPECT_NEAR (reading (three.module), -40.0f, 0.01f);
    EXPECT_EQ (b.getSample (2, 10), 1.0f);

    // A mono block measures channel 0.
    Rig<Ssl9kjEqModule> mono (prefix);
    mono.module.prepare (48000.0, 512, 2);
    runBlock (mono.module, signal::dc (128, 0.1f), 1);
    EXPECT_NEAR (reading (mono.module), -20.0f, 0.01f);
}

TEST (Ssl9kjEq, ANonFiniteInputDoesNotStickInTheReading)
{
    Rig<Ssl9kjEqModule> rig (prefix);
    auto& m = rig.module;
    m.prepare (48000.0, 512, 2);
    auto bad = signal::dc (64, 0.1f);
    bad[3] = std::numeric_limits<float>::quiet_NaN();
    bad[5] = std::numeric_limits<float>::infinity();
    runBlock (m, bad);
    // The reading is the -20 dB of the finite samples, so the NaN and the infinity are left out of
    // the peak.
    EXPECT_NEAR (reading (m), -20.0f, 0.01f);
    // A falling reading is built from the previous one, so a NaN held there would persist through
    // this silent block and through every later one.
    runBlock (m, signal::dc (64, 0.0f));
    EXPECT_TRUE (std::isfinite (reading (m)));
}

} // namespace kol::test
