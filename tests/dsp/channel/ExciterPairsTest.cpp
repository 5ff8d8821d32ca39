// The exciter's two-lane arithmetic: the pair tanh against the library over the whole line,
// the pair filters against the one-channel filters they stand for, and the module's channels
// run side by side: independent of each other, mono like either of them, NaN bursts forgotten.

#include "ChannelRig.h"

#include "dsp/exciter/Aphex204ExciterModule.h"
#include "dsp/exciter/TrapezoidalSvfPair.h"
#include "dsp/primitives/BiquadPair.h"
#include "dsp/primitives/FastTanhPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace kol::test;

namespace
{
constexpr double fs = 48000.0;

/** |a − b| relative to the larger of |b| and a floor that stands for the signal's scale. */
double relativeError (double a, double b, double floor)
{
    return std::abs (a - b) / std::max (std::abs (b), floor);
}
} // namespace

TEST (FastTanhPair, MatchesTheLibraryFarInsideFloatRounding)
{
    // Dense over the range where tanh is not yet 1 in double, plus tiny and huge arguments,
    // different in each lane. Float rounding is 6e-8 relative: 5e-14 leaves the rounded value
    // the library's nearly everywhere.
    double worst = 0.0;
    std::vector<double> xs;
    for (double x = -25.0; x <= 25.0; x += 0.000377)
        xs.push_back (x);
    for (double x = 1.0e-300; x < 1.0; x *= 3.7)
        xs.push_back (x), xs.push_back (-x);
    for (double x : { 0.0, 0.34657359, 0.5, 1.0e3, -1.0e300, std::numeric_limits<double>::max() })
        xs.push_back (x);

    for (size_t i = 0; i < xs.size(); ++i)
    {
        const double l = xs[i], r = -0.5 * xs[xs.size() - 1 - i];
        const __m128d t = kol::fastTanhPair (kol::lanes::pairOf (l, r));
        worst = std::max ({ worst, relativeError (kol::lanes::low (t), std::tanh (l), 0.0),
            relativeError (kol::lanes::high (t), std::tanh (r), 0.0) });
    }
    EXPECT_LT (worst, 5.0e-14);

    const double inf = std::numeric_limits<double>::infinity();
    const __m128d ends = kol::fastTanhPair (kol::lanes::pairOf (inf, -inf));
    EXPECT_EQ (kol::lanes::low (ends), 1.0);
    EXPECT_EQ (kol::lanes::high (ends), -1.0);
    EXPECT_TRUE (std::isnan (kol::lanes::low (kol::fastTanhPair (kol::lanes::pairOf (std::nan (""), 0.0)))));
    EXPECT_EQ (kol::lanes::high (kol::fastTanhPair (kol::lanes::pairOf (0.0, -0.0))), 0.0);
}

TEST (ExciterPairs, FiltersFollowTheirOneChannelFormsToDoubleRounding)
{
    // Each lane gets its own design, its own memories and its own signal; both must follow the
    // scalar filter fed alike, at the extremes of the exciter's tunes and rates.
    struct Case
    {
        double tuneL, tuneR, rate;
    };
    for (const auto c : { Case { 800.0, 6000.0, 4.0 * fs }, Case { 50.0, 190.0, fs }, Case { 3500.0, 30.0, 22050.0 } })
    {
        kol::TrapezoidalSvf lowL, lowR, highL, highR;
        lowL.design (c.tuneL, c.rate);
        lowR.design (c.tuneR, c.rate);
        highL = lowL;
        highR = lowR;
        kol::Biquad peakL, peakR;
        peakL.peaking (c.rate, 0.72 * c.tuneL, 3.5, 9.0);
        peakR.peaking (c.rate, 0.72 * c.tuneR, 3.5, 9.0);

        kol::TrapezoidalSvfPair lowPair (lowL, lowR), highPair (highL, highR);
        kol::BiquadPair peakPair (peakL, peakR);
        const auto left = signal::noise (4000, 0.9f, 11u), right = signal::noise (4000, 0.3f, 12u);
        double worstFilter = 0.0, worstPeak = 0.0;
        for (size_t i = 0; i < left.size(); ++i)
        {
            const __m128d x = kol::lanes::load (left[i], right[i]);
            const __m128d low = lowPair.lowPass (x), high = highPair.highPass (x), peak = peakPair.process (x);
            worstFilter = std::max ({ worstFilter, relativeError (kol::lanes::low (low), lowL.lowPass (left[i]), 1.0),
                relativeError (kol::lanes::high (low), lowR.lowPass (right[i]), 1.0),
                relativeError (kol::lanes::low (high), highL.highPass (left[i]), 1.0),
                relativeError (kol::lanes::high (high), highR.highPass (right[i]), 1.0) });
            worstPeak = std::max (
                { worstPeak, relativeError (kol::lanes::low (peak), (double)peakL.process (left[i]), 1.0e-7),
                    relativeError (kol::lanes::high (peak), (double)peakR.process (right[i]), 1.0e-7) });
        }
        EXPECT_LT (worstFilter, 1.0e-12) << c.tuneL << " Hz at " << c.rate;
        // The scalar biquad rounds its output to float; the pair leaves the rounding to its caller.
        EXPECT_LT (worstPeak, 1.0e-7) << c.tuneL << " Hz at " << c.rate;

        kol::TrapezoidalSvf storedL, storedR;
        lowPair.store (storedL, 0);
        lowPair.store (storedR, 1);
        EXPECT_NEAR (storedL.ic1, lowL.ic1, 1.0e-12);
        EXPECT_NEAR (storedR.ic2, lowR.ic2, 1.0e-12);
    }
}

