#pragma once

// The dynamics level and gain rules, tanh and their exponentials and logarithm over every lane
// of a vector of floats of any width, without a branch: four lanes compile to SSE2, eight to
// AVX where a caller is built for it, with the same results bit for bit at every width (each
// lane takes the same operations in the same order). kol::blockmath's four-float functions are
// their SSE2 form. Vectors go through references, so vectors wider than the caller's build are
// never passed by value.

namespace kol::lanes
{

/** Four floats (one SSE2 register). */
typedef float FloatX4 __attribute__ ((vector_size (16)));
/** Eight floats (one AVX register where the code is built for AVX). */
typedef float FloatX8 __attribute__ ((vector_size (32)));

namespace detail
{
/** The 32-bit integers and the unsigned ones of a float vector's width. */
template <typename V> struct IntegersOf
{
    typedef int Signed __attribute__ ((vector_size (sizeof (V))));
    typedef unsigned Unsigned __attribute__ ((vector_size (sizeof (V))));
};

/** x becomes the larger of x and the bound in every lane, as SSE's maxps (x, bound) takes
    them when xFirst, else maxps (bound, x): each passes its second operand on where either is
    NaN. Four lanes take maxps itself; wider ones the comparison and choice it stands for. */
template <bool xFirst, typename V> __attribute__ ((always_inline)) inline void raiseTo (V& x, float bound) noexcept
{
    const V b = V {} + bound;
    if constexpr (sizeof (V) == 16)
        x = xFirst ? __builtin_ia32_maxps (x, b) : __builtin_ia32_maxps (b, x);
    else
        x = xFirst ? (x > b ? x : b) : (b > x ? b : x);
}

/** x becomes the smaller of x and the bound in every lane, as SSE's minps (x, bound) when
    xFirst, else minps (bound, x). */
template <bool xFirst, typename V> __attribute__ ((always_inline)) inline void lowerTo (V& x, float bound) noexcept
{
    const V b = V {} + bound;
    if constexpr (sizeof (V) == 16)
        x = xFirst ? __builtin_ia32_minps (x, b) : __builtin_ia32_minps (b, x);
    else
        x = xFirst ? (x < b ? x : b) : (b < x ? b : x);
}

/** integer becomes the nearest integer of every lane (ties to even, as the SSE conversion
    rounds), for |x| below 2^22; NaN gives the conversion's integer indefinite. Four lanes take
    the conversion itself, wider ones the ±1.5·2^23 addition that leaves the integer in the
    mantissa. */
template <typename V>
__attribute__ ((always_inline)) inline void nearestInteger (
    const V& x, typename IntegersOf<V>::Signed& integer) noexcept
{
    using Signed = typename IntegersOf<V>::Signed;
    if constexpr (sizeof (V) == 16)
    {
        integer = __builtin_ia32_cvtps2dq (x);
    }
    else
    {
        const V zero {};
        const Signed signBit = (Signed)zero | (-2147483647 - 1);
        const V magic = (V)(((Signed)x & signBit) | (Signed)(zero + 12582912.0f));
        integer = __builtin_convertvector((x + magic) - magic, Signed);
    }
}

/** Splits every lane of x, limited to ±87, into k·ln 2 + r with k the nearest integer and
    |r| ≤ ln 2 / 2, ln 2 in two parts, the first exact for every k in range. A NaN lane passes the
    lower limit on when xFirst (maxps (x, -87)), else stays NaN (maxps (-87, x)). */
template <bool xFirst, typename V>
__attribute__ ((always_inline)) inline void reduceExponent (
    const V& x, typename IntegersOf<V>::Signed& k, V& r) noexcept
{
    V limited = x;
    raiseTo<xFirst> (limited, -87.0f);
    lowerTo<xFirst> (limited, 87.0f);
    nearestInteger (limited * 1.44269504088896341f, k);
    const V kFloat = __builtin_convertvector(k, V);
    r = (limited - kFloat * 0.693359375f) - kFloat * -2.12194440e-4f;
}
} // namespace detail

/** x becomes ln x in every lane, for positive, finite, normal floats (about 1 ulp of logf);
    other inputs give values callers must not rely on: they test their own domain first. */
template <typename V> __attribute__ ((always_inline)) inline void logInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    using Unsigned = typename detail::IntegersOf<V>::Unsigned;
    const V zero {};
    const Unsigned bits = (Unsigned)x;
    // Mantissa scaled to [0.5, 1), exponent to match.
    Signed exponent = (Signed)(bits >> 23) - 126;
    const V m = (V)((bits & 0x007fffffu) | 0x3f000000u);
    // Move the mantissa to [sqrt(1/2), sqrt(2)) so the polynomial's argument stays small.
    const Signed below = m < 0.707106781186547524f;
    exponent = exponent - (below & 1);
    const V e = __builtin_convertvector(exponent, V);
    const V f = (m + (V)((Signed)m & below)) - 1.0f;

