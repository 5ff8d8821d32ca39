// The meter helpers of the kit: a needle's rise and fall per tick, what counts as a move, bad
// readings, and the VU scale law the needles and marks share.

#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/VuScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The fields are the rise fraction, the fall fraction, the threshold and whether the distance
// (true) or the step (false) is measured against it.
constexpr NeedleBallistics::Law chasing { 0.42f, 0.12f, 0.004f, true };
constexpr NeedleBallistics::Law stepping { 0.35f, 0.10f, 0.001f, false };

// Each call covers a fixed fraction of what is left, chosen by direction. The last step goes from
// 0.9 towards 1.9, a distance of 1, and so adds exactly 0.35.
TEST (NeedleBallistics, RisesAndFallsByItsOwnFractionOfTheDistance)
{
    NeedleBallistics needle (chasing, 0.0f);
    needle.follow (10.0f);
    EXPECT_FLOAT_EQ (needle.shown(), 4.2f);
    needle.follow (0.0f);
    EXPECT_FLOAT_EQ (needle.shown(), 4.2f * 0.88f);

    NeedleBallistics level (stepping, 1.0f);
    level.follow (0.0f);
    EXPECT_FLOAT_EQ (level.shown(), 0.9f);
    level.follow (1.9f);
    EXPECT_FLOAT_EQ (level.shown(), 0.9f + 0.35f);
}

// A chasing needle keeps going until it is close to the reading; a stepping one stops as soon as
// its next step would be too small, which happens further away on a fall.
TEST (NeedleBallistics, AMoveIsAStepPastTheThresholdOrAChasedDistancePastIt)
{
    struct Case
    {
        NeedleBallistics::Law law;
        float shown, reading;
        bool moves;
    };
    const Case cases[] = {
        { chasing, 0.0f, 0.0041f, true }, // the step (0.0017) is small, the distance is not
        { chasing, 0.0f, 0.0039f, false },
        { chasing, 5.0f, 5.0f, false },
        { stepping, 0.0f, 0.0029f, true }, // rising: 0.35 · 0.0029 > 0.001
        { stepping, 0.0f, 0.0028f, false },
        { stepping, 0.5f, 0.491f, false }, // falling: 0.1 · 0.009 stays under the threshold
        { stepping, 0.5f, 0.489f, true },
    };
    for (const auto& c : cases)
    {
        // Asking and moving are separate calls: moves() only answers, and follow() changes the
        // shown value.
        NeedleBallistics needle (c.law, c.shown);
        EXPECT_EQ (needle.moves (c.reading), c.moves) << "shown " << c.shown << ", reading " << c.reading;
        EXPECT_FLOAT_EQ (needle.shown(), c.shown) << "asking moves nothing";
    }
}

TEST (NeedleBallistics, ANeedleOnASteadyReadingStopsMovingWithinTheThreshold)
{
    NeedleBallistics needle ({ 0.25f, 0.25f, 0.01f, true }, -20.0f);
    int ticks = 0;
    // The limit of 1000 keeps a needle that does not settle from hanging the test.
    while (needle.moves (0.0f) && ticks < 1000)
    {
        needle.follow (0.0f);
        ++ticks;
    }
    EXPECT_LE (std::abs (needle.shown()), 0.01f);
    // Solves 20 · 0.75^n ≤ 0.01 for n, which gives 26.4 and so 27 ticks.
    EXPECT_EQ (ticks, int (std::ceil (std::log (0.01 / 20.0) / std::log (0.75)))) << "a quarter of the rest per tick";
}

