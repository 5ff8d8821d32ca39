// The shared measuring core: K-weighting, 100 ms blocks, momentary / short-term / integrated
// loudness and the true peak, against reference signals whose readings are known.

#include "MeterTestSignals.h"

#include "core/metering/GatingHistogram.h"
#include "core/metering/KWeighting.h"
#include "core/metering/LevelBins.h"
#include "core/metering/TruePeakDetector.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using kol::metering::GatingHistogram;
using kol::metering::KWeightingDesign;
using kol::metering::LoudnessMeter;
using kol::metering::TruePeakDetector;
using kol::test::MeterRig;
using kol::test::signal::noise;
using kol::test::signal::sine;

constexpr double pi = juce::MathConstants<double>::pi;
constexpr float silenceLufs = -120.691f;

// The cookbook high shelf in its slope form and the cookbook high-pass, from the physical
// parameters (centre frequency, gain, slope, Q) rather than the meter's pre-computed constants.
KWeightingDesign cookbookDesign (double fs)
{
    KWeightingDesign d;
    {
        const double a = std::pow (10.0, 3.99984 / 40.0);
        const double w = 2.0 * pi * 1681.97 / fs;
        const double alpha = std::sin (w) / 2.0 * std::sqrt ((a + 1.0 / a) * (1.0 / 0.7072 - 1.0) + 2.0);
        const double t = 2.0 * std::sqrt (a) * alpha;
        const double c = std::cos (w);
        const double a0 = (a + 1) - (a - 1) * c + t;
        d.shelf = { a * ((a + 1) + (a - 1) * c + t) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - t) / a0, 2 * ((a - 1) - (a + 1) * c) / a0, ((a + 1) - (a - 1) * c - t) / a0 };
    }
    {
        const double w = 2.0 * pi * 38.1355 / fs;
        const double alpha = std::sin (w) / (2.0 * 0.5003);
        const double c = std::cos (w);
        const double a0 = 1 + alpha;
        d.highPass = { (1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0 };
    }
    return d;
}

TEST (KWeighting, MatchesTheReferenceCoefficientsAt48k)
{
    const auto d = KWeightingDesign::forSampleRate (48000.0);
    EXPECT_NEAR (d.shelf.b0, 1.5217984, 5e-8);
    EXPECT_NEAR (d.shelf.b1, -2.5629444, 5e-8);
    EXPECT_NEAR (d.shelf.b2, 1.0913781, 5e-8);
    EXPECT_NEAR (d.shelf.a1, -1.6078698, 5e-8);
    EXPECT_NEAR (d.shelf.a2, 0.6581019, 5e-8);
    EXPECT_NEAR (d.highPass.b0, 0.9950297, 5e-8);
    EXPECT_NEAR (d.highPass.b1, -1.9900593, 5e-8);
    EXPECT_NEAR (d.highPass.b2, 0.9950297, 5e-8);
    EXPECT_NEAR (d.highPass.a1, -1.9900469, 5e-8);
    EXPECT_NEAR (d.highPass.a2, 0.9900717, 5e-8);
}

