#include "dsp/exciter/HarmonicGenerator.h"

#include <juce_core/juce_core.h>

#include <emmintrin.h>

namespace kol
{

void HarmonicGenerator::design (double tuneHz, double oversampledRate) noexcept
{
    bandSplit.design (tuneHz, oversampledRate);
    cleanUp.design (tuneHz, oversampledRate);
    dcCoeff = std::exp (-2.0 * juce::MathConstants<double>::pi * 20.0 / oversampledRate);
    attackCoeff = 1.0 - std::exp (-1.0 / (0.0005 * oversampledRate));
    releaseCoeff = 1.0 - std::exp (-1.0 / (0.05 * oversampledRate));
    slowCoeff = 1.0 - std::exp (-1.0 / (0.2 * oversampledRate));
}

void HarmonicGenerator::reset() noexcept
{
    bandSplit.reset();
    cleanUp.reset();
    dcIn = dcOut = 0.0;
    fastEnvelope = slowEnvelope = 0.0;
}

namespace
{
/** One trapezoidal state-variable filter with a channel in each lane. */
struct SvfPair
{
    __m128d a1, a2, a3, k, ic1, ic2;

    SvfPair (const TrapezoidalSvf& l, const TrapezoidalSvf& r) noexcept
        : a1 (_mm_set_pd (r.a1, l.a1)), a2 (_mm_set_pd (r.a2, l.a2)), a3 (_mm_set_pd (r.a3, l.a3)),
          k (_mm_set_pd (r.k, l.k)), ic1 (_mm_set_pd (r.ic1, l.ic1)), ic2 (_mm_set_pd (r.ic2, l.ic2))
    {
    }

    /** The high-pass output, step for step as TrapezoidalSvf::highPass. */
    __m128d highPass (__m128d x) noexcept
    {
        const __m128d u = _mm_sub_pd (x, ic2);
        const __m128d band = _mm_add_pd (_mm_mul_pd (a1, ic1), _mm_mul_pd (a2, u));
        const __m128d low = _mm_add_pd (_mm_add_pd (ic2, _mm_mul_pd (a2, ic1)), _mm_mul_pd (a3, u));
        ic1 = _mm_sub_pd (_mm_add_pd (band, band), ic1);
        ic2 = _mm_sub_pd (_mm_add_pd (low, low), ic2);
        return _mm_sub_pd (_mm_sub_pd (x, _mm_mul_pd (k, band)), low);
    }

    void store (TrapezoidalSvf& l, TrapezoidalSvf& r) const noexcept
    {
        l.ic1 = _mm_cvtsd_f64 (ic1);
        r.ic1 = _mm_cvtsd_f64 (_mm_unpackhi_pd (ic1, ic1));
        l.ic2 = _mm_cvtsd_f64 (ic2);
        r.ic2 = _mm_cvtsd_f64 (_mm_unpackhi_pd (ic2, ic2));
    }
};

__m128d pairOf (double l, double r) noexcept { return _mm_set_pd (r, l); }
double lowLane (__m128d v) noexcept { return _mm_cvtsd_f64 (v); }
double highLane (__m128d v) noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }

/** jlimit (lo, hi, v) with its answers for every input, NaN included. */
__m128d limit (__m128d lo, __m128d hi, __m128d v) noexcept { return _mm_min_pd (hi, _mm_max_pd (lo, v)); }
} // namespace

