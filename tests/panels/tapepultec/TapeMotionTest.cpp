// The tape shuttling between the reels of the tape decks: the winding rate at both speeds, the
// turn-round at either end within the same tick, the reels' speeds from their packs, the fills.

#include "panels/console/TapeMotion.h"

#include <gtest/gtest.h>

namespace
{

// At 15 ips a tick moves the tape by 0.0007, so 1 / 0.0007 = 1428.6 makes tick 1429 the one that
// reaches the end; at 30 ips the step doubles to 0.0014 and tick 715 does.
TEST (TapeMotion, WindsFromEndToEndAndTurnsRoundWithinTheSameTick)
{
    struct Case
    {
        float ips;
        int ticksToEnd;
    };
    for (const auto c : { Case { 15.0f, 1429 }, Case { 30.0f, 715 } })
    {
        TapeMotion tape;
        // Counting from 1 stops one tick short: 1428 × 0.0007 = 0.9996, still below the end.
        for (int i = 1; i < c.ticksToEnd; ++i)
            tape.advance (c.ips);
        EXPECT_LT (tape.tapePosition, 1.0f) << c.ips << " ips";
        EXPECT_EQ (tape.direction, 1);
        tape.advance (c.ips);
        EXPECT_EQ (tape.tapePosition, 1.0f) << "clamped to exactly the end";
        EXPECT_EQ (tape.direction, -1) << "and turned round in the same tick";

        for (int i = 1; i < c.ticksToEnd; ++i)
            tape.advance (c.ips);
        EXPECT_GT (tape.tapePosition, 0.0f);
        tape.advance (c.ips);
        EXPECT_EQ (tape.tapePosition, 0.0f);
        EXPECT_EQ (tape.direction, 1);
    }
}

// Each tick turns a reel by 0.05 at 15 ips, or 0.1 at 30, divided by its pack radius; the sign is
// negative while the tape winds forward.
TEST (TapeMotion, TheReelWithTheSmallerPackTurnsFasterAndBothTurnBackWhenTheTapeDoes)
{
    TapeMotion tape;
    tape.advance (15.0f);
    // Position 0.0007: packs 0.4 + 0.55·0.9993 on the left and 0.4 + 0.55·0.0007 on the right.
    EXPECT_NEAR (tape.reelAngleLeft, -0.05f / (0.4f + 0.55f * 0.9993f), 1.0e-6f);
    EXPECT_NEAR (tape.reelAngleRight, -0.05f / (0.4f + 0.55f * 0.0007f), 1.0e-6f);
    EXPECT_GT (std::abs (tape.reelAngleRight), std::abs (tape.reelAngleLeft)) << "the empty take-up reel turns faster";

    TapeMotion fast;
    fast.advance (30.0f);
    EXPECT_NEAR (fast.tapePosition, 0.0014f, 1.0e-7f);
    EXPECT_NEAR (fast.reelAngleRight, -0.1f / (0.4f + 0.55f * 0.0014f), 1.0e-6f);

    // With the tick above this makes 1430: number 1429 reaches the end and flips the direction,
    // and the last one already winds back.
    for (int i = 0; i < 1429; ++i)
        tape.advance (15.0f);
    ASSERT_EQ (tape.direction, -1);
    const auto left = tape.reelAngleLeft, right = tape.reelAngleRight;
    tape.advance (15.0f);
    EXPECT_GT (tape.reelAngleLeft, left) << "winding back turns the reels the other way";
    EXPECT_GT (tape.reelAngleRight, right);
}

TEST (TapeMotion, FillsFollowThePositionWithinTheirLimits)
{
    TapeMotion tape;
    EXPECT_FLOAT_EQ (tape.leftFill(), 1.0f);
    EXPECT_FLOAT_EQ (tape.rightFill(), 0.0f);
    // Setting the position directly is enough, as the fills are worked out from it when asked for
    // and need no tick.
    tape.tapePosition = 0.5f;
    EXPECT_FLOAT_EQ (tape.leftFill(), 0.5f);
    EXPECT_FLOAT_EQ (tape.rightFill(), 0.45f);
    tape.tapePosition = 1.0f;
    EXPECT_FLOAT_EQ (tape.leftFill(), 0.05f) << "the supply reel keeps a little tape";
    EXPECT_FLOAT_EQ (tape.rightFill(), 0.9f);
}

} // namespace
