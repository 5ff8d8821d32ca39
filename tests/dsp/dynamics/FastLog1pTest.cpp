// The linear gain smoothing converts back to dB through its own log1p; it must agree with the
// library's to far below float rounding over every value it can see, and keep the special
// cases.

#include "dsp/dynamics/FastLog1p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
double relativeError (double value, double reference)
{
    return reference == 0.0 ? std::abs (value) : std::abs (value - reference) / std::abs (reference);
}
} // namespace

TEST (DynamicsFastLog1p, MatchesTheLibraryOverItsWholeRange)
{
    for (double x = 1.0e-300; x < 1.0e300; x *= 1.0001)
        ASSERT_LT (relativeError (kol::dynamics::fastLog1p (x), std::log1p (x)), 1.0e-11) << x;
    for (double x = -0.999; x < 100.0; x += 1.0e-5)
        ASSERT_LT (relativeError (kol::dynamics::fastLog1p (x), std::log1p (x)), 1.0e-11) << x;

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ (kol::dynamics::fastLog1p (0.0), 0.0);
    EXPECT_EQ (kol::dynamics::fastLog1p (-1.0), -inf);
    EXPECT_EQ (kol::dynamics::fastLog1p (inf), inf);
    EXPECT_TRUE (std::isnan (kol::dynamics::fastLog1p (-2.0)));
    EXPECT_TRUE (std::isnan (kol::dynamics::fastLog1p (std::numeric_limits<double>::quiet_NaN())));
}

TEST (DynamicsFastLog1p, CubicSeriesHoldsOverItsRange)
{
    // The linear smoothing sums these steps over a chunk; each must stay within float rounding
    // of its own size.
    const double limit = 1.0 / 128.0;
    for (double x = -limit; x <= limit; x += limit * 1.0e-5)
        ASSERT_LT (relativeError (kol::dynamics::detail::log1pCubic (x), std::log1p (x)), 1.3e-7) << x;
    for (double x = -1.0e-3; x <= 1.0e-3; x += 1.0e-8)
        ASSERT_LT (relativeError (kol::dynamics::detail::log1pCubic (x), std::log1p (x)), 3.0e-10) << x;
    EXPECT_EQ (kol::dynamics::detail::log1pCubic (0.0), 0.0);
}

TEST (DynamicsFastLog1p, LogMatchesTheLibraryForEveryPositiveValue)
{
    // The detectors' levels run through it, from the 1e-9 offset of silence to far beyond full
    // scale; subnormals and the special values go to the library.
    for (double u = 1.0e-300; u < 1.0e300; u *= 1.0007)
        ASSERT_LT (relativeError (kol::dynamics::fastLog (u), std::log (u)), 1.0e-11) << u;
    for (double u = 0.5; u < 2.0; u += 1.0e-6)
        ASSERT_LT (std::abs (kol::dynamics::fastLog (u) - std::log (u)), 1.0e-13) << u;

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ (kol::dynamics::fastLog (1.0), 0.0);
    EXPECT_EQ (kol::dynamics::fastLog (0.0), -inf);
    EXPECT_EQ (kol::dynamics::fastLog (inf), inf);
    EXPECT_EQ (kol::dynamics::fastLog (4.9e-324), std::log (4.9e-324));
    EXPECT_TRUE (std::isnan (kol::dynamics::fastLog (-1.0)));
    EXPECT_TRUE (std::isnan (kol::dynamics::fastLog (std::numeric_limits<double>::quiet_NaN())));
}

TEST (DynamicsFastLog1p, DecibelsMatchTheLibraryOverEveryLevel)
{
    // From the level rule's 1e-9 offset (-180 dB) to far beyond full scale, within a small
    // fraction of a float level's rounding.
    for (double u = 1.0e-10; u < 1.0e30; u *= 1.00003)
        ASSERT_LT (std::abs (kol::dynamics::fastDecibels (u) - 20.0 * std::log10 (u)), 1.0e-8) << u;

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ (kol::dynamics::fastDecibels (1.0), 0.0);
    EXPECT_EQ (kol::dynamics::fastDecibels (0.0), -inf);
    EXPECT_EQ (kol::dynamics::fastDecibels (inf), inf);
    EXPECT_TRUE (std::isnan (kol::dynamics::fastDecibels (std::numeric_limits<double>::quiet_NaN())));
}
