#pragma once

#include "dsp/primitives/TanhLanes.h"

#include <emmintrin.h>

namespace kol
{

/** The lane tanh's reduction on one SSE2 register (see lanes::TanhReduction). */
using TanhPairReduction = lanes::TanhReduction<lanes::Double2>;

/** Takes the sign off and splits 2|x| into k ln 2 + r (lanes::beginTanh on a register). */
inline TanhPairReduction beginTanhPair (__m128d x) noexcept
{
    TanhPairReduction t;
    lanes::beginTanh ((lanes::Double2)x, t);
    return t;
}

/** e^r − 1, then tanh from it (lanes::finishTanh on a register). */
inline __m128d finishTanhPair (const TanhPairReduction& t) noexcept
{
    lanes::Double2 x;
    lanes::finishTanh (t, x);
    return (__m128d)x;
}

/** tanh of both lanes of a double pair, for saturators that run two channels side by side:
    relative error under 3e-14 over the whole line (float rounding is 6e-8); |x| beyond 20
    gives exactly ±1, NaN stays NaN. */
inline __m128d fastTanhPair (__m128d x) noexcept
{
    return finishTanhPair (beginTanhPair (x));
}

} // namespace kol
