// NeedleBallistics: rise and fall factors, the resting threshold and readings that are not
// finite numbers.

#include "panels/kit/NeedleBallistics.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr NeedleBallistics meter { 0.42f, 0.12f };
} // namespace

TEST (NeedleBallistics, RisesQuicklyAndFallsSlowly)
{
    float shown = 0.0f;
    for (const auto expected : { 4.2f, 6.636f, 8.04888f })
    {
        EXPECT_TRUE (meter.tick (shown, 10.0f, 0.004f));
        EXPECT_NEAR (shown, expected, 1.0e-4f);
    }

    shown = 10.0f;
    EXPECT_TRUE (meter.tick (shown, 0.0f, 0.004f));
    EXPECT_NEAR (shown, 8.8f, 1.0e-5f);
    EXPECT_TRUE (meter.tick (shown, 0.0f, 0.004f));
    EXPECT_NEAR (shown, 7.744f, 1.0e-4f);

    // On a 0 … 1 position scale: a jump to full scale, a drop from it.
    float position = 0.0f;
    meter.tick (position, 1.0f, 0.002f);
    EXPECT_NEAR (position, 0.42f, 1.0e-6f);
    position = 1.0f;
    meter.tick (position, 0.0f, 0.002f);
    EXPECT_NEAR (position, 0.88f, 1.0e-6f);
}

TEST (NeedleBallistics, RestsWithinTheThresholdAndSettles)
{
    struct Case
    {
        float shown, reading;
        bool moves;
    };
    for (const auto& c : { Case { 5.0f, 5.0039f, false }, Case { 5.0f, 4.9961f, false }, Case { 5.0f, 5.0041f, true },
             Case { 5.0f, 4.9959f, true }, Case { 0.0f, 0.0f, false } })
    {
        float shown = c.shown;
        EXPECT_EQ (meter.tick (shown, c.reading, 0.004f), c.moves) << c.shown << " toward " << c.reading;
        if (!c.moves)
        {
            EXPECT_EQ (shown, c.shown);
        }
    }

    // A steady reading is reached and then costs nothing.
    float shown = 0.0f;
    int ticks = 0;
    while (meter.tick (shown, 10.0f, 0.004f))
        ASSERT_LT (++ticks, 100);
    EXPECT_NEAR (shown, 10.0f, 0.004f);
    EXPECT_FALSE (meter.tick (shown, 10.0f, 0.004f));
}

TEST (NeedleBallistics, ReadingsThatAreNotFiniteAreIgnored)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity() })
    {
        float shown = 3.0f;
        EXPECT_FALSE (meter.tick (shown, bad, 0.004f));
        EXPECT_EQ (shown, 3.0f);
        EXPECT_EQ (meter.next (3.0f, bad), 3.0f);
        // The needle follows again as soon as the reading is a number.
        EXPECT_TRUE (meter.tick (shown, 13.0f, 0.004f));
        EXPECT_NEAR (shown, 7.2f, 1.0e-5f);
    }
}
