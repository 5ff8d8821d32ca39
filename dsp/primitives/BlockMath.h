#pragma once

#include "dsp/primitives/CpuFeatures.h"
#include "dsp/primitives/FloatLanes.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Logarithms, exponentials, tanh and peaks over whole blocks, four floats at a time in SSE2
// (every x86-64 CPU has it). The dynamics models call them outside their per-sample recursions: a
// feed-forward detector converts a block of levels to dB before its envelope runs, and every
// model converts a block of smoothed reductions back to gains after it; saturation stages run
// their curves on both channels side by side. Each result is within a
// few units in the last place of float of the library's logf/powf, which is the precision the
// scalar rules they replace work in. The rules are kol::lanes' width-free ones, so their block
// forms run eight floats at a time where the CPU has AVX2, bit for bit alike.

namespace kol::blockmath
{

/** Natural logarithm of four positive, finite, normal floats (about 1 ulp of logf). Other
    inputs give values the callers must not rely on: they test their own domain first. */
inline __m128 log4 (__m128 x) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4)x;
    lanes::logInPlace (v);
    return (__m128)v;
}

/** e^x of four floats (about 1 ulp of expf); the argument is limited to ±87, so results stay
    finite and normal. NaN gives an unspecified finite value: callers test their domain. */
inline __m128 exp4 (__m128 x) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4)x;
    lanes::expInPlace (v);
    return (__m128)v;
}

/** e^x − 1 of four floats, accurate to a few float ulps relative to the result near zero as
    well, where exp4 (x) − 1 would cancel; the argument is limited to ±87 like exp4's, and NaN
    stays NaN. */
inline __m128 expm1_4 (__m128 x) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4)x;
    lanes::expm1InPlace (v);
    return (__m128)v;
}

/** tanh of four floats, within a few float ulps of the library's tanhf (and of kol::fastTanh):
    m/(m + 2) with m = e^{2|x|} − 1 and x's sign, one branch-free path for every lane. ±infinity
    gives ±1 and NaN stays NaN, so a recovering caller still sees it. */
inline __m128 tanh4 (__m128 x) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4)x;
    lanes::floatTanhInPlace (v);
    return (__m128)v;
}

/** The dynamics level rule on four magnitudes: 20·log10(m + 1e-9) floored at -120 dB, and -120
    for a sum that is not above zero (NaN included). +infinity reads as the largest float's
    level (about +771 dB), so an overloaded detector still asks for full reduction. */
inline __m128 levelDb4 (__m128 magnitude) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4)magnitude;
    lanes::levelDbInPlace (v);
    return (__m128)v;
}

/** Gains of four reductions in dB: 10^(-r/20) below 100 dB, else 0 (NaN included). */
inline __m128 gainFromReduction4 (__m128 reductionDb) noexcept
{
    lanes::FloatX4 v = (lanes::FloatX4)reductionDb;
    lanes::gainFromReductionInPlace (v);
    return (__m128)v;
}

/** Applies a four-wide function over n floats, the tail through a padded register. */
template <typename Function4> inline void forEachBlock (const float* in, float* out, int n, Function4 function) noexcept
{
    // The four-wide function as a lane rule, so the block walk is the lane rules' own.
    struct FourWide
    {
        Function4& apply;
        void operator() (lanes::FloatX4& v) const noexcept { v = (lanes::FloatX4)apply ((__m128)v); }
    };
    lanes::forEachLanes<lanes::FloatX4> (in, out, n, FourWide { function });
}

/** A lane rule of kol::lanes over a block (in and out may be the same array): eight floats at a
    time where the CPU has AVX2, else four, with the same results bit for bit either way. */
template <typename Rule> inline void applyRule (const float* in, float* out, int n, const Rule& rule) noexcept
{
    if (cpu::hasAvx2())
        lanes::forEachEightLanes (in, out, n, rule);
    else
        lanes::forEachLanes<lanes::FloatX4> (in, out, n, rule);
}

/** levelDb4 over a block (in and out may be the same array). */
inline void levelDbBlock (const float* magnitudes, float* levels, int n) noexcept
{
    applyRule (magnitudes, levels, n, lanes::LevelDbRule {});
}

/** gainFromReduction4 over a block (in and out may be the same array). */
inline void gainFromReductionBlock (const float* reductionsDb, float* gains, int n) noexcept
{
    applyRule (reductionsDb, gains, n, lanes::GainFromReductionRule {});
}

/** tanh4 times a scale over a block (in and out may be the same array). */
inline void tanhBlock (const float* in, float* out, int n, float scale = 1.0f) noexcept
{
    applyRule (in, out, n, lanes::ScaledTanhRule { scale });
}

/** The largest finite magnitude among n floats, 0 when there is none: infinities and NaN say
    nothing about a level and are passed over. Four floats at a time in two registers; the
    maximum is exact, so the result does not depend on the order the samples are taken in. */
inline float finitePeak (const float* x, int n) noexcept
{
    const __m128 magnitudeBits = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());
    const auto finiteMagnitude = [&] (const float* at)
    {
        const __m128 m = _mm_and_ps (_mm_loadu_ps (at), magnitudeBits);
        return _mm_and_ps (m, _mm_cmple_ps (m, largest)); // NaN and infinity compare false: 0
    };

    __m128 even = _mm_setzero_ps(), odd = _mm_setzero_ps();
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        even = _mm_max_ps (even, finiteMagnitude (x + i));
        odd = _mm_max_ps (odd, finiteMagnitude (x + i + 4));
    }
    if (i + 4 <= n)
    {
        even = _mm_max_ps (even, finiteMagnitude (x + i));
        i += 4;
    }

    alignas (16) float lanesOut[4];
    _mm_store_ps (lanesOut, _mm_max_ps (even, odd));
    float peak = std::max (std::max (lanesOut[0], lanesOut[1]), std::max (lanesOut[2], lanesOut[3]));
    for (; i < n; ++i)
    {
        const float m = std::abs (x[i]);
        if (m > peak && m <= std::numeric_limits<float>::max())
            peak = m;
    }
    return peak;
}

} // namespace kol::blockmath