TEST (KWeighting, IsTheCookbookDesignAtEveryRate)
{
    for (double fs : { 11025.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        const auto got = KWeightingDesign::forSampleRate (fs);
        const auto want = cookbookDesign (fs);
        const auto near = [&] (const kol::metering::SectionCoefficients& a, const kol::metering::SectionCoefficients& b)
        {
            for (auto [x, y] :
                { std::pair { a.b0, b.b0 }, { a.b1, b.b1 }, { a.b2, b.b2 }, { a.a1, b.a1 }, { a.a2, b.a2 } })
                EXPECT_NEAR (x, y, 1e-9) << "at " << fs << " Hz";
        };
        near (got.shelf, want.shelf);
        near (got.highPass, want.highPass);
    }
}

TEST (LoudnessBlocks, LastOneTenthOfASecondRoundedHalfAway)
{
    EXPECT_EQ (MeterRig().meter.blockLength(), 4800); // before any prepare

    for (auto [fs, samples] : { std::pair { 48000.0, 4800 }, { 44100.0, 4410 }, { 11025.0, 1103 }, { 96000.0, 9600 },
             { 8.0, 1 }, { 0.0, 1 } })
    {
        MeterRig rig;
        rig.meter.prepare (fs);
        EXPECT_EQ (rig.meter.blockLength(), samples) << fs;
    }
}

TEST (KWeighting, BufferRunsWeighEverySampleAsOnItsOwn)
{
    // Runs of every length, with a NaN and an overflowing sample that must restart the filter
    // from silence and count 0, against one sample at a time through process.
    auto x = noise (3000, 0.8f);
    x[700] = std::numeric_limits<float>::quiet_NaN();
    x[1900] = 3.0e38f;

    kol::metering::KWeightingFilter runs, single;
    runs.setDesign (KWeightingDesign::forSampleRate (44100.0));
    single.setDesign (runs.currentDesign());

    std::vector<double> powers (x.size());
    for (size_t start = 0, run = 1; start < x.size(); start += run, run = run * 3 % 257 + 1)
        runs.weighPowers (x.data() + start, powers.data() + start, int (std::min (run, x.size() - start)));

    for (size_t i = 0; i < x.size(); ++i)
    {
        const double weighted = single.process (x[i]);
        double want = weighted * weighted;
        if (!std::isfinite (want))
        {
            single.clear();
            want = 0.0;
        }
        ASSERT_EQ (powers[i], want) << i;
    }
    EXPECT_EQ (powers[700], 0.0);
    EXPECT_EQ (powers[1900], 0.0);
}

TEST (LoudnessBlocks, CloseAcrossHostBuffersOfAnyLength)
{
    for (int hostBlock : { 1, 64, 4799, 4800, 16384 })
    {
        MeterRig rig;
        rig.meter.prepare (48000.0);
        const auto quiet = sine (4799, 997.0, 48000.0, 0.1f);

        rig.feed ({ quiet, quiet }, hostBlock);
        EXPECT_EQ (rig.momentary.load(), LoudnessMeter::loudnessFloorLufs) << "no block closed yet, " << hostBlock;
        EXPECT_EQ (rig.meter.pendingSamples(), 4799);

        rig.feed ({ { 0.0f }, { 0.0f } });
        EXPECT_NE (rig.momentary.load(), LoudnessMeter::loudnessFloorLufs) << hostBlock;
        EXPECT_EQ (rig.meter.pendingSamples(), 0);
    }

    // One long buffer closes several blocks and leaves the rest pending.
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const std::vector<float> silence (16384, 0.0f);
    rig.feed ({ silence, silence }, 16384);
    EXPECT_EQ (rig.meter.pendingSamples(), 1984);
}

TEST (LoudnessBlocks, BuffersWithoutChannelsStillAdvanceTheBlocks)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    juce::AudioBuffer<float> none (0, 4800);
    rig.meter.process (none, 2);
    EXPECT_FLOAT_EQ (rig.momentary.load(), silenceLufs);
    EXPECT_EQ (rig.meter.pendingSamples(), 0);
}

TEST (Loudness, SilenceReadsTheGuardedFloor)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const std::vector<float> silence (4800, 0.0f);
    rig.feed ({ silence, silence });

    EXPECT_FLOAT_EQ (rig.momentary.load(), silenceLufs);
    EXPECT_FLOAT_EQ (rig.shortTerm.load(), silenceLufs);
    EXPECT_EQ (rig.integrated.load(), -90.0f);
    EXPECT_EQ (rig.truePeakDb.load(), -120.0f);
}

TEST (Loudness, ReferenceSinesReadTheirKnownLoudness)
{
    struct Case
    {
        double frequency;
        int channels;
        float lufs;
        float tolerance;
    };
    const Case cases[] = {
        { 997.0, 2, 0.066f, 0.005f },
        { 997.0, 1, -2.944f, 0.005f },
        { 100.0, 2, -1.86f, 0.02f },
        { 10000.0, 2, 3.27f, 0.02f },
    };

    for (const auto& c : cases)
    {
        MeterRig rig;
        rig.meter.prepare (48000.0);
        const auto s = sine (48000, c.frequency, 48000.0, 1.0f);
        rig.feed (std::vector<std::vector<float>> (size_t (c.channels), s));

        EXPECT_NEAR (rig.momentary.load(), c.lufs, c.tolerance) << c.frequency << " Hz, " << c.channels << " ch";
        EXPECT_NEAR (rig.shortTerm.load(), c.lufs, c.tolerance);
        EXPECT_NEAR (rig.integrated.load(), c.lufs, 2 * c.tolerance);
    }
}