namespace
{
/** An exciter with both paths and the big-bottom drive engaged. */
ChannelRig engagedExciter()
{
    ChannelRig rig (std::make_unique<kol::Aphex204ExciterModule>(), "exciter.aphex204");
    rig.set ("bypass", 0.0f).set ("mix", 60.0f).set ("harmonics", 40.0f).set ("tuneHz", 1500.0f);
    rig.set ("bbMix", 80.0f).set ("bbDrive", 70.0f).set ("bbTuneHz", 90.0f).prepare (fs, 256);
    return rig;
}

juce::AudioBuffer<float> mono (const std::vector<float>& x)
{
    juce::AudioBuffer<float> b (1, (int)x.size());
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, x[(size_t)i]);
    return b;
}

bool channelsMatch (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (channelA, i) != b.getSample (channelB, i))
            return false;
    return true;
}
} // namespace

TEST (ExciterPairs, ChannelsStayIndependentAndMonoRunsLikeEither)
{
    const auto music = signal::noise (6000, 0.8f, 21u);
    const auto a = engagedExciter().run (stereo (music, signal::noise (6000, 0.8f, 22u)), 256);
    const auto b = engagedExciter().run (stereo (music, signal::noise (6000, 0.1f, 23u)), 256);
    const auto swapped = engagedExciter().run (stereo (signal::noise (6000, 0.1f, 23u), music), 256);
    EXPECT_TRUE (channelsMatch (a, 0, b, 0)) << "the right channel leaked into the left";
    EXPECT_TRUE (channelsMatch (a, 0, swapped, 1)) << "the left channel leaked into the right";

    // A mono buffer gets exactly what the left channel of a stereo one gets.
    auto rig = engagedExciter();
    const auto alone = rig.run (mono (music), 256);
    EXPECT_TRUE (channelsMatch (alone, 0, a, 0));
    EXPECT_GT (peakAbs (alone), 0.0f);
}

TEST (ExciterPairs, ANonFiniteBurstLeavesWhatSilenceWouldHaveLeft)
{
    // Non-finite input becomes silence before anything else sees it, so a burst of NaN and
    // infinity in one channel gives, bit for bit, what zeros there would have given.
    auto left = signal::noise (6000, 0.7f, 31u), right = signal::noise (6000, 0.7f, 32u);
    auto silenced = stereo (left, right);
    auto burst = stereo (left, right);
    for (int i = 1000; i < 1300; ++i)
    {
        silenced.setSample (i % 2, i, 0.0f);
        burst.setSample (
            i % 2, i, i % 3 == 0 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN());
    }
    const auto expected = engagedExciter().run (silenced, 256);
    const auto got = engagedExciter().run (burst, 256);
    EXPECT_TRUE (bitIdentical (got, expected));
    EXPECT_TRUE (std::isfinite (peakAbs (got)));
}
