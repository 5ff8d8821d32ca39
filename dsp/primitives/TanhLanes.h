#pragma once

// kol::fastTanhPair over every lane of a vector of doubles of any width, for saturation
// curves that run per sample at a multiple of the rate: two lanes compile to SSE2, four to AVX
// where a caller is built for it. Step for step the same arithmetic as fastTanhPair, so the
// results are bit for bit the same at every width.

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

/** x becomes tanh(x) in every lane, as kol::fastTanhPair computes it: m/(m + 2) with
    m = e^{2|x|} − 1 and x's sign, relative error under 3e-14 (float rounding is 6e-8), ±1
    beyond |x| = 20 and for ±infinity, NaN stays NaN. Works in place (vectors wider than the
    caller's build are never passed by value) and inlines into callers built for wider
    registers. */
template <typename V>
__attribute__ ((always_inline)) inline void tanhInPlace (V& x) noexcept
{
    using Bits = decltype (x < x); // 64-bit integers, one per lane, for the sign
    const V zero {};
    const Bits signBit = (Bits) x & (Bits) (-zero);
    const V magnitude = (V) ((Bits) x ^ signBit);

    // Beyond |x| = 20 tanh is 1 in double; the limit keeps the exponent in range. NaN
    // compares false and so passes through.
    V z = magnitude + magnitude;
    z = z > 40.0 ? zero + 40.0 : z;

    // e^z − 1 with z = k·ln 2 + r, |r| ≤ ln 2 / 2. Adding 1.5·2^52 rounds z/ln 2 to an integer
    // held in the low bits of the mantissa; ln 2 comes in two parts, the first with trailing
    // zero bits so that k times it is exact.
    const V magic = zero + 6755399441055744.0;
    const V shifted = z * 1.4426950408889634074 + magic;
    const V k = shifted - magic;
    const V r = (z - k * 6.93147180369123816490e-01) - k * 1.90821492927058770002e-10;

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

    // 2^k from the integer in `shifted`, moved into the exponent field; then
    // 2^k·(e^r − 1) + (2^k − 1), which cancels nothing for z ≥ 0.
    typedef unsigned long long Unsigned __attribute__ ((vector_size (sizeof (V)))); // wraps, even for NaN's bits
    const V scale = (V) ((((Unsigned) shifted - (Unsigned) magic) + 1023u) << 52);
    const V t = scale * q + (scale - 1.0);

    x = (V) ((Bits) (t / (t + 2.0)) | signBit);
}

} // namespace kol::lanes