TEST (Loudness, WindowsAverageTheBlocksThatExist)
{
    // One loud block, then silence: every reading follows from the first block's mean square.
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const auto loud = sine (4800, 997.0, 48000.0, 0.5f);
    const std::vector<float> silence (4800, 0.0f);

    rig.feed ({ loud, loud }, 4800);
    const double first = kol::test::meanSquareOf (rig.momentary.load());
    EXPECT_FLOAT_EQ (rig.shortTerm.load(), rig.momentary.load());

    const double filterTail = 0.02; // LU: what the K-weighting's ringing adds to the silent blocks
    for (int blocks = 2; blocks <= 5; ++blocks)
    {
        rig.feed ({ silence, silence }, 4800);
        const double momentaryBlocks = std::min (blocks, 4);
        const double expectedMomentary = blocks <= 4 ? kol::test::lufsOf (first / momentaryBlocks) : silenceLufs;
        if (blocks <= 4)
            EXPECT_NEAR (rig.momentary.load(), expectedMomentary, filterTail) << blocks;
        else
            EXPECT_LT (rig.momentary.load(), -40.0f); // only the filters' ringing after the cut
        EXPECT_NEAR (rig.shortTerm.load(), kol::test::lufsOf (first / blocks), filterTail) << blocks;

        // Integrated loudness begins with the fourth block, the first full gating block.
        if (blocks < 4)
            EXPECT_EQ (rig.integrated.load(), -90.0f);
        else
            EXPECT_NEAR (rig.integrated.load(), kol::test::lufsOf (first / 4), filterTail);
    }
}

TEST (Loudness, SilenceAfterMaterialLeavesIntegratedWhereItWas)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const auto loud = sine (96000, 997.0, 48000.0, 0.25f);
    rig.feed ({ loud, loud });

    // Once the last loud block has left the momentary window nothing passes the gate.
    const std::vector<float> halfSecond (24000, 0.0f);
    rig.feed ({ halfSecond, halfSecond });
    const float integrated = rig.integrated.load();
    EXPECT_GT (integrated, -13.0f);
    EXPECT_LT (integrated, -11.9f);

    const std::vector<float> silence (48000 * 4, 0.0f);
    rig.feed ({ silence, silence });
    EXPECT_FLOAT_EQ (rig.momentary.load(), silenceLufs);
    EXPECT_FLOAT_EQ (rig.shortTerm.load(), silenceLufs);
    EXPECT_EQ (rig.integrated.load(), integrated);
}

TEST (Loudness, NonFiniteSamplesDoNotFreezeTheReadings)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    auto s = sine (48000, 997.0, 48000.0, 1.0f);
    rig.feed ({ s, s });

    auto broken = s;
    broken[100] = std::numeric_limits<float>::quiet_NaN();
    broken[200] = std::numeric_limits<float>::infinity();
    rig.feed ({ broken, broken });
    rig.feed ({ s, s });

    EXPECT_NEAR (rig.momentary.load(), 0.066f, 0.005f);
    EXPECT_NEAR (rig.integrated.load(), 0.066f, 0.05f);
}

TEST (IntegratedGating, BinsStartAtMinusSeventyAndEndAtTheLastBin)
{
    using kol::metering::levelBin;
    EXPECT_EQ (levelBin (-70.0f), 0);
    EXPECT_EQ (levelBin (-69.85f), 1);
    EXPECT_EQ (levelBin (-23.0f), 470);
    EXPECT_EQ (levelBin (9.85f), 798);
    EXPECT_EQ (levelBin (9.95f), 799);
    EXPECT_EQ (levelBin (12.0f), 799);
    EXPECT_EQ (levelBin (std::numeric_limits<float>::infinity()), 799);
    EXPECT_EQ (GatingHistogram::firstGatedBin (-20.0f), 400);
    EXPECT_EQ (GatingHistogram::firstGatedBin (-20.04f), 400); // a gate inside a bin skips that bin
    EXPECT_EQ (GatingHistogram::firstGatedBin (100.0f), 799);
    EXPECT_EQ (GatingHistogram::firstGatedBin (-200.0f), 0);
}