// A stored infinity would stay for good, since no fraction of it brings the needle back, and
// infinity minus infinity is NaN. The needle must therefore stay finite and be able to return.
TEST (NeedleBallistics, ANumberlessReadingIsIgnoredAndAnInfiniteOneNeverSticksTheNeedle)
{
    NeedleBallistics needle (chasing, 3.0f);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (needle.moves (nan));
    needle.follow (nan);
    EXPECT_FLOAT_EQ (needle.shown(), 3.0f);

    const auto inf = std::numeric_limits<float>::infinity();
    for (const auto bad : { inf, -inf })
    {
        NeedleBallistics n (chasing, 0.0f);
        EXPECT_TRUE (n.moves (bad));
        n.follow (bad);
        EXPECT_TRUE (std::isfinite (n.shown()));
        // The slower way back is the fall, which keeps 0.88 of the distance per tick. After 400
        // ticks a factor of about 6e-23 remains, so even a very large finite excursion is gone.
        for (int i = 0; i < 400; ++i)
            n.follow (2.0f);
        EXPECT_NEAR (n.shown(), 2.0f, 0.01f) << "back on the reading after the bad block";
    }
}

TEST (VuScale, NeedleAnglesFollowTheLinearLaw)
{
    // The fields are the sweep and the start angle in degrees, so this scale runs from -34 to +34.
    constexpr VuScale la2a { 68.0f, -34.0f };
    constexpr VuScale api312 { 84.0f, -39.0f };
    struct Case
    {
        VuScale scale;
        float db, degrees;
    };
    // The angle is start + sweep · 10^((dB - 3) / 20), so +3 dB is the full sweep. For 0 dB on the
    // first scale that is -34 + 68 · 0.708 = 14.14 degrees.
    const Case cases[] = {
        { la2a, -20.0f, -29.19f },
        { la2a, -3.0f, 0.08f },
        { la2a, 0.0f, 14.14f },
        { la2a, 3.0f, 34.0f },
        { api312, -20.0f, -33.05f },
        { api312, 0.0f, 20.47f },
        { api312, 3.0f, 45.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (juce::radiansToDegrees (c.scale.angleForDb (c.db)), c.degrees, 0.01f) << c.db << " dB";

    // Linear zero lies below the -20 dB mark, which sits at -33.05 degrees on this scale.
    EXPECT_NEAR (juce::radiansToDegrees (api312.angleForLinear (0.0f)), -39.0f, 1e-4f)
        << "a silent needle rests at the start";
    EXPECT_FLOAT_EQ (api312.angleForLinear (1.0f), api312.angleForDb (0.0f)) << "100 % is 0 VU";
}

TEST (VuScale, ArcsAndTicksLieOnTheLaw)
{
    constexpr VuScale scale { 68.0f, -34.0f };
    const juce::Point<float> pivot (100.0f, 300.0f);
    const auto arc = scale.arc (pivot, 200.0f, -20.0f, 0.0f, 40);

    int corners = 0;
    juce::Point<float> first, last;
    // Each element of the path, the opening move and the lines after it, carries its end point in
    // x1 and y1, so the loop visits every corner in order.
    for (juce::Path::Iterator it (arc); it.next();)
    {
        last = { it.x1, it.y1 };
        if (corners++ == 0)
            first = last;
    }
    // 40 segments need 41 corners, the first and last of which must fall on the -20 dB and 0 dB
    // points.
    EXPECT_EQ (corners, 41);
    EXPECT_LT (first.getDistanceFrom (scale.pointAt (pivot, -20.0f, 200.0f)), 1e-3f);
    EXPECT_LT (last.getDistanceFrom (scale.pointAt (pivot, 0.0f, 200.0f)), 1e-3f);

    // A tick lies along the radius, so its two ends are checked by their distance from the pivot.
    const auto tick = scale.tick (pivot, 0.0f, 190.0f, 210.0f);
    EXPECT_NEAR (tick.getStart().getDistanceFrom (pivot), 190.0f, 1e-3f);
    EXPECT_NEAR (tick.getEnd().getDistanceFrom (pivot), 210.0f, 1e-3f);
    EXPECT_GT (tick.getEnd().x, pivot.x) << "0 dB leans right of the pivot";
}

} // namespace
