#include "dsp/exciter/HarmonicGenerator.h"

#include "dsp/exciter/TrapezoidalSvfPair.h"

#include <juce_core/juce_core.h>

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
/** jlimit (lo, hi, v) for a finite v, with the constants as the second operands, where the
    compiler can take them straight from memory. (A NaN would come out as hi; none reaches it.) */
__m128d clampFinite (__m128d lo, __m128d hi, __m128d v) noexcept
{
    return _mm_min_pd (_mm_max_pd (v, lo), hi);
}
} // namespace

void HarmonicGenerator::processPair (HarmonicGenerator& left, HarmonicGenerator& right, float* leftSamples,
    float* rightSamples, int count, double base) noexcept
{
    TrapezoidalSvfPair bandSplit (left.bandSplit, right.bandSplit), cleanUp (left.cleanUp, right.cleanUp);
    __m128d dcIn = lanes::pairOf (left.dcIn, right.dcIn), dcOut = lanes::pairOf (left.dcOut, right.dcOut);
    __m128d fast = lanes::pairOf (left.fastEnvelope, right.fastEnvelope),
            slow = lanes::pairOf (left.slowEnvelope, right.slowEnvelope);
    const __m128d dcCoeff = lanes::pairOf (left.dcCoeff, right.dcCoeff);
    const __m128d attack = lanes::pairOf (left.attackCoeff, right.attackCoeff);
    const __m128d release = lanes::pairOf (left.releaseCoeff, right.releaseCoeff);
    const __m128d slowCoeff = lanes::pairOf (left.slowCoeff, right.slowCoeff);

    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd (1.0), minusOne = _mm_set1_pd (-1.0);
    const __m128d magnitudeBits = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffff));
    const __m128d shareLimit = _mm_set1_pd (0.9), baseShare = _mm_set1_pd (base);
    const __m128d halfHeadroom = _mm_mul_pd (_mm_set1_pd (0.5), _mm_sub_pd (shareLimit, baseShare));

    struct Band
    {
        __m128d hp, e, level, slow;
    };

    // Stage 1: the band above the tune and its two envelopes.
    const auto splitBand = [&] (int i) noexcept
    {
        __m128d x = lanes::load (leftSamples[i], rightSamples[i]);
        x = _mm_and_pd (_mm_cmpeq_pd (_mm_sub_pd (x, x), zero), x); // non-finite counts as 0

        Band b;
        b.hp = bandSplit.highPass (x);
        b.e = _mm_and_pd (b.hp, magnitudeBits);
        // The attack coefficient is the larger, so the larger product is the rising one's:
        // the same step as choosing the coefficient by e > E, without the select.
        const __m128d towards = _mm_sub_pd (b.e, fast);
        fast = _mm_add_pd (fast, _mm_max_pd (_mm_mul_pd (towards, attack), _mm_mul_pd (towards, release)));
        slow = _mm_add_pd (slow, _mm_mul_pd (_mm_sub_pd (b.e, slow), slowCoeff));
        b.level = fast;
        b.slow = slow;
        return b;
    };

    // Stage 2: the harmonics of the level-normalised band, DC-blocked.
    const auto harmonics = [&] (const Band& b) noexcept
    {
        const __m128d n = clampFinite (minusOne, one, _mm_div_pd (b.hp, _mm_max_pd (b.level, _mm_set1_pd (0.000001))));
        const __m128d transient = clampFinite (zero, one,
            _mm_div_pd (
                _mm_sub_pd (b.e, _mm_mul_pd (_mm_set1_pd (1.15), b.slow)), _mm_add_pd (b.slow, _mm_set1_pd (0.00001))));
        const __m128d w = _mm_min_pd (_mm_add_pd (baseShare, _mm_mul_pd (transient, halfHeadroom)), shareLimit);

        // (1 − w)·E²·T2(n) + w·E³·T3(n), written as a blend of the two harmonics.
        const __m128d level2 = _mm_mul_pd (b.level, b.level);
        const __m128d n2 = _mm_mul_pd (n, n);
        const __m128d second = _mm_mul_pd (level2, _mm_sub_pd (_mm_add_pd (n2, n2), one));
        const __m128d third = _mm_mul_pd (_mm_mul_pd (level2, b.level),
            _mm_mul_pd (n, _mm_sub_pd (_mm_mul_pd (_mm_set1_pd (4.0), n2), _mm_set1_pd (3.0))));
        const __m128d h = _mm_add_pd (second, _mm_mul_pd (w, _mm_sub_pd (third, second)));

        const __m128d y = _mm_add_pd (_mm_sub_pd (h, dcIn), _mm_mul_pd (dcCoeff, dcOut));
        dcIn = h;
        dcOut = y;
        return y;
    };

    // Stage 3: filter B, written back in place.
    const auto emit = [&] (int i, __m128d y) noexcept
    { lanes::store (_mm_cvtpd_ps (cleanUp.highPass (y)), leftSamples[i], rightSamples[i]); };

    // A sample enters stage 1 while the one before it is in stage 2 and the one before that in
    // stage 3: each stage keeps its own order, and the three short dependency chains of
    // neighbouring samples overlap instead of forming one long chain per sample.
    if (count == 1)
    {
        emit (0, harmonics (splitBand (0)));
    }
    else if (count > 1)
    {
        const Band first = splitBand (0);
        Band pending = splitBand (1);
        __m128d y = harmonics (first);
        for (int i = 2; i < count; ++i)
        {
            const Band next = splitBand (i);
            const __m128d yNext = harmonics (pending);
            emit (i - 2, y);
            pending = next;
            y = yNext;
        }
        const __m128d last = harmonics (pending);
        emit (count - 2, y);
        emit (count - 1, last);
    }

    bandSplit.store (left.bandSplit, 0);
    bandSplit.store (right.bandSplit, 1);
    cleanUp.store (left.cleanUp, 0);
    cleanUp.store (right.cleanUp, 1);
    left.dcIn = lanes::low (dcIn);
    right.dcIn = lanes::high (dcIn);
    left.dcOut = lanes::low (dcOut);
    right.dcOut = lanes::high (dcOut);
    left.fastEnvelope = lanes::low (fast);
    right.fastEnvelope = lanes::high (fast);
    left.slowEnvelope = lanes::low (slow);
    right.slowEnvelope = lanes::high (slow);
}

} // namespace kol
