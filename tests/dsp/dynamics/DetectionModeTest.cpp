// Linked against per-channel detection, and where each model puts its threshold.

#include "DynamicsRig.h"

#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace kol::test;

double fromDb (double d)
{
    return std::pow (10.0, d / 20.0);
}
double db (double x)
{
    return 20.0 * std::log10 (std::abs (x));
}

/** Loud left (0 dBFS), quiet right (-30 dBFS), as DC. */
Generator loudLeft()
{
    return [] (int channel, long) { return channel == 0 ? 1.0f : float (fromDb (-30.0)); };
}

/** The output level of each channel (dB) after settling on a generator. */
struct Levels
{
    double left, right;
};

Levels settle (DynamicsRig& rig, const Generator& g, bool dualMono, double seconds = 1.0)
{
    rig.runFor (g, seconds, 512, dualMono);
    return { db (rig.lastOutput (0)), db (rig.lastOutput (1)) };
}

std::unique_ptr<DynamicsRig> sslg (float link)
{
    auto rig = std::make_unique<DynamicsRig> (std::make_unique<kol::SslgCompressorModule>());
    rig->set ("threshold", -15.0f);
    rig->set ("ratio", 1.0f); // 4:1
    rig->set ("attack", 0.0f);
    rig->set ("release", 0.0f);
    rig->set ("stereoLink", link);
    return rig;
}
} // namespace

TEST (DynamicsDetection, SslgDualMonoKeepsTheChannelsIndependent)
{
    // The loud channel is reduced by its own hard-knee curve; the quiet one, far under
    // threshold, is left alone, whichever side is loud.
    const double r = 0.75 * 15.0;
    const double loudOut = -r - db (1.0 + 0.0018 * r * fromDb (-r));
    for (int loud : { 0, 1 })
    {
        auto rig = sslg (100.0f);
        const Generator g = [loud] (int channel, long) { return channel == loud ? 1.0f : float (fromDb (-30.0)); };
        const auto out = settle (*rig, g, true);
        EXPECT_NEAR (loud == 0 ? out.left : out.right, loudOut, 0.01) << loud;
        EXPECT_NEAR (loud == 0 ? out.right : out.left, -30.0, 0.001) << loud;
        EXPECT_NEAR (rig->gr(), loud == 0 ? r : 0.0, 0.01) << "the first channel's reduction";
    }
}

TEST (DynamicsDetection, SslgPerChannelModeIsSymmetrical)
{
    // Swapping the channels of the input swaps the output exactly, sample by sample: neither
    // channel's envelope is tied to the shared one.
    for (float link : { 100.0f, 60.0f, 0.0f })
    {
        auto straight = sslg (link);
        auto swapped = sslg (link);
        const auto noiseA = signal::noise (48000, 1.0f, 1), noiseB = signal::noise (48000, 0.1f, 2);
        Generator a = [&] (int c, long i) { return c == 0 ? noiseA[size_t (i)] : noiseB[size_t (i)]; };
        Generator b = [&] (int c, long i) { return c == 0 ? noiseB[size_t (i)] : noiseA[size_t (i)]; };
        for (int block = 0; block < 90; ++block)
        {
            straight->run (a, 512, 512, true);
            swapped->run (b, 512, 512, true);
            ASSERT_EQ (straight->lastOutput (0), swapped->lastOutput (1)) << link << " block " << block;
            ASSERT_EQ (straight->lastOutput (1), swapped->lastOutput (0)) << link << " block " << block;
        }
    }
}

TEST (DynamicsDetection, SslgLinkZeroGivesBothChannelsTheLouderChannelsSoftKneeReduction)
{
    auto rig = sslg (0.0f);
    const auto out = settle (*rig, loudLeft(), false);
    const double r = 0.75 * 15.0; // 15 dB over, past the 3 dB knee
    EXPECT_NEAR (out.left, -r - db (1.0 + 0.0018 * r * fromDb (-r)), 0.01);
    EXPECT_NEAR (out.right, -30.0 - r, 0.01);

    auto nearKnee = sslg (0.0f);
    nearKnee->set ("threshold", 0.0f);
    const auto atThreshold = settle (*nearKnee, loudLeft(), false);
    EXPECT_NEAR (atThreshold.right - -30.0, -0.75 * 9.0 / 12.0, 0.01);
}

