// Attack and release: the time to 63 % of a step in gain reduction, traced sample by sample.
// In the feed-forward designs, a step between two levels that both lie on the straight part of
// the curve makes the reduction follow the envelope and its gain smoothing exactly, two
// one-pole stages in series; their 63 % time is computed here. In the feedback designs the
// envelope released into silence falls exponentially towards -120 dB, and is read back from the
// reduction through the inverse of the static curve.

#include "DynamicsRig.h"

#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Pye4060Module.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using namespace kol::test;

constexpr double fs = DynamicsRig::sampleRate;

double fromDb (double d)
{
    return std::pow (10.0, d / 20.0);
}

/** Settles the rig on `before`, then traces the reduction sample by sample on `after`. */
std::vector<float> step (
    DynamicsRig& rig, const Generator& before, double settleSeconds, const Generator& after, double traceSeconds)
{
    rig.runFor (before, settleSeconds);
    return rig.runFor (after, traceSeconds, 1);
}

struct FeedForwardStep
{
    const char* name;
    std::function<std::unique_ptr<kol::Module>()> make;
    std::vector<std::pair<const char*, float>> settings;
    double fromLevel, toLevel; // DC amplitudes
    double settleSeconds;
    double envelopeSeconds, smoothingSeconds; // expected time constants
};

template <typename T> std::function<std::unique_ptr<kol::Module>()> make()
{
    return [] { return std::make_unique<T>(); };
}

/** Envelope in dB above threshold that a reduction came from, on the curve k·o²/(o + knee). */
double overFromReduction (double gr, double k, double knee)
{
    return (gr + std::sqrt (gr * gr + 4.0 * k * gr * knee)) / (2.0 * k);
}

/** Undoes a one-pole gain smoothing with this time constant: the reduction the smoother was
    fed, sample by sample, so that a fast release is not blurred by the smoothing. */
std::vector<float> unsmoothed (const std::vector<float>& trace, double tau, double rate = fs)
{
    const double a = std::exp (-1.0 / (tau * rate));
    std::vector<float> raw (trace.size());
    for (size_t i = 1; i < trace.size(); ++i)
        raw[i] = float ((trace[i] - a * trace[i - 1]) / (1.0 - a));
    raw[0] = raw.size() > 1 ? raw[1] : trace[0];
    return raw;
}

/** The release time constant of an envelope falling towards -120 dB, read between the first
    samples at which the reduction falls below 70 % and below 10 % of where it started (past the
    gain smoothing's own transient). */
double releaseTimeConstant (
    const std::vector<float>& trace, const std::function<double (double)>& envelopeFromReduction, double rate = fs)
{
    const double grStart = 0.7 * trace.front(), grEnd = 0.1 * trace.front();
    size_t n1 = 0, n2 = 0;
    while (n1 < trace.size() && trace[n1] >= grStart)
        ++n1;
    n2 = n1;
    while (n2 < trace.size() && trace[n2] >= grEnd)
        ++n2;
    if (n2 >= trace.size() || n2 == n1)
        return -1.0;
    const double e1 = envelopeFromReduction (trace[n1]) + 120.0;
    const double e2 = envelopeFromReduction (trace[n2]) + 120.0;
    return double (n2 - n1) / rate / std::log (e1 / e2);
}
} // namespace

