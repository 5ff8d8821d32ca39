#pragma once

#include <emmintrin.h>

#include <cstdint>

// Logarithms, exponentials and tanh over whole blocks, four floats at a time in SSE2 (every x86-64
// CPU has it). The dynamics models call them outside their per-sample recursions: a
// feed-forward detector converts a block of levels to dB before its envelope runs, and every
// model converts a block of smoothed reductions back to gains after it; saturation stages run
// their curves on both channels side by side. Each result is within a
// few units in the last place of float of the library's logf/powf, which is the precision the
// scalar rules they replace work in.

namespace kol::blockmath
{

namespace detail
{
inline __m128 splat (float v) noexcept { return _mm_set1_ps (v); }

/** Rounds to the nearest integer for |x| below 2^22 (ties to even), without SSE4.1. */
inline __m128 roundNearest (__m128 x) noexcept
{
    const __m128 magic = _mm_or_ps (_mm_and_ps (x, splat (-0.0f)), splat (12582912.0f)); // ±1.5·2^23
    return _mm_sub_ps (_mm_add_ps (x, magic), magic);
}
} // namespace detail

/** Natural logarithm of four positive, finite, normal floats (about 1 ulp of logf). Other
    inputs give values the callers must not rely on: they test their own domain first. */
inline __m128 log4 (__m128 x) noexcept
{
    using detail::splat;
    const __m128i bits = _mm_castps_si128 (x);
    // Mantissa scaled to [0.5, 1), exponent to match.
    __m128i exponent = _mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (126));
    __m128 m = _mm_castsi128_ps (_mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)),
                                               _mm_set1_epi32 (0x3f000000)));
    // Move the mantissa to [sqrt(1/2), sqrt(2)) so the polynomial's argument stays small.
    const __m128 below = _mm_cmplt_ps (m, splat (0.707106781186547524f));
    exponent = _mm_sub_epi32 (exponent, _mm_and_si128 (_mm_castps_si128 (below), _mm_set1_epi32 (1)));
    const __m128 e = _mm_cvtepi32_ps (exponent);
    const __m128 f = _mm_sub_ps (_mm_add_ps (m, _mm_and_ps (m, below)), splat (1.0f));

    const __m128 z = _mm_mul_ps (f, f);
    __m128 p = splat (7.0376836292e-2f);
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (-1.1514610310e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (1.1676998740e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (-1.2420140846e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (1.4249322787e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (-1.6668057665e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (2.0000714765e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (-2.4999993993e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), splat (3.3333331174e-1f));
    __m128 y = _mm_mul_ps (_mm_mul_ps (p, f), z);
    y = _mm_add_ps (y, _mm_mul_ps (e, splat (-2.12194440e-4f)));
    y = _mm_sub_ps (y, _mm_mul_ps (z, splat (0.5f)));
    return _mm_add_ps (_mm_add_ps (f, y), _mm_mul_ps (e, splat (0.693359375f)));
}

/** e^x of four floats (about 1 ulp of expf); the argument is limited to ±87, so results stay
    finite and normal. NaN gives an unspecified finite value: callers test their domain. */
inline __m128 exp4 (__m128 x) noexcept
{
    using detail::splat;
    x = _mm_min_ps (_mm_max_ps (x, splat (-87.0f)), splat (87.0f));
    const __m128 k = detail::roundNearest (_mm_mul_ps (x, splat (1.44269504088896341f)));
    // x - k·ln 2 in two parts, the first exact for every k in range.
    const __m128 r = _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (k, splat (0.693359375f))),
                                 _mm_mul_ps (k, splat (-2.12194440e-4f)));
    const __m128 r2 = _mm_mul_ps (r, r);
    __m128 p = splat (1.9875691500e-4f);
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (1.3981999507e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (8.3334519073e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (4.1665795894e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (1.6666665459e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (5.0000001201e-1f));
    const __m128 y = _mm_add_ps (_mm_add_ps (_mm_mul_ps (p, r2), r), splat (1.0f));
    const __m128i scale = _mm_slli_epi32 (_mm_add_epi32 (_mm_cvtps_epi32 (k), _mm_set1_epi32 (127)), 23);
    return _mm_mul_ps (y, _mm_castsi128_ps (scale));
}

/** e^x − 1 of four floats, accurate to a few float ulps relative to the result near zero as
    well, where exp4 (x) − 1 would cancel; the argument is limited to ±87 like exp4's, and NaN
    stays NaN. */
inline __m128 expm1_4 (__m128 x) noexcept
{
    using detail::splat;
    // The limit first, NaN second: the comparison passes the second operand on for NaN.
    x = _mm_min_ps (splat (87.0f), _mm_max_ps (splat (-87.0f), x));
    // x = k·ln 2 + r with k rounded to the nearest integer by the conversion itself.
    const __m128i integer = _mm_cvtps_epi32 (_mm_mul_ps (x, splat (1.44269504088896341f)));
    const __m128 k = _mm_cvtepi32_ps (integer);
    const __m128 r = _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (k, splat (0.693359375f))),
                                 _mm_mul_ps (k, splat (-2.12194440e-4f)));

    // e^r − 1 for |r| ≤ ln 2 / 2 as r + r²·(1/2! + r/3! + ... + r⁶/8!): the leading term stays
    // exact and the series leaves out less than a float ulp. The terms are paired (Estrin's
    // scheme), which shortens the chain of one evaluation so that more of them overlap.
    const __m128 r2 = _mm_mul_ps (r, r);
    const __m128 r4 = _mm_mul_ps (r2, r2);
    const __m128 p01 = _mm_add_ps (splat (0.5f), _mm_mul_ps (r, splat (float (1.0 / 6.0))));
    const __m128 p23 = _mm_add_ps (splat (float (1.0 / 24.0)), _mm_mul_ps (r, splat (float (1.0 / 120.0))));
    const __m128 p45 = _mm_add_ps (splat (float (1.0 / 720.0)), _mm_mul_ps (r, splat (float (1.0 / 5040.0))));
    const __m128 p456 = _mm_add_ps (p45, _mm_mul_ps (r2, splat (float (1.0 / 40320.0))));
    const __m128 p = _mm_add_ps (_mm_add_ps (p01, _mm_mul_ps (p23, r2)), _mm_mul_ps (p456, r4));
    const __m128 q = _mm_add_ps (_mm_mul_ps (r2, p), r);

    // e^x − 1 = 2^k·(e^r − 1) + (2^k − 1), which cancels nothing.
    const __m128 scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (integer, _mm_set1_epi32 (127)), 23));
    return _mm_add_ps (_mm_mul_ps (scale, q), _mm_sub_ps (scale, splat (1.0f)));
}

/** tanh of four floats, within a few float ulps of the library's tanhf (and of kol::fastTanh):
    m/(m + 2) with m = e^{2|x|} − 1 and x's sign, one branch-free path for every lane. ±infinity
    gives ±1 and NaN stays NaN, so a recovering caller still sees it. */
inline __m128 tanh4 (__m128 x) noexcept
{
    const __m128 signBit = _mm_and_ps (x, detail::splat (-0.0f));
    const __m128 magnitude = _mm_xor_ps (x, signBit);
    const __m128 m = expm1_4 (_mm_add_ps (magnitude, magnitude));
    return _mm_or_ps (_mm_div_ps (m, _mm_add_ps (m, detail::splat (2.0f))), signBit);
}

/** The dynamics level rule on four magnitudes: 20·log10(m + 1e-9) floored at -120 dB, and -120
    for a sum that is not above zero (NaN included). +infinity reads as the largest float's
    level (about +771 dB), so an overloaded detector still asks for full reduction. */
inline __m128 levelDb4 (__m128 magnitude) noexcept
{
    using detail::splat;
    const __m128 m = _mm_add_ps (magnitude, splat (1.0e-9f));
    // 1e-6 is -120 dB: everything below it takes the floor, NaN too (a comparison with NaN is
    // false, so the mask is true only for valid input). log4 reads +infinity as 2^128.
    const __m128 valid = _mm_cmpge_ps (m, splat (1.0e-6f));
    const __m128 level = _mm_mul_ps (log4 (_mm_and_ps (m, valid)), splat (8.68588963806503655f));
    const __m128 floored = _mm_max_ps (level, splat (-120.0f));
    return _mm_or_ps (_mm_and_ps (valid, floored), _mm_andnot_ps (valid, splat (-120.0f)));
}

/** Gains of four reductions in dB: 10^(-r/20) below 100 dB, else 0 (NaN included). */
inline __m128 gainFromReduction4 (__m128 reductionDb) noexcept
{
    using detail::splat;
    const __m128 inRange = _mm_cmplt_ps (reductionDb, splat (100.0f));
    const __m128 gain = exp4 (_mm_mul_ps (_mm_and_ps (reductionDb, inRange), splat (-0.115129254649702284f)));
    return _mm_and_ps (gain, inRange);
}

/** Applies a four-wide function over n floats, the tail through a padded register. */
template <typename Function4>
inline void forEachBlock (const float* in, float* out, int n, Function4 function) noexcept
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (out + i, function (_mm_loadu_ps (in + i)));
    if (i < n)
    {
        alignas (16) float lanes[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        for (int j = i; j < n; ++j)
            lanes[j - i] = in[j];
        _mm_store_ps (lanes, function (_mm_load_ps (lanes)));
        for (int j = i; j < n; ++j)
            out[j] = lanes[j - i];
    }
}

/** levelDb4 over a block (in and out may be the same array). */
inline void levelDbBlock (const float* magnitudes, float* levels, int n) noexcept
{
    forEachBlock (magnitudes, levels, n, levelDb4);
}

/** gainFromReduction4 over a block (in and out may be the same array). */
inline void gainFromReductionBlock (const float* reductionsDb, float* gains, int n) noexcept
{
    forEachBlock (reductionsDb, gains, n, gainFromReduction4);
}

} // namespace kol::blockmath
