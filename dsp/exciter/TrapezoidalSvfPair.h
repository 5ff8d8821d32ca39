#pragma once

#include "dsp/exciter/TrapezoidalSvf.h"
#include "dsp/primitives/BiquadPair.h"

namespace kol
{

/** Two trapezoidal state-variable filters, one per lane: the responses of TrapezoidalSvf, with
    its memory updates (ic1 = 2·band − ic1, ic2 = 2·low − ic2) folded into their coefficients
    once per run, so a step is shorter and its chain from one sample's memories to the next
    sample's is shorter. The results agree with TrapezoidalSvf to double rounding. Loaded from
    two filters at the start of a run and stored back at its end. */
struct TrapezoidalSvfPair
{
    __m128d ic1, ic2;
    __m128d a1; ///< a1: the high-pass output's share of x − ic2
    __m128d bandToHigh; ///< k·a1 + a2: the high-pass output's share of ic1
    __m128d keep1; ///< 2·a1 − 1: ic1's share of the next ic1
    __m128d twiceA2; ///< 2·a2: the share of x − ic2 in the next ic1, and of ic1 in the next ic2
    __m128d twiceA3; ///< 2·a3: the share of x − ic2 in the next ic2, and of x in it
    __m128d keep2; ///< 1 − 2·a3: ic2's share of the next ic2

    /** Takes the coefficients and memories of both filters. */
    TrapezoidalSvfPair (const TrapezoidalSvf& l, const TrapezoidalSvf& r) noexcept
        : ic1 (lanes::pairOf (l.ic1, r.ic1))
        , ic2 (lanes::pairOf (l.ic2, r.ic2))
        , a1 (lanes::pairOf (l.a1, r.a1))
        , bandToHigh (lanes::pairOf (l.k * l.a1 + l.a2, r.k * r.a1 + r.a2))
        , keep1 (lanes::pairOf (2.0 * l.a1 - 1.0, 2.0 * r.a1 - 1.0))
        , twiceA2 (lanes::pairOf (2.0 * l.a2, 2.0 * r.a2))
        , twiceA3 (lanes::pairOf (2.0 * l.a3, 2.0 * r.a3))
        , keep2 (lanes::pairOf (1.0 - 2.0 * l.a3, 1.0 - 2.0 * r.a3))
    {
    }

    /** One step, low-pass output: (ic2 + next ic2) / 2. Each memory reaches the other's next
        value through one product and one sum. */
    __m128d lowPass (__m128d x) noexcept
    {
        const __m128d nextIc1 = _mm_add_pd (_mm_mul_pd (keep1, ic1), _mm_mul_pd (twiceA2, _mm_sub_pd (x, ic2)));
        const __m128d nextIc2
            = _mm_add_pd (_mm_mul_pd (keep2, ic2), _mm_add_pd (_mm_mul_pd (twiceA3, x), _mm_mul_pd (twiceA2, ic1)));
        const __m128d low = _mm_mul_pd (_mm_set1_pd (0.5), _mm_add_pd (ic2, nextIc2));
        ic1 = nextIc1;
        ic2 = nextIc2;
        return low;
    }

    /** One step, high-pass output: x − k·band − low, which is a1·(x − ic2) − (k·a1 + a2)·ic1. */
    __m128d highPass (__m128d x) noexcept
    {
        const __m128d u = _mm_sub_pd (x, ic2);
        const __m128d high = _mm_sub_pd (_mm_mul_pd (a1, u), _mm_mul_pd (bandToHigh, ic1));
        const __m128d nextIc2 = _mm_add_pd (_mm_add_pd (ic2, _mm_mul_pd (twiceA2, ic1)), _mm_mul_pd (twiceA3, u));
        ic1 = _mm_add_pd (_mm_mul_pd (keep1, ic1), _mm_mul_pd (twiceA2, u));
        ic2 = nextIc2;
        return high;
    }

    /** Hands one lane's memories (0 low, 1 high) back to its filter. */
    void store (TrapezoidalSvf& filter, int lane) const noexcept
    {
        filter.ic1 = lanes::get (ic1, lane);
        filter.ic2 = lanes::get (ic2, lane);
    }
};

} // namespace kol