TEST (DynamicsTiming, FeedForwardStepsFollowEnvelopeAndSmoothing)
{
    const FeedForwardStep steps[] = {
        // SSL 4000 G: threshold -15, 10:1; 5 dB and 15 dB over lie past the 3 dB knee.
        { "SSLG attack 30 ms", make<kol::SslgCompressorModule>(),
            { { "threshold", -15.0f }, { "ratio", 2.0f }, { "attack", 5.0f }, { "release", 0.0f } }, fromDb (-10.0),
            1.0, 1.0, 0.030, 0.003 },
        { "SSLG attack 3 ms", make<kol::SslgCompressorModule>(),
            { { "threshold", -15.0f }, { "ratio", 2.0f }, { "attack", 3.0f }, { "release", 0.0f } }, fromDb (-10.0),
            1.0, 1.0, 0.003, 0.003 },
        { "SSLG release 1.2 s", make<kol::SslgCompressorModule>(),
            { { "threshold", -15.0f }, { "ratio", 2.0f }, { "attack", 0.0f }, { "release", 3.0f } }, 1.0,
            fromDb (-10.0), 1.0, 1.2, 0.003 },
        { "SSLG release 0.3 s", make<kol::SslgCompressorModule>(),
            { { "threshold", -15.0f }, { "ratio", 2.0f }, { "attack", 0.0f }, { "release", 1.0f } }, 1.0,
            fromDb (-10.0), 1.0, 0.3, 0.003 },
        // Auto release after five seconds above 1.5 dB: the memory is full, so 1.5 s.
        { "SSLG auto release after a long passage", make<kol::SslgCompressorModule>(),
            { { "threshold", -15.0f }, { "ratio", 2.0f }, { "attack", 0.0f }, { "release", 4.0f } }, 1.0,
            fromDb (-10.0), 5.0, 1.5, 0.003 },
        // Pye 4060: LIM over -14 dBFS with a 2 dB knee; 10 and 20 dB over.
        { "Pye attack 0.4 ms", make<kol::Pye4060Module>(), { { "ratio", 4.0f } }, fromDb (-4.0), fromDb (6.0), 1.0,
            0.0004, 0.002 },
        { "Pye decay 400 ms", make<kol::Pye4060Module>(), { { "ratio", 4.0f } }, fromDb (6.0), fromDb (-4.0), 1.0, 0.4,
            0.002 },
        { "Pye decay 3200 ms", make<kol::Pye4060Module>(), { { "ratio", 4.0f }, { "decay", 5.0f } }, fromDb (6.0),
            fromDb (-4.0), 1.0, 3.2, 0.002 },
        // SSL 9000 J: threshold -20, 4:1, peak (0.5 dB knee).
        { "9KJ fast attack 3 ms", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -20.0f }, { "ratio", 4.0f }, { "peak", 1.0f }, { "fast", 1.0f } }, fromDb (-18.0),
            fromDb (-8.0), 1.0, 0.003, 0.003 },
        { "9KJ program attack 20 dB and more over: 3 ms", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -20.0f }, { "ratio", 4.0f }, { "peak", 1.0f } }, fromDb (5.0), fromDb (15.0), 1.0, 0.003,
            0.003 },
        { "9KJ release 0.6 s", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -20.0f }, { "ratio", 4.0f }, { "peak", 1.0f } }, fromDb (-5.0), fromDb (-15.0), 1.0, 0.6,
            0.003 },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        DynamicsRig rig (s.make());
        for (const auto& [name, value] : s.settings)
            rig.set (name, value);
        rig.runFor (constant (float (s.fromLevel)), s.settleSeconds);
        const double from = rig.gr();
        rig.runFor (constant (float (s.toLevel)), 10.0 * s.envelopeSeconds + 0.05);
        const double to = rig.gr();

        DynamicsRig again (s.make());
        for (const auto& [name, value] : s.settings)
            again.set (name, value);
        const auto trace = step (again, constant (float (s.fromLevel)), s.settleSeconds, constant (float (s.toLevel)),
            5.0 * s.envelopeSeconds + 0.05);

        const double expected = cascadeSamplesTo63 (s.envelopeSeconds, s.smoothingSeconds, fs);
        EXPECT_NEAR (samplesTo63 (trace, from, to), expected, 0.02 * expected + 1.0);
    }
}

TEST (DynamicsTiming, SslgAutoReleaseStaysFastAfterAShortTransient)
{
    DynamicsRig rig (std::make_unique<kol::SslgCompressorModule>());
    rig.set ("threshold", -15.0f);
    rig.set ("ratio", 2.0f);
    rig.set ("attack", 0.0f);
    rig.set ("release", 4.0f);
    rig.runFor (constant (fromDb (-30.0)), 1.0);
    rig.runFor (constant (1.0f), 0.02);
    const double from = rig.gr();
    const auto trace = rig.runFor (constant (fromDb (-10.0)), 2.0, 1);
    const double t63 = samplesTo63 (trace, from, 4.5) / fs;
    EXPECT_GT (t63, 0.1);
    EXPECT_LT (t63, 0.3); // against about 1.5 s after a long passage
}

