// The feedback loops follow their gain by e^t of the per-sample step; the series must hold far
// below float rounding wherever a loop takes it, since its error builds up over a chunk.

#include "dsp/dynamics/SmallExponential.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (DynamicsSmallExponential, MatchesTheLibraryWhereverTheLoopsTakeIt)
{
    const double limit = kol::dynamics::expSmallLimit;
    for (double t = -limit; t <= limit; t += limit * 1.0e-5)
        ASSERT_LT (std::abs (kol::dynamics::expSmall (t) / std::exp (t) - 1.0), 3.0e-11) << t;
    EXPECT_EQ (kol::dynamics::expSmall (0.0), 1.0);

    const double cubicLimit = kol::dynamics::expCubicLimit;
    for (double t = -cubicLimit; t <= cubicLimit; t += cubicLimit * 1.0e-5)
        ASSERT_LT (std::abs (kol::dynamics::expCubic (t) / std::exp (t) - 1.0), 5.0e-10) << t;
    EXPECT_EQ (kol::dynamics::expCubic (0.0), 1.0);
}