TEST (IntegratedGating, TheAbsoluteGateTakesMinusSeventyAndDropsQuieter)
{
    // What a full-scale 997 Hz stereo sine reads, so that quieter copies can be aimed at a level.
    MeterRig calibration;
    calibration.meter.prepare (48000.0);
    const auto full = sine (48000, 997.0, 48000.0, 1.0f);
    calibration.feed ({ full, full });
    const double fullScale = calibration.momentary.load();

    for (auto [lufs, counted] : { std::pair { -69.995, true }, { -70.05, false }, { 12.0, true } })
    {
        MeterRig rig;
        rig.meter.prepare (48000.0);
        const auto s = sine (48000, 997.0, 48000.0, float (std::pow (10.0, (lufs - fullScale) / 20.0)));
        rig.feed ({ s, s });

        ASSERT_NEAR (rig.momentary.load(), lufs, 0.002);
        if (counted)
            EXPECT_NEAR (rig.integrated.load(), lufs, 0.01) << lufs;
        else
            EXPECT_EQ (rig.integrated.load(), -90.0f) << lufs;
    }
}

TEST (IntegratedGating, TheRelativeGatePassesOrFailsWholeBins)
{
    // Ten blocks at -20 LUFS and one at -30.35: the relative gate lands at about -30.37, inside
    // the bin from -30.4, so the quiet block is gated out although it lies above the gate.
    GatingHistogram h;
    const double loudPower = kol::test::meanSquareOf (-20.0);
    const double quietPower = kol::test::meanSquareOf (-30.35);
    for (int i = 0; i < 10; ++i)
        h.add (-20.0f, loudPower);
    h.add (-30.35f, quietPower);

    const double ungated = kol::test::lufsOf ((10 * loudPower + quietPower) / 11);
    const double gate = ungated - 10.0;
    ASSERT_GT (-30.35, gate);
    ASSERT_LT (kol::metering::binLevel (kol::metering::levelBin (-30.35f)), gate);

    float integrated = 0.0f;
    ASSERT_TRUE (h.integrated (integrated));
    EXPECT_NEAR (integrated, kol::test::lufsOf (loudPower), 1e-4);

    // Just above the bin edge the same block passes.
    h.add (-30.25f, kol::test::meanSquareOf (-30.25));
    ASSERT_TRUE (h.integrated (integrated));
    EXPECT_LT (integrated, -20.3f);

    GatingHistogram empty;
    float untouched = 7.0f;
    EXPECT_FALSE (empty.integrated (untouched));
    EXPECT_EQ (untouched, 7.0f);
}

// The interpolator's kernel: a sinc under a Hann window six input samples wide on each side.
double windowedSinc (double x)
{
    const double sinc = x == 0.0 ? 1.0 : std::sin (pi * x) / (pi * x);
    return sinc * 0.5 * (1.0 + std::cos (pi * x / 6.0));
}

TEST (TruePeak, TapsAreTheWindowedSincAtTheFourOffsets)
{
    for (int k = 0; k < TruePeakDetector::numTaps; ++k)
    {
        EXPECT_NEAR (kol::metering::TruePeakTaps::outerPhase[k], float (windowedSinc (k - 5.875)), 2e-8) << k;
        EXPECT_NEAR (kol::metering::TruePeakTaps::innerPhase[k], float (windowedSinc (k - 5.625)), 2e-8) << k;
    }
}

TEST (TruePeak, PhasesAreTheTapTablesForwardsAndReversed)
{
    // An impulse walks through the history: k samples later the four phases give tap k of the
    // outer and inner tables and tap 11 - k of the inner and outer tables.
    using Taps = kol::metering::TruePeakTaps;
    TruePeakDetector detector;
    detector.push (1, 1.0f);
    for (int k = 0; k < Taps::numTaps; ++k)
    {
        if (k > 0)
            detector.push (1, 0.0f);
        float phases[Taps::numPhases];
        detector.interpolate (1, phases);
        EXPECT_EQ (phases[0], Taps::outerPhase[k]) << k;
        EXPECT_EQ (phases[1], Taps::innerPhase[k]) << k;
        EXPECT_EQ (phases[2], Taps::innerPhase[11 - k]) << k;
        EXPECT_EQ (phases[3], Taps::outerPhase[11 - k]) << k;
    }
    EXPECT_EQ (detector.maximum(), Taps::outerPhase[6]);

    detector.push (1, 0.0f); // the impulse has left the history
    float phases[Taps::numPhases];
    detector.interpolate (1, phases);
    for (float p : phases)
        EXPECT_EQ (p, 0.0f);
}

