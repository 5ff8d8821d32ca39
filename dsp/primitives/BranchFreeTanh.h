#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace kol
{

/** tanh of two doubles at once with the shape of fastTanh (odd Taylor polynomial below
    |x| = 0.5, 1 − 2/(e^{2|x|} + 1) above) but no branch and no library call, so a block of
    oversampled samples runs two at a time. e^y comes from y = k·ln 2 + r, |r| ≤ ln 2 / 2, a
    degree-13 Taylor polynomial for e^r (relative error below 2e-16) and 2^k written into the
    exponent bits; k is found by the round-to-integer trick of adding 1.5·2^52, so no value is
    converted to an integer type. Agrees with fastTanh to a few units in the last place of
    double; beyond |x| = 20 both are exactly ±1. NaN stays NaN and ±infinity gives ±1. */
inline __m128d branchFreeTanh (__m128d x) noexcept
{
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d magnitude = _mm_andnot_pd (signBit, x);
    const __m128d x2 = _mm_mul_pd (x, x);

    const auto mulAdd = [] (__m128d a, __m128d b, double c) { return _mm_add_pd (_mm_mul_pd (a, b), _mm_set1_pd (c)); };

    __m128d p = _mm_set1_pd (-929569.0 / 638512875.0);
    p = mulAdd (p, x2, 21844.0 / 6081075.0);
    p = mulAdd (p, x2, -1382.0 / 155925.0);
    p = mulAdd (p, x2, 62.0 / 2835.0);
    p = mulAdd (p, x2, -17.0 / 315.0);
    p = mulAdd (p, x2, 2.0 / 15.0);
    p = mulAdd (p, x2, -1.0 / 3.0);
    const __m128d small = _mm_add_pd (x, _mm_mul_pd (_mm_mul_pd (x, x2), p));

    // Above 20 the result is 1 to double precision; the limit keeps 2^k inside the exponent
    // range. minpd returns its second operand for NaN, so NaN passes through.
    const __m128d limited = _mm_min_pd (_mm_set1_pd (20.0), magnitude);
    const __m128d y = _mm_add_pd (limited, limited);

    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2High = 6.93147180369123816490e-01; // ln 2 with its low bits cleared
    constexpr double ln2Low = 1.90821492927058770002e-10;
    const __m128d shifter = _mm_set1_pd (6755399441055744.0); // 1.5·2^52: its unit in the last place is 1
    const __m128d shifted = _mm_add_pd (_mm_mul_pd (y, _mm_set1_pd (log2e)), shifter);
    const __m128d k = _mm_sub_pd (shifted, shifter);
    const __m128d r = _mm_sub_pd (_mm_sub_pd (y, _mm_mul_pd (k, _mm_set1_pd (ln2High))), _mm_mul_pd (k, _mm_set1_pd (ln2Low)));

    __m128d e = _mm_set1_pd (1.0 / 6227020800.0);
    e = mulAdd (e, r, 1.0 / 479001600.0);
    e = mulAdd (e, r, 1.0 / 39916800.0);
    e = mulAdd (e, r, 1.0 / 3628800.0);
    e = mulAdd (e, r, 1.0 / 362880.0);
    e = mulAdd (e, r, 1.0 / 40320.0);
    e = mulAdd (e, r, 1.0 / 5040.0);
    e = mulAdd (e, r, 1.0 / 720.0);
    e = mulAdd (e, r, 1.0 / 120.0);
    e = mulAdd (e, r, 1.0 / 24.0);
    e = mulAdd (e, r, 1.0 / 6.0);
    e = mulAdd (e, r, 0.5);
    e = mulAdd (e, r, 1.0);
    e = mulAdd (e, r, 1.0);

    // The low bits of `shifted` hold k; moved into the exponent field with the bias they make 2^k.
    const __m128i scaleBits = _mm_add_epi64 (_mm_slli_epi64 (_mm_castpd_si128 (shifted), 52),
                                             _mm_set1_epi64x (std::int64_t (1023) << 52));
    e = _mm_mul_pd (e, _mm_castsi128_pd (scaleBits));

    const __m128d one = _mm_set1_pd (1.0);
    const __m128d largeMagnitude = _mm_sub_pd (one, _mm_div_pd (_mm_set1_pd (2.0), _mm_add_pd (e, one)));
    const __m128d large = _mm_or_pd (largeMagnitude, _mm_and_pd (signBit, x));

    const __m128d useSmall = _mm_cmplt_pd (magnitude, _mm_set1_pd (0.5));
    return _mm_or_pd (_mm_and_pd (useSmall, small), _mm_andnot_pd (useSmall, large));
}

/** The scalar form of branchFreeTanh, for tests and single samples. */
inline double branchFreeTanh (double x) noexcept { return _mm_cvtsd_f64 (branchFreeTanh (_mm_set_sd (x))); }

} // namespace kol
