#pragma once

#include "dsp/primitives/FloatLanes.h"

#include <emmintrin.h>

#include <cstdint>

// Logarithms, exponentials and tanh over whole blocks, four floats at a time in SSE2 (every x86-64
// CPU has it). The dynamics models call them outside their per-sample recursions: a
// feed-forward detector converts a block of levels to dB before its envelope runs, and every
// model converts a block of smoothed reductions back to gains after it; saturation stages run
// their curves on both channels side by side. Each result is within a
// few units in the last place of float of the library's logf/powf, which is the precision the
// scalar rules they replace work in. The level and gain rules are kol::lanes' width-free ones,
// so their block forms run eight floats at a time where the CPU has AVX2, bit for bit alike.

namespace kol::blockmath
{

namespace detail
{
inline __m128 splat (float v) noexcept { return _mm_set1_ps (v); }

} // namespace detail

/** Natural logarithm of four positive, finite, normal floats (about 1 ulp of logf). Other
    inputs give values the callers must not rely on: they test their own domain first. */
inline __m128 log4 (__m128 x) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4) x;
    lanes::logInPlace (v);
    return (__m128) v;
}

/** e^x of four floats (about 1 ulp of expf); the argument is limited to ±87, so results stay
    finite and normal. NaN gives an unspecified finite value: callers test their domain. */
inline __m128 exp4 (__m128 x) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4) x;
    lanes::expInPlace (v);
    return (__m128) v;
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
    lanes::FloatX4 v = (lanes::FloatX4) magnitude;
    lanes::levelDbInPlace (v);
    return (__m128) v;
}

/** Gains of four reductions in dB: 10^(-r/20) below 100 dB, else 0 (NaN included). */
inline __m128 gainFromReduction4 (__m128 reductionDb) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4) reductionDb;
    lanes::gainFromReductionInPlace (v);
    return (__m128) v;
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

namespace detail
{
/** levelDbBlock eight floats at a time; false (nothing done) where the CPU lacks AVX2. */
bool levelDbBlockEightLanes (const float* magnitudes, float* levels, int n) noexcept;
/** gainFromReductionBlock eight floats at a time; false (nothing done) where the CPU lacks AVX2. */
bool gainFromReductionBlockEightLanes (const float* reductionsDb, float* gains, int n) noexcept;
} // namespace detail

/** levelDb4 over a block (in and out may be the same array), eight at a time where the CPU has
    AVX2, with the same results. */
inline void levelDbBlock (const float* magnitudes, float* levels, int n) noexcept
{
    if (!detail::levelDbBlockEightLanes (magnitudes, levels, n))
        forEachBlock (magnitudes, levels, n, levelDb4);
}

/** gainFromReduction4 over a block (in and out may be the same array), eight at a time where the
    CPU has AVX2, with the same results. */
inline void gainFromReductionBlock (const float* reductionsDb, float* gains, int n) noexcept
{
    if (!detail::gainFromReductionBlockEightLanes (reductionsDb, gains, n))
        forEachBlock (reductionsDb, gains, n, gainFromReduction4);
}

} // namespace kol::blockmath