// The true peak of a signal, straight from the kernel in double precision.
float referenceTruePeak (const std::vector<float>& x)
{
    double peak = 0.0;
    for (size_t n = 0; n < x.size(); ++n)
        for (double d : { 5.125, 5.375, 5.625, 5.875 })
        {
            double y = 0.0;
            for (size_t k = 0; k < 12 && k <= n; ++k)
                y += windowedSinc (double (k) - d) * x[n - k];
            peak = std::max (peak, std::abs (y));
        }
    return float (20.0 * std::log10 (peak));
}

TEST (TruePeak, BufferRunsMatchAPlainSumAtEveryPoint)
{
    // Every point summed on its own in single precision, newest sample first, from a silent
    // history; the NaN poisons the points that read it, which the maximum must pass over.
    using Taps = kol::metering::TruePeakTaps;
    auto x = noise (2000, 1.0f, 77u);
    x[1234] = 1.9f; // the crest sits in the middle of a run
    x[600] = std::numeric_limits<float>::quiet_NaN();

    float want = 0.0f;
    for (int n = 0; n < int (x.size()); ++n)
        for (int p = 0; p < Taps::numPhases; ++p)
        {
            // Outer, inner, inner reversed, outer reversed.
            const float* taps = p == 0 || p == 3 ? Taps::outerPhase : Taps::innerPhase;
            float sum = 0.0f;
            for (int k = 0; k < Taps::numTaps && k <= n; ++k)
                sum += taps[p < 2 ? k : Taps::numTaps - 1 - k] * x[size_t (n - k)];
            if (std::abs (sum) > want)
                want = std::abs (sum);
        }

    for (int run : { 1, 5, 256, 257, 2000 })
    {
        TruePeakDetector detector;
        for (int start = 0; start < int (x.size()); start += run)
            detector.pushBlock (0, x.data() + start, std::min (run, int (x.size()) - start));
        EXPECT_EQ (detector.maximum(), want) << "runs of " << run;
    }
}

TEST (TruePeak, FindsTheCrestBetweenSamples)
{
    // +1 +1 -1 -1 ...: a sine at a quarter of the rate whose crest, sqrt 2, lies between samples.
    std::vector<float> quarterRate (4800);
    for (size_t i = 0; i < quarterRate.size(); ++i)
        quarterRate[i] = (i / 2) % 2 == 0 ? 1.0f : -1.0f;
    const auto& quarter = quarterRate;
    const auto full = sine (48000, 997.0, 48000.0, 1.0f);

    for (const std::vector<float>* signal : { &quarter, &full })
    {
        MeterRig rig;
        rig.meter.prepare (48000.0);
        rig.feed (std::vector<std::vector<float>> { *signal });
        EXPECT_NEAR (rig.truePeakDb.load(), referenceTruePeak (*signal), 1e-4);
    }

    MeterRig rig;
    rig.meter.prepare (48000.0);
    rig.feed ({ quarter, quarter });
    EXPECT_NEAR (rig.truePeakDb.load(), 2.95f, 0.01f);
}

TEST (TruePeak, OneMaximumServesBothChannelsAndNeverDecays)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const auto loud = sine (4800, 997.0, 48000.0, 0.5f);
    const std::vector<float> silence (4800, 0.0f);

    rig.feed ({ silence, loud });
    const float peak = rig.truePeakDb.load();
    EXPECT_NEAR (peak, 20.0f * std::log10 (0.5f), 0.05f);

    // Silence after the cut (whose edge may interpolate a little higher) never lowers it.
    rig.feed ({ silence, silence });
    const float afterCut = rig.truePeakDb.load();
    EXPECT_GE (afterCut, peak);
    rig.feed ({ silence, silence });
    EXPECT_EQ (rig.truePeakDb.load(), afterCut);
}

TEST (Restart, RestartsIntegratedAndTruePeakButNotTheWindows)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const auto s = sine (48000, 997.0, 48000.0, 1.0f);
    rig.feed ({ s, s }, 4800);
    const float momentary = rig.momentary.load();
    const float shortTerm = rig.shortTerm.load();

    rig.meter.requestRestart();
    rig.meter.requestRestart(); // several requests, one restart
    EXPECT_NEAR (rig.integrated.load(), 0.066f, 0.005f);

    juce::AudioBuffer<float> empty (2, 0);
    rig.meter.process (empty, 2); // taken at the start of the next call, even an empty one
    EXPECT_EQ (rig.integrated.load(), -90.0f);
    EXPECT_EQ (rig.truePeakDb.load(), -120.0f);
    EXPECT_EQ (rig.momentary.load(), momentary);
    EXPECT_EQ (rig.shortTerm.load(), shortTerm);

    // The next block rebuilds both; momentary carries on without a gap.
    rig.feed (
        { std::vector<float> (s.begin(), s.begin() + 4800), std::vector<float> (s.begin(), s.begin() + 4800) }, 4800);
    EXPECT_NEAR (rig.momentary.load(), momentary, 0.001f);
    EXPECT_NEAR (rig.integrated.load(), momentary, 0.001f);
    EXPECT_GT (rig.truePeakDb.load(), -0.1f);
}