TEST (DynamicsTiming, SslgProgramAttackIsSlowNearThreshold)
{
    // From 2 dB over, the 9000 J's program-dependent attack starts near 27 ms and shortens as
    // the envelope rises; with the fast switch the same step takes 3 ms.
    auto t63 = [] (bool fast)
    {
        DynamicsRig rig (std::make_unique<kol::Ssl9kjDynModule>());
        rig.set ("threshold", -20.0f);
        rig.set ("ratio", 4.0f);
        rig.set ("peak", 1.0f);
        rig.set ("fast", fast ? 1.0f : 0.0f);
        rig.runFor (constant (fromDb (-18.0)), 1.0);
        const double from = rig.gr();
        const auto trace = rig.runFor (constant (fromDb (-8.0)), 0.5, 1);
        return samplesTo63 (trace, from, 0.75 * 12.0);
    };
    const double program = t63 (false);
    EXPECT_GT (program, 3.0 * cascadeSamplesTo63 (0.003, 0.003, fs));
    EXPECT_LT (program, cascadeSamplesTo63 (0.0273, 0.003, fs));
}

TEST (DynamicsTiming, DbxReleasesAt120DbPerSecondDownToTheDetectorLevel)
{
    DynamicsRig rig (std::make_unique<kol::Dbx160Module>());
    rig.set ("ratio", 4.0f); // slope 0.75; threshold -18 dBFS
    const auto trace
        = step (rig, constant (float (fromDb (2.0) / 1.2)), 2.0, constant (float (fromDb (-8.0) / 1.2)), 1.0);
    // Between 20 and 60 ms the RMS detector is still above the falling envelope, which then
    // drops linearly: 120 dB/s × 40 ms × 0.75.
    const double drop = trace[size_t (0.020 * fs)] - trace[size_t (0.060 * fs)];
    EXPECT_NEAR (drop, 120.0 * 0.040 * 0.75, 0.05);
    EXPECT_NEAR (trace.back(), 7.5, 0.01);
}

TEST (DynamicsTiming, FairchildReleasePositionsAndProgramMemories)
{
    struct Case
    {
        int position; // index
        double loudSeconds; // how long the memories fill before the release
        double tau; // expected release time constant
        double tolerance; // relative
    };
    const Case cases[] = {
        { 0, 3.0, 0.3, 0.03 }, { 1, 3.0, 0.8, 0.03 }, { 2, 3.0, 2.0, 0.03 }, { 3, 3.0, 5.0, 0.03 },
        { 4, 20.0, 10.0, 0.03 }, // position 5 after a long passage
        { 5, 40.0, 25.0, 0.03 }, // position 6 with both memories full
        { 4, 0.05, 2.0, 0.12 }, // position 5 after a short burst: near its fast end
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        SCOPED_TRACE (c.loudSeconds);
        DynamicsRig rig (std::make_unique<kol::Fairchild670CompModule>());
        rig.set ("acThresholdDb", -20.0f);
        rig.set ("timeConstant", float (c.position));
        const auto trace = step (rig, constant (1.0f), c.loudSeconds, silence(), 0.2 * c.tau + 0.1);
        const double k = 18.999996, knee = 4.0;
        const double tau = releaseTimeConstant (
            unsmoothed (trace, 0.002), [=] (double gr) { return -20.0 + overFromReduction (gr, k, knee); });
        EXPECT_NEAR (tau, c.tau, c.tolerance * c.tau);
    }
}