    const V z = f * f;
    V p = zero + 7.0376836292e-2f;
    p = p * f + -1.1514610310e-1f;
    p = p * f + 1.1676998740e-1f;
    p = p * f + -1.2420140846e-1f;
    p = p * f + 1.4249322787e-1f;
    p = p * f + -1.6668057665e-1f;
    p = p * f + 2.0000714765e-1f;
    p = p * f + -2.4999993993e-1f;
    p = p * f + 3.3333331174e-1f;
    V y = (p * f) * z;
    y = y + e * -2.12194440e-4f;
    y = y - z * 0.5f;
    x = (f + y) + e * 0.693359375f;
}

/** x becomes e^x in every lane (about 1 ulp of expf); the argument is limited to ±87, so
    results stay finite and normal. NaN gives an unspecified finite value: callers test their
    domain. */
template <typename V> __attribute__ ((always_inline)) inline void expInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const V zero {};
    Signed integer;
    V r;
    detail::reduceExponent<true> (x, integer, r);
    const V r2 = r * r;
    V p = zero + 1.9875691500e-4f;
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    const V y = (p * r2 + r) + 1.0f;
    const Signed scale = (integer + 127) << 23;
    x = y * (V)scale;
}

/** x becomes e^x − 1 in every lane, accurate to a few float ulps relative to the result near
    zero as well, where e^x − 1 would cancel; the argument is limited to ±87 like expInPlace's,
    and NaN stays NaN. */
template <typename V> __attribute__ ((always_inline)) inline void expm1InPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const V zero {};
    // NaN stays NaN.
    Signed integer;
    V r;
    detail::reduceExponent<false> (x, integer, r);

    // e^r − 1 for |r| ≤ ln 2 / 2 as r + r²·(1/2! + r/3! + ... + r⁶/8!): the leading term stays
    // exact and the series leaves out less than a float ulp. The terms are paired (Estrin's
    // scheme), which shortens the chain of one evaluation so that more of them overlap.
    const V r2 = r * r;
    const V r4 = r2 * r2;
    const V p01 = (zero + 0.5f) + r * float (1.0 / 6.0);
    const V p23 = (zero + float (1.0 / 24.0)) + r * float (1.0 / 120.0);
    const V p45 = (zero + float (1.0 / 720.0)) + r * float (1.0 / 5040.0);
    const V p456 = p45 + r2 * float (1.0 / 40320.0);
    const V p = (p01 + p23 * r2) + p456 * r4;
    const V q = r2 * p + r;

    // e^x − 1 = 2^k·(e^r − 1) + (2^k − 1), which cancels nothing.
    const V scale = (V)((integer + 127) << 23);
    x = scale * q + (scale - 1.0f);
}

/** x becomes tanh x in every lane, within a few float ulps of the library's tanhf (and of
    kol::fastTanh): m/(m + 2) with m = e^{2|x|} − 1 and x's sign, one branch-free path for every
    lane. ±infinity gives ±1 and NaN stays NaN, so a recovering caller still sees it. */