TEST (Restart, PrepareStartsEverythingAgain)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const auto s = sine (48000, 997.0, 48000.0, 1.0f);
    rig.feed ({ s, s });

    rig.meter.prepare (44100.0);
    EXPECT_EQ (rig.momentary.load(), -90.0f);
    EXPECT_EQ (rig.shortTerm.load(), -90.0f);
    EXPECT_EQ (rig.integrated.load(), -90.0f);
    EXPECT_EQ (rig.truePeakDb.load(), -120.0f);
    EXPECT_EQ (rig.meter.blockLength(), 4410);

    // Nothing of the old signal survives in the filters or the true-peak history.
    rig.feed ({ std::vector<float> (4410, 0.0f), std::vector<float> (4410, 0.0f) });
    EXPECT_FLOAT_EQ (rig.momentary.load(), silenceLufs);
    EXPECT_EQ (rig.truePeakDb.load(), -120.0f);
}

TEST (Measuring, ReadsTheSameInHostBuffersOfAnyLength)
{
    // Buffers of one sample measure sample by sample; every other length must give the same
    // readings and the same short-term values to the last bit, through bad samples too.
    struct Recorder : kol::metering::ShortTermListener
    {
        std::vector<float> values;
        void shortTermMeasured (float shortTermLufs, int) noexcept override { values.push_back (shortTermLufs); }
    };
    struct Readings
    {
        std::vector<float> shortTerm;
        float momentary, integrated, truePeakDb, truePeak;
    };

    auto left = noise (48000 * 3 + 123, 0.5f, 11u);
    auto right = noise (left.size(), 0.25f, 12u);
    left[30000] = std::numeric_limits<float>::quiet_NaN();
    right[90000] = std::numeric_limits<float>::infinity();

    for (int channels : { 1, 2 })
    {
        const auto measure = [&] (int hostBlock)
        {
            Recorder recorder;
            MeterRig rig (&recorder);
            rig.meter.prepare (48000.0);
            if (channels == 2)
                rig.feed ({ left, right }, hostBlock);
            else
                rig.feed ({ left }, hostBlock);
            return Readings { recorder.values, rig.momentary.load(), rig.integrated.load(), rig.truePeakDb.load(),
                rig.meter.truePeakLinear() };
        };

        const auto want = measure (1);
        ASSERT_EQ (want.shortTerm.size(), 30u);
        for (int hostBlock : { 7, 255, 256, 257, 4800, 4801, 200000 })
        {
            const auto got = measure (hostBlock);
            EXPECT_EQ (got.shortTerm, want.shortTerm) << channels << " channels, buffers of " << hostBlock;
            EXPECT_EQ (got.momentary, want.momentary) << channels << " channels, buffers of " << hostBlock;
            EXPECT_EQ (got.integrated, want.integrated) << channels << " channels, buffers of " << hostBlock;
            EXPECT_EQ (got.truePeakDb, want.truePeakDb) << channels << " channels, buffers of " << hostBlock;
            EXPECT_EQ (got.truePeak, want.truePeak) << channels << " channels, buffers of " << hostBlock;
        }
    }
}

TEST (Measuring, AllocatesNothing)
{
    MeterRig rig;
    rig.meter.prepare (48000.0);
    const auto s = sine (48000 * 4, 997.0, 48000.0, 0.5f);
    juce::AudioBuffer<float> buffer (2, 480);

    kol::test::AllocationCounter counter;
    for (int start = 0; start + 480 <= int (s.size()); start += 480)
    {
        buffer.copyFrom (0, 0, s.data() + start, 480);
        buffer.copyFrom (1, 0, s.data() + start, 480);
        if (start == 48000)
            rig.meter.requestRestart();
        rig.meter.process (buffer, 2);
    }
    EXPECT_EQ (counter.allocations(), 0u);
    EXPECT_EQ (counter.frees(), 0u);
}

} // namespace
