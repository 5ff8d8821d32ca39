#pragma once

#include <emmintrin.h>

namespace kol
{

/** The first half of fastTanhPair: the sign and the reduced argument. A loop that saturates
    sample after sample can begin the next sample while it finishes the one before, so the long
    chain of one evaluation never holds up the loop. */
struct TanhPairReduction
{
    __m128d sign;  ///< the sign bits of x
    __m128d r;     ///< 2|x| − k ln 2, |r| ≤ ln 2 / 2
    __m128d scale; ///< 2^k
};

/** Takes the sign off and splits 2|x| into k ln 2 + r. */
inline TanhPairReduction beginTanhPair (__m128d x) noexcept
{
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d magnitude = _mm_andnot_pd (signBit, x);
    // Above 2|x| = 40 the quotient is 1 in double; the operand order keeps a NaN.
    const __m128d a = _mm_min_pd (_mm_set1_pd (40.0), _mm_add_pd (magnitude, magnitude));

    // a = k ln2 + r with the two-part ln 2, so r stays exact for every k reached here.
    const __m128i k = _mm_cvtpd_epi32 (_mm_mul_pd (a, _mm_set1_pd (1.4426950408889634074)));
    const __m128d kd = _mm_cvtepi32_pd (k);

    TanhPairReduction t;
    t.sign = _mm_and_pd (signBit, x);
    t.r = _mm_sub_pd (_mm_sub_pd (a, _mm_mul_pd (kd, _mm_set1_pd (6.93147180369123816490e-01))),
                      _mm_mul_pd (kd, _mm_set1_pd (1.90821492927058770002e-10)));
    // 2^k from its exponent bits (0 <= k <= 58).
    const __m128i k64 = _mm_unpacklo_epi32 (k, _mm_setzero_si128());
    t.scale = _mm_castsi128_pd (_mm_slli_epi64 (_mm_add_epi64 (k64, _mm_set1_epi64x (1023)), 52));
    return t;
}

/** The second half of fastTanhPair: e^r − 1, then tanh from it. */
inline __m128d finishTanhPair (const TanhPairReduction& t) noexcept
{
    const __m128d r = t.r;
    // e^r − 1 = r (1 + r/2! + r^2/3! + ... + r^10/11!), in Estrin's scheme: the terms pair up
    // in powers of r^2, r^4 and r^8, so the chain is four steps long instead of eleven.
    const auto term = [r] (double low, double high) noexcept {
        return _mm_add_pd (_mm_set1_pd (low), _mm_mul_pd (_mm_set1_pd (high), r));
    };
    // The floor keeps r^4 and r^8 out of the subnormal range near zero crossings and in decaying
    // tails; below it the higher terms vanish against 1 either way.
    const __m128d r2 = _mm_max_pd (_mm_mul_pd (r, r), _mm_set1_pd (1.0e-100));
    const __m128d r4 = _mm_mul_pd (r2, r2);
    const __m128d r8 = _mm_mul_pd (r4, r4);
    const __m128d low = _mm_add_pd (_mm_add_pd (term (1.0, 0.5), _mm_mul_pd (term (1.0 / 6.0, 1.0 / 24.0), r2)),
                                    _mm_mul_pd (_mm_add_pd (term (1.0 / 120.0, 1.0 / 720.0),
                                                            _mm_mul_pd (term (1.0 / 5040.0, 1.0 / 40320.0), r2)),
                                                r4));
    const __m128d high = _mm_add_pd (term (1.0 / 362880.0, 1.0 / 3628800.0), _mm_mul_pd (_mm_set1_pd (1.0 / 39916800.0), r2));
    const __m128d p = _mm_mul_pd (r, _mm_add_pd (low, _mm_mul_pd (high, r8)));

    // e^a − 1 = 2^k (e^r − 1) + (2^k − 1).
    const __m128d m = _mm_add_pd (_mm_mul_pd (t.scale, p), _mm_sub_pd (t.scale, _mm_set1_pd (1.0)));
    return _mm_or_pd (t.sign, _mm_div_pd (m, _mm_add_pd (m, _mm_set1_pd (2.0))));
}

/** tanh of both lanes of a double pair without a library call and without a branch, for
    saturators that run two channels side by side: tanh |x| = m / (m + 2) with m = e^{2|x|} − 1,
    which cancels nowhere, and e^{2|x|} − 1 from a degree-11 Taylor polynomial of the reduced
    argument (|r| ≤ ln 2 / 2, Estrin's scheme) scaled by 2^k. Relative error under 3e-14 over
    the whole line (the polynomial's truncation; float rounding is 6e-8); |x| beyond 20 gives
    exactly ±1, NaN stays NaN. */
inline __m128d fastTanhPair (__m128d x) noexcept { return finishTanhPair (beginTanhPair (x)); }

} // namespace kol