template <typename V> __attribute__ ((always_inline)) inline void floatTanhInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const V zero {};
    const Signed signBit = (Signed)x & ((Signed)zero | (-2147483647 - 1));
    const V magnitude = (V)((Signed)x ^ signBit);
    V m = magnitude + magnitude;
    expm1InPlace (m);
    x = (V)((Signed)(m / (m + 2.0f)) | signBit);
}

/** x becomes the dynamics level rule of every lane's magnitude: 20·log10(m + 1e-9) floored at
    -120 dB, and -120 for a sum that is not above zero (NaN included). +infinity reads as the
    largest float's level (about +771 dB), so an overloaded detector still asks for full
    reduction. */
template <typename V> __attribute__ ((always_inline)) inline void levelDbInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const V zero {};
    const V m = x + 1.0e-9f;
    // 1e-6 is -120 dB: everything below it takes the floor, NaN too (a comparison with NaN is
    // false, so the mask is true only for valid input). The logarithm reads +infinity as 2^128.
    const Signed valid = m >= 1.0e-6f;
    V level = (V)((Signed)m & valid);
    logInPlace (level);
    level = level * 8.68588963806503655f;
    detail::raiseTo<true> (level, -120.0f);
    x = (V)(((Signed)level & valid) | ((Signed)(zero - 120.0f) & ~valid));
}

/** x becomes the gain of every lane's reduction in dB: 10^(-r/20) below 100 dB, else 0 (NaN
    included). */
template <typename V> __attribute__ ((always_inline)) inline void gainFromReductionInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const Signed inRange = x < 100.0f;
    V gain = (V)((Signed)x & inRange) * -0.115129254649702284f;
    expInPlace (gain);
    x = (V)((Signed)gain & inRange);
}

/** A lane rule over n floats (in and out may be the same array), as many at a time as V holds,
    the tail in a zero-padded vector. The rule is an object whose operator() takes any vector
    width by reference and inlines, so the caller's build decides the registers. */
template <typename V, typename Rule>
__attribute__ ((always_inline)) inline void forEachLanes (const float* in, float* out, int n, const Rule& rule) noexcept
{
    constexpr int width = int (sizeof (V) / sizeof (float));
    int i = 0;
    for (; i + width <= n; i += width)
    {
        V v;
        __builtin_memcpy (&v, in + i, sizeof v);
        rule (v);
        __builtin_memcpy (out + i, &v, sizeof v);
    }
    if (i < n)
    {
        float padded[sizeof (V) / sizeof (float)] = {};
        for (int j = i; j < n; ++j)
            padded[j - i] = in[j];
        V v;
        __builtin_memcpy (&v, padded, sizeof v);
        rule (v);
        __builtin_memcpy (padded, &v, sizeof v);
        for (int j = i; j < n; ++j)
            out[j] = padded[j - i];
    }
}

/** forEachLanes eight floats at a time, built for AVX2: for CPUs that have it. */
template <typename Rule>
__attribute__ ((target ("avx2"))) void forEachEightLanes (const float* in, float* out, int n, const Rule& rule) noexcept
{
    forEachLanes<FloatX8> (in, out, n, rule);
}

/** The rules as lane objects for forEachLanes. */
struct LevelDbRule
{
    template <typename V> __attribute__ ((always_inline)) void operator() (V& x) const noexcept { levelDbInPlace (x); }
};

struct GainFromReductionRule
{
    template <typename V> __attribute__ ((always_inline)) void operator() (V& x) const noexcept
    {
        gainFromReductionInPlace (x);
    }
};

/** tanh x times a scale (1 for tanh itself). */
struct ScaledTanhRule
{
    float scale = 1.0f;

    template <typename V> __attribute__ ((always_inline)) void operator() (V& x) const noexcept
    {
        floatTanhInPlace (x);
        x = x * scale;
    }
};

} // namespace kol::lanes
