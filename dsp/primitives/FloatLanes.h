#pragma once

// The dynamics level rule and gain rule over every lane of a vector of floats of any width,
// without a branch: four lanes compile to SSE2, eight to AVX where a caller is built for it,
// with the same results bit for bit at every width (each lane takes the same operations in the
// same order). kol::blockmath's four-float functions are their SSE2 form. Vectors go through
// references, so vectors wider than the caller's build are never passed by value.

namespace kol::lanes
{

/** Four floats (one SSE2 register). */
typedef float FloatX4 __attribute__ ((vector_size (16)));
/** Eight floats (one AVX register where the code is built for AVX). */
typedef float FloatX8 __attribute__ ((vector_size (32)));

namespace detail
{
/** The 32-bit integers and the unsigned ones of a float vector's width. */
template <typename V>
struct IntegersOf
{
    typedef int Signed __attribute__ ((vector_size (sizeof (V))));
    typedef unsigned Unsigned __attribute__ ((vector_size (sizeof (V))));
};

} // namespace detail

/** x becomes ln x in every lane, for positive, finite, normal floats (about 1 ulp of logf);
    other inputs give values callers must not rely on: they test their own domain first. */
template <typename V>
__attribute__ ((always_inline)) inline void logInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    using Unsigned = typename detail::IntegersOf<V>::Unsigned;
    const V zero {};
    const Unsigned bits = (Unsigned) x;
    // Mantissa scaled to [0.5, 1), exponent to match.
    Signed exponent = (Signed) (bits >> 23) - 126;
    const V m = (V) ((bits & 0x007fffffu) | 0x3f000000u);
    // Move the mantissa to [sqrt(1/2), sqrt(2)) so the polynomial's argument stays small.
    const Signed below = m < 0.707106781186547524f;
    exponent = exponent - (below & 1);
    const V e = __builtin_convertvector (exponent, V);
    const V f = (m + (V) ((Signed) m & below)) - 1.0f;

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
template <typename V>
__attribute__ ((always_inline)) inline void expInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const V zero {};
    // The limits as SSE's maxps and minps take them: a NaN argument passes the limit on.
    const V low = x > -87.0f ? x : zero - 87.0f;
    const V limited = low < 87.0f ? low : zero + 87.0f;
    // k = limited / ln 2 rounded to the nearest integer (ties to even): adding ±1.5·2^23 leaves
    // the integer in the mantissa.
    const V scaled = limited * 1.44269504088896341f;
    const Signed signBit = (Signed) zero | (-2147483647 - 1);
    const V magic = (V) (((Signed) scaled & signBit) | (Signed) (zero + 12582912.0f));
    const V k = (scaled + magic) - magic;
    // limited - k·ln 2 in two parts, the first exact for every k in range.
    const V r = (limited - k * 0.693359375f) - k * -2.12194440e-4f;
    const V r2 = r * r;
    V p = zero + 1.9875691500e-4f;
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    const V y = (p * r2 + r) + 1.0f;
    const Signed scale = (__builtin_convertvector (k, Signed) + 127) << 23;
    x = y * (V) scale;
}

/** x becomes the dynamics level rule of every lane's magnitude: 20·log10(m + 1e-9) floored at
    -120 dB, and -120 for a sum that is not above zero (NaN included). +infinity reads as the
    largest float's level (about +771 dB), so an overloaded detector still asks for full
    reduction. */
template <typename V>
__attribute__ ((always_inline)) inline void levelDbInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const V zero {};
    const V m = x + 1.0e-9f;
    // 1e-6 is -120 dB: everything below it takes the floor, NaN too (a comparison with NaN is
    // false, so the mask is true only for valid input). The logarithm reads +infinity as 2^128.
    const Signed valid = m >= 1.0e-6f;
    V level = (V) ((Signed) m & valid);
    logInPlace (level);
    level = level * 8.68588963806503655f;
    const V floored = level > -120.0f ? level : zero - 120.0f;
    x = (V) (((Signed) floored & valid) | ((Signed) (zero - 120.0f) & ~valid));
}

/** x becomes the gain of every lane's reduction in dB: 10^(-r/20) below 100 dB, else 0 (NaN
    included). */
template <typename V>
__attribute__ ((always_inline)) inline void gainFromReductionInPlace (V& x) noexcept
{
    using Signed = typename detail::IntegersOf<V>::Signed;
    const Signed inRange = x < 100.0f;
    V gain = (V) ((Signed) x & inRange) * -0.115129254649702284f;
    expInPlace (gain);
    x = (V) ((Signed) gain & inRange);
}

} // namespace kol::lanes
