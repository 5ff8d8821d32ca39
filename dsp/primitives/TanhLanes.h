#pragma once

// tanh over every lane of a vector of doubles of any width, without a library call and without
// a branch, for saturation curves that run per sample at a multiple of the rate: two lanes
// compile to SSE2, four to AVX where a caller is built for it, with the same results bit for
// bit at every width. kol::fastTanhPair is its two-lane form on SSE2 registers.

namespace kol::lanes
{

/** Two doubles (one SSE2 register). */
typedef double Double2 __attribute__ ((vector_size (16)));
/** Four doubles (one AVX register where the code is built for AVX). */
typedef double Double4 __attribute__ ((vector_size (32)));
/** Two floats, the storage of a Double2. */
typedef float Float2 __attribute__ ((vector_size (8)));
/** Four floats, the storage of a Double4. */
typedef float Float4 __attribute__ ((vector_size (16)));

/** The first half of a lane tanh: the sign bits and the reduced argument. A loop that
    saturates sample after sample can begin the next sample while it finishes the one before,
    so the long chain of one evaluation never holds up the loop. */
template <typename V> struct TanhReduction
{
    V sign; ///< the sign bits of x (everything else zero)
    V r; ///< 2|x| − k ln 2, |r| ≤ ln 2 / 2
    V scale; ///< 2^k
};

/** Takes the sign off x and splits 2|x| into k ln 2 + r. Results go through references, so
    vectors wider than the caller's build are never passed by value. */
template <typename V> __attribute__ ((always_inline)) inline void beginTanh (const V& x, TanhReduction<V>& t) noexcept
{
    using Bits = decltype (x < x); // 64-bit integers, one per lane, for the sign
    const V zero {};
    const Bits signBit = (Bits)x & (Bits)(-zero);
    const V magnitude = (V)((Bits)x ^ signBit);

    // Beyond |x| = 20 tanh is 1 in double; the limit keeps the exponent in range. NaN
    // compares false and so passes through.
    V z = magnitude + magnitude;
    z = z > 40.0 ? zero + 40.0 : z;

    // z = k·ln 2 + r: adding 1.5·2^52 rounds z/ln 2 to an integer held in the low bits of the
    // mantissa; ln 2 comes in two parts, the first with trailing zero bits so that k times it
    // is exact.
    const V magic = zero + 6755399441055744.0;
    const V shifted = z * 1.4426950408889634074 + magic;
    const V k = shifted - magic;
    t.r = (z - k * 6.93147180369123816490e-01) - k * 1.90821492927058770002e-10;

    // 2^k from the integer in `shifted`, moved into the exponent field.
    typedef unsigned long long Unsigned __attribute__ ((vector_size (sizeof (V)))); // wraps, even for NaN's bits
    t.scale = (V)((((Unsigned)shifted - (Unsigned)magic) + 1023u) << 52);
    t.sign = (V)signBit;
}

/** The second half: e^r − 1, then tanh from it, into x. */
template <typename V> __attribute__ ((always_inline)) inline void finishTanh (const TanhReduction<V>& t, V& x) noexcept
{
    using Bits = decltype (x < x);
    const V zero {};
    const V r = t.r;

    // e^r − 1 = r·(1 + r/2! + ... + r^10/11!) in Estrin's scheme (pairs, then r², r⁴, r⁸) for
    // a short chain. The floor keeps r⁴ and r⁸ out of the subnormal range near zero crossings;
    // below it the higher terms vanish against 1 either way.
    V r2 = r * r;
    r2 = r2 < 1.0e-100 ? zero + 1.0e-100 : r2;
    const V r4 = r2 * r2, r8 = r4 * r4;
    const V a0 = 1.0 + r * (1.0 / 2.0);
    const V a1 = (1.0 / 6.0) + r * (1.0 / 24.0);
    const V a2 = (1.0 / 120.0) + r * (1.0 / 720.0);
    const V a3 = (1.0 / 5040.0) + r * (1.0 / 40320.0);
    const V a4 = (1.0 / 362880.0) + r * (1.0 / 3628800.0);
    const V b0 = a0 + a1 * r2, b1 = a2 + a3 * r2, b2 = a4 + (1.0 / 39916800.0) * r2;
    const V q = r * ((b0 + b1 * r4) + b2 * r8);

    // e^{2|x|} − 1 = 2^k·(e^r − 1) + (2^k − 1), which cancels nothing; tanh |x| = m/(m + 2).
    const V m = t.scale * q + (t.scale - 1.0);
    x = (V)((Bits)(m / (m + 2.0)) | (Bits)t.sign);
}

/** x becomes tanh(x) in every lane: m/(m + 2) with m = e^{2|x|} − 1 and x's sign, relative
    error under 3e-14 (float rounding is 6e-8), ±1 beyond |x| = 20 and for ±infinity, NaN
    stays NaN. Works in place and inlines into callers built for wider registers. */
template <typename V> __attribute__ ((always_inline)) inline void tanhInPlace (V& x) noexcept
{
    TanhReduction<V> t;
    beginTanh (x, t);
    finishTanh (t, x);
}

} // namespace kol::lanes
