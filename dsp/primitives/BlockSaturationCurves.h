#pragma once

#include "dsp/primitives/BlockMath.h"
#include "dsp/primitives/SaturationCurves.h"

// The preamps' biased two-stage tanh curves four samples at a time, over whole blocks. They
// take the scalar curves' steps in the same order; only tanh4's rounding differs from
// fastTanh's (a few float ulps). The curves are memoryless, so a preamp can run its
// pre-emphasis over a block, then the curve, then its output stage, and get the same result
// as sample by sample.

namespace kol::saturation
{

/** A curve's constants in all four lanes. The resting offset comes from tanh4 itself, so that
    silence stays exactly silent whatever the bias. */
struct BiasedTanh4
{
    __m128 drive, a, b, bias, t0;

    explicit BiasedTanh4 (const BiasedTanh& c) noexcept
        : drive (_mm_set1_ps (c.drive))
        , a (_mm_set1_ps (c.a))
        , b (_mm_set1_ps (c.b))
        , bias (_mm_set1_ps (c.bias))
        , t0 (blockmath::tanh4 (_mm_set1_ps (c.bias)))
    {
    }
};

/** neveCurve on four samples. */
inline __m128 neveCurve4 (__m128 u, const BiasedTanh4& c) noexcept
{
    using namespace blockmath;
    const __m128 s1 = tanh4 (_mm_mul_ps (u, c.drive));
    const __m128 s2 = tanh4 (_mm_add_ps (_mm_mul_ps (_mm_div_ps (s1, c.a), c.b), c.bias));
    return _mm_div_ps (_mm_sub_ps (s2, c.t0), c.b);
}

/** apiCurve on four samples. */
inline __m128 apiCurve4 (__m128 u, const BiasedTanh4& c) noexcept
{
    using namespace blockmath;
    const __m128 s1 = tanh4 (_mm_add_ps (_mm_mul_ps (u, c.drive), c.bias));
    return _mm_div_ps (tanh4 (_mm_mul_ps (_mm_div_ps (_mm_sub_ps (s1, c.t0), c.a), c.b)), c.b);
}

/** neveCurve over n samples in place. */
inline void neveCurveInPlace (float* samples, int n, const BiasedTanh& curve) noexcept
{
    const BiasedTanh4 c (curve);
    blockmath::forEachBlock (samples, samples, n, [&c] (__m128 u) { return neveCurve4 (u, c); });
}

/** apiCurve over n samples in place. */
inline void apiCurveInPlace (float* samples, int n, const BiasedTanh& curve) noexcept
{
    const BiasedTanh4 c (curve);
    blockmath::forEachBlock (samples, samples, n, [&c] (__m128 u) { return apiCurve4 (u, c); });
}

} // namespace kol::saturation