TEST (DynamicsDetection, SslgLinkedSensesHalfTheSumSoOppositeChannelsCancel)
{
    auto rig = sslg (100.0f);
    const auto out = settle (
        *rig, [] (int c, long) { return c == 0 ? 1.0f : -1.0f; }, false);
    EXPECT_EQ (rig->gr(), 0.0f);
    EXPECT_NEAR (out.left, 0.0, 1e-6);
    EXPECT_NEAR (out.right, 0.0, 1e-6);

    // A loud left alone: half the sum is 6 dB under the channel.
    const auto loud = settle (*rig, loudLeft(), false);
    const double sensed = db (0.5 * (1.0 + fromDb (-30.0)));
    const double r = 0.75 * (sensed + 15.0);
    EXPECT_NEAR (rig->gr(), r, 0.01);
    EXPECT_NEAR (loud.right, -30.0 - r, 0.01);
}

TEST (DynamicsDetection, Ssl9kjLinkSwitchAndDualMono)
{
    struct Case
    {
        bool link, dualMono, rightFollowsLeft;
    };
    for (const auto& c : { Case { true, false, true }, Case { false, false, false }, Case { true, true, false } })
    {
        DynamicsRig rig (std::make_unique<kol::Ssl9kjDynModule>());
        rig.set ("threshold", -20.0f);
        rig.set ("ratio", 4.0f);
        rig.set ("peak", 1.0f);
        rig.set ("link", c.link ? 1.0f : 0.0f);
        const auto out = settle (rig, loudLeft(), c.dualMono);
        // The automatic makeup (+15 dB) restores a full-scale channel exactly.
        EXPECT_NEAR (out.left, 0.0, 0.01);
        EXPECT_NEAR (out.right, c.rightFollowsLeft ? -30.0 : -30.0 + 15.0, 0.01) << c.link << c.dualMono;
    }
}

TEST (DynamicsDetection, FeedbackDesignsLinkTheirChannels)
{
    // One detector for both: the quiet channel gets exactly the loud channel's reduction.
    const std::function<std::unique_ptr<kol::Module>()> makers[] = {
        [] { return std::make_unique<kol::Neve2254CompModule>(); },
        [] { return std::make_unique<kol::Urei1176CompModule>(); },
    };
    for (const auto& make : makers)
    {
        DynamicsRig linked (make());
        DynamicsRig alone (make());
        linked.runFor (loudLeft(), 2.0, 512, true); // dual mono does not unlink them
        alone.runFor (constant (1.0f), 2.0);
        EXPECT_GT (linked.gr(), 3.0f);
        EXPECT_NEAR (linked.gr(), alone.gr(), 1.0e-3);
    }
}

TEST (DynamicsDetection, NeveCompressorThresholdIsTheControlLess12Db)
{
    // Control -8 puts the threshold at -20 dBFS, not at -32: a DC level just under it is left
    // alone, one over it is reduced.
    for (auto make : { +[]() -> std::unique_ptr<kol::Module> { return std::make_unique<kol::Neve2254CompModule>(); },
             +[]() -> std::unique_ptr<kol::Module> { return std::make_unique<kol::Neve33609CompModule>(); } })
    {
        DynamicsRig under (make()), over (make());
        for (auto* rig : { &under, &over })
        {
            rig->set ("compThresholdDb", -8.0f);
            rig->set ("compRecoveryMs", 0.0f);
        }
        under.runFor (constant (float (fromDb (-20.5))), 1.0);
        over.runFor (constant (float (fromDb (-18.0))), 1.0);
        EXPECT_EQ (under.gr(), 0.0f);
        EXPECT_GT (over.gr(), 0.2f);
    }

    // The 2264A senses through its detector high-pass, so it takes a tone.
    DynamicsRig under (std::make_unique<kol::Neve2264LimiterModule>()),
        over (std::make_unique<kol::Neve2264LimiterModule>());
    for (auto* rig : { &under, &over })
    {
        rig->set ("compThresholdDb", -8.0f);
        rig->set ("compRecoveryMs", 0.0f);
    }
    under.runFor (alternating (float (fromDb (-20.5))), 1.0);
    over.runFor (alternating (float (fromDb (-18.0))), 1.0);
    EXPECT_EQ (under.gr(), 0.0f);
    EXPECT_GT (over.gr(), 0.2f);
}

TEST (DynamicsDetection, NeveBothSectionsOutPassesThroughMakeupAndDcBlocker)
{
    DynamicsRig rig (std::make_unique<kol::Neve2254CompModule>());
    rig.set ("compIn", 0.0f);
    rig.set ("compMakeupDb", 6.0f);
    rig.runFor (alternating (1.0f), 0.5);
    EXPECT_EQ (rig.gr(), 0.0f);
    EXPECT_NEAR (std::abs (rig.lastOutput (0)),
        fromDb (6.0) * 2.0 / (1.0 + std::exp (-2.0 * 3.14159265358979 * 4.0 / 48000.0)), 1e-5);

    // A DC offset is gone at the output.
    rig.runFor (constant (0.5f), 2.0);
    EXPECT_LT (std::abs (rig.lastOutput (0)), 1.0e-4);
}