void HarmonicGenerator::processPair (HarmonicGenerator& left, HarmonicGenerator& right, float* leftSamples,
                                     float* rightSamples, int count, double base) noexcept
{
    SvfPair bandSplit (left.bandSplit, right.bandSplit), cleanUp (left.cleanUp, right.cleanUp);
    __m128d dcIn = pairOf (left.dcIn, right.dcIn), dcOut = pairOf (left.dcOut, right.dcOut);
    __m128d fast = pairOf (left.fastEnvelope, right.fastEnvelope), slow = pairOf (left.slowEnvelope, right.slowEnvelope);
    const __m128d dcCoeff = pairOf (left.dcCoeff, right.dcCoeff);
    const __m128d attack = pairOf (left.attackCoeff, right.attackCoeff);
    const __m128d release = pairOf (left.releaseCoeff, right.releaseCoeff);
    const __m128d slowCoeff = pairOf (left.slowCoeff, right.slowCoeff);

    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd (1.0), minusOne = _mm_set1_pd (-1.0);
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d shareLimit = _mm_set1_pd (0.9), baseShare = _mm_set1_pd (base);
    const __m128d half = _mm_set1_pd (0.5);
    const __m128d headroom = _mm_sub_pd (shareLimit, baseShare);

    for (int i = 0; i < count; ++i)
    {
        __m128d x = _mm_cvtps_pd (_mm_setr_ps (leftSamples[i], rightSamples[i], 0.0f, 0.0f));
        x = _mm_and_pd (_mm_cmpeq_pd (_mm_sub_pd (x, x), zero), x); // non-finite counts as 0

        const __m128d hp = bandSplit.highPass (x);
        const __m128d e = _mm_andnot_pd (signBit, hp);
        const __m128d rising = _mm_cmpgt_pd (e, fast);
        const __m128d coeff = _mm_or_pd (_mm_and_pd (rising, attack), _mm_andnot_pd (rising, release));
        fast = _mm_add_pd (fast, _mm_mul_pd (_mm_sub_pd (e, fast), coeff));

        const __m128d level = fast;
        const __m128d n = limit (minusOne, one, _mm_div_pd (hp, _mm_max_pd (level, _mm_set1_pd (0.000001))));
        slow = _mm_add_pd (slow, _mm_mul_pd (_mm_sub_pd (e, slow), slowCoeff));
        const __m128d transient = limit (zero, one, _mm_div_pd (_mm_sub_pd (e, _mm_mul_pd (_mm_set1_pd (1.15), slow)),
                                                                _mm_add_pd (slow, _mm_set1_pd (0.00001))));
        const __m128d w = _mm_min_pd (_mm_add_pd (baseShare, _mm_mul_pd (_mm_mul_pd (half, transient), headroom)), shareLimit);

        const __m128d level2 = _mm_mul_pd (level, level);
        const __m128d second = _mm_sub_pd (_mm_mul_pd (_mm_mul_pd (_mm_set1_pd (2.0), n), n), one);
        const __m128d third = _mm_sub_pd (_mm_mul_pd (_mm_mul_pd (_mm_mul_pd (_mm_set1_pd (4.0), n), n), n),
                                          _mm_mul_pd (_mm_set1_pd (3.0), n));
        const __m128d h = _mm_add_pd (_mm_mul_pd (_mm_mul_pd (_mm_sub_pd (one, w), level2), second),
                                      _mm_mul_pd (_mm_mul_pd (_mm_mul_pd (w, level2), level), third));

        const __m128d y = _mm_add_pd (_mm_sub_pd (h, dcIn), _mm_mul_pd (dcCoeff, dcOut));
        dcIn = h;
        dcOut = y;

        const __m128 out = _mm_cvtpd_ps (cleanUp.highPass (y));
        rightSamples[i] = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, 1));
        leftSamples[i] = _mm_cvtss_f32 (out);
    }

    bandSplit.store (left.bandSplit, right.bandSplit);
    cleanUp.store (left.cleanUp, right.cleanUp);
    left.dcIn = lowLane (dcIn);
    right.dcIn = highLane (dcIn);
    left.dcOut = lowLane (dcOut);
    right.dcOut = highLane (dcOut);
    left.fastEnvelope = lowLane (fast);
    right.fastEnvelope = highLane (fast);
    left.slowEnvelope = lowLane (slow);
    right.slowEnvelope = highLane (slow);
}

} // namespace kol
