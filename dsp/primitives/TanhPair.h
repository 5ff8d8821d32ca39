#pragma once

#include <emmintrin.h>

// tanh of two doubles in one SSE2 register, for saturation curves that run per sample at a
// multiple of the rate on both channels at once. The library's tanh is a call per sample and
// kol::fastTanh picks a branch per sample; this has no branch and a short dependency chain.

namespace kol
{

namespace detail
{
/** e^z − 1 for two doubles z in [0, 709] (or NaN): z = k·ln 2 + r with |r| ≤ ln 2 / 2,
    e^r − 1 by its Taylor series to r^11 (relative error near 1e-14 at the ends of the range,
    far less near 0), then 2^k·(e^r − 1) + (2^k − 1), which cancels nothing for z ≥ 0. */
inline __m128d expm1PairNonNegative (__m128d z) noexcept
{
    // Adding 1.5·2^52 rounds z/ln 2 to an integer held in the low bits of the mantissa.
    const __m128d roundingMagic = _mm_set1_pd (6755399441055744.0);
    const __m128d shifted = _mm_add_pd (_mm_mul_pd (z, _mm_set1_pd (1.4426950408889634074)), roundingMagic);
    const __m128d k = _mm_sub_pd (shifted, roundingMagic);

    // ln 2 in two parts; the first has trailing zero bits, so k times it is exact.
    const __m128d r = _mm_sub_pd (_mm_sub_pd (z, _mm_mul_pd (k, _mm_set1_pd (6.93147180369123816490e-01))),
                                  _mm_mul_pd (k, _mm_set1_pd (1.90821492927058770002e-10)));

    // r·(1 + r/2! + r²/3! + ... + r^10/11!) in Estrin's scheme: pairs, then powers r², r⁴, r⁸.
    const auto c = [] (double v) { return _mm_set1_pd (v); };
    const auto pairOf = [&r] (__m128d lo, __m128d hi) { return _mm_add_pd (lo, _mm_mul_pd (hi, r)); };
    const __m128d r2 = _mm_mul_pd (r, r);
    const __m128d r4 = _mm_mul_pd (r2, r2);
    const __m128d r8 = _mm_mul_pd (r4, r4);
    const __m128d a0 = pairOf (c (1.0), c (1.0 / 2.0));
    const __m128d a1 = pairOf (c (1.0 / 6.0), c (1.0 / 24.0));
    const __m128d a2 = pairOf (c (1.0 / 120.0), c (1.0 / 720.0));
    const __m128d a3 = pairOf (c (1.0 / 5040.0), c (1.0 / 40320.0));
    const __m128d a4 = pairOf (c (1.0 / 362880.0), c (1.0 / 3628800.0));
    const __m128d a5 = c (1.0 / 39916800.0);
    const __m128d b0 = _mm_add_pd (a0, _mm_mul_pd (a1, r2));
    const __m128d b1 = _mm_add_pd (a2, _mm_mul_pd (a3, r2));
    const __m128d b2 = _mm_add_pd (a4, _mm_mul_pd (a5, r2));
    const __m128d series = _mm_add_pd (_mm_add_pd (b0, _mm_mul_pd (b1, r4)), _mm_mul_pd (b2, r8));
    const __m128d q = _mm_mul_pd (r, series);

    // 2^k: the integer k sits in the low bits of `shifted`; move it into the exponent field.
    const __m128i kBits = _mm_sub_epi64 (_mm_castpd_si128 (shifted), _mm_castpd_si128 (roundingMagic));
    const __m128d scale = _mm_castsi128_pd (_mm_slli_epi64 (_mm_add_epi64 (kBits, _mm_set1_epi64x (1023)), 52));
    return _mm_add_pd (_mm_mul_pd (scale, q), _mm_sub_pd (scale, c (1.0)));
}
} // namespace detail

/** gain·tanh(x) for two doubles, as t·gain/(t + 2) with t = e^{2|x|} − 1 and x's sign:
    within a few double ulps of gain times the library's tanh (so it rounds to the same float
    in all but a vanishing share of inputs); ±infinity gives ±gain and NaN stays NaN. The
    gain is folded in because saturation curves scale tanh's output anyway. */
inline __m128d tanhPair (__m128d x, double gain = 1.0) noexcept
{
    const __m128d signBit = _mm_and_pd (x, _mm_set1_pd (-0.0));
    const __m128d magnitude = _mm_xor_pd (x, signBit);

    // Beyond |x| = 20 tanh is 1 in double; the limit keeps the exponent in range, and with
    // the limit first a NaN passes through (minpd returns its second operand then).
    const __m128d doubled = _mm_min_pd (_mm_set1_pd (40.0), _mm_add_pd (magnitude, magnitude));
    const __m128d t = detail::expm1PairNonNegative (doubled);
    const __m128d y = _mm_div_pd (_mm_mul_pd (t, _mm_set1_pd (gain)), _mm_add_pd (t, _mm_set1_pd (2.0)));
    return _mm_or_pd (y, signBit);
}

} // namespace kol