TEST (DynamicsTiming, La2aReleaseFollowsTheOpticalMemory)
{
    auto release = [] (double loudSeconds)
    {
        DynamicsRig rig (std::make_unique<kol::La2aOptoCompModule>());
        rig.set ("peakReduction", 100.0f); // threshold -30 dBFS
        rig.runFor (silence(), 0.1);
        const auto trace = step (rig, constant (1.0f), loudSeconds, silence(), 2.0);
        const double k = 0.65f / (1.0f - 0.65f);
        return releaseTimeConstant (
            unsmoothed (trace, 0.002), [=] (double gr) { return -30.0 + overFromReduction (gr, k, 1.2); });
    };
    EXPECT_NEAR (release (10.0), 5.0, 0.15); // full memory: 5 s
    const double afterBurst = release (0.1);
    EXPECT_GT (afterBurst, 0.06);
    EXPECT_LT (afterBurst, 0.2); // near the 60 ms fast release
}

TEST (DynamicsTiming, AltecEnvelopeDecaysLinearlyWithItsRelease)
{
    // Threshold 0 (-24 dBFS, factor 1), volume +15 dB: well over the knee the reduction is the
    // envelope in dB, which decays at 20·log10(e) / release dB per second.
    for (const double releaseS : { 0.3, 1.3 })
    {
        DynamicsRig rig (std::make_unique<kol::Altec436cModule>());
        rig.set ("threshold", 0.0f);
        rig.set ("volume", 10.0f);
        rig.set ("release", float (releaseS));
        const auto trace = step (rig, alternating (1.0f), 6.0, silence(), 1.0);
        const double t1 = 0.05, t2 = 0.05 + 0.5 * releaseS;
        const double slope = (trace[size_t (t1 * fs)] - trace[size_t (t2 * fs)]) / (t2 - t1);
        EXPECT_NEAR (slope, 8.6858896 / releaseS, 0.02 * 8.6858896 / releaseS) << releaseS;
    }
}

TEST (DynamicsTiming, NeveAutomaticRecoveryLengthensAfterLongPassages)
{
    // The A1 recovery of the 2254 slides from 0.15 s towards 2.0 s as its memory fills: after a
    // long loud passage the reduction takes longer to halve than with the fixed 1500 ms
    // recovery, after a short burst less than with the fixed 400 ms.
    auto halfTime = [] (float recovery, double loudSeconds)
    {
        DynamicsRig rig (std::make_unique<kol::Neve2254CompModule>());
        rig.set ("compThresholdDb", -20.0f);
        rig.set ("compRatio", 0.0f);
        rig.set ("compRecoveryMs", recovery);
        rig.runFor (silence(), 0.1);
        rig.runFor (constant (fromDb (10.0)), loudSeconds);
        const double from = rig.gr();
        const auto trace = rig.runFor (silence(), 3.0, 16);
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i] < 0.5 * from)
                return double (i) * 16.0 / fs;
        return 1.0e9;
    };
    EXPECT_GT (halfTime (4.0f, 5.0), 1.1 * halfTime (3.0f, 5.0));
    EXPECT_LT (halfTime (4.0f, 0.03), halfTime (1.0f, 0.03));
}

TEST (DynamicsTiming, TimeConstantsHoldAtOtherSampleRates)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        DynamicsRig sslg (std::make_unique<kol::SslgCompressorModule>(), rate);
        sslg.set ("threshold", -15.0f);
        sslg.set ("ratio", 2.0f);
        sslg.set ("attack", 0.0f);
        sslg.set ("release", 1.0f);
        sslg.runFor (constant (1.0f), 1.0);
        const double from = sslg.gr();
        const auto trace = sslg.runFor (constant (float (fromDb (-10.0))), 2.0, 1);
        const double expected = cascadeSamplesTo63 (0.3, 0.003, rate);
        EXPECT_NEAR (samplesTo63 (trace, from, 4.5), expected, 0.02 * expected);

        DynamicsRig fairchild (std::make_unique<kol::Fairchild670CompModule>(), rate);
        fairchild.set ("acThresholdDb", -20.0f);
        fairchild.set ("timeConstant", 2.0f);
        fairchild.runFor (constant (1.0f), 3.0);
        const auto release = fairchild.runFor (silence(), 0.5, 1);
        const double tau = releaseTimeConstant (
            unsmoothed (release, 0.002, rate),
            [] (double gr) { return -20.0 + overFromReduction (gr, 18.999996, 4.0); }, rate);
        EXPECT_NEAR (tau, 2.0, 0.06);
    }
}
