#include "dsp/primitives/SectionBank.h"

#include "dsp/primitives/BiquadPair.h"
#include "dsp/primitives/CpuFeatures.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kol
{

namespace
{
using Lanes = SectionBank::Lanes;

/** One step of a section in both lanes, in Biquad::process's order of operations. */
__attribute__ ((always_inline)) inline __m128d step (
    const Lanes& c, __m128d x, __m128d& x1, __m128d& x2, __m128d& y1, __m128d& y2) noexcept
{
    const __m128d feedForward
        = _mm_add_pd (_mm_add_pd (_mm_mul_pd (c.b0, x), _mm_mul_pd (c.b1, x1)), _mm_mul_pd (c.b2, x2));
    const __m128d y = _mm_sub_pd (_mm_sub_pd (feedForward, _mm_mul_pd (c.a1, y1)), _mm_mul_pd (c.a2, y2));
    x2 = _mm_and_pd (x1, c.keep);
    x1 = x;
    y2 = _mm_and_pd (y1, c.keep);
    y1 = y;
    return y;
}

/** A section's output as the next section takes it: rounded to float. */
__attribute__ ((always_inline)) inline __m128d roundedToFloat (__m128d y) noexcept
{
    return _mm_cvtps_pd (_mm_cvtpd_ps (y));
}

__attribute__ ((always_inline)) inline void storeFrame (__m128d y, float* left, float* right, int i) noexcept
{
    lanes::store (_mm_cvtpd_ps (y), left[i], right[i]);
}

/** The skewed chain at full depth: every one of the S sections steps at each sample, section k
    on frame i - k; frames first .. last - 1 enter, frames first - S + 1 .. last - S leave. The
    memories are locals for the loop so that they stay in registers. */
template <int S> void runFull (Lanes* slots, float* left, float* right, int first, int last) noexcept
{
    __m128d x1[size_t (S)], x2[size_t (S)], y1[size_t (S)], y2[size_t (S)], in[size_t (S)];
    for (int k = 0; k < S; ++k)
    {
        x1[k] = slots[k].x1;
        x2[k] = slots[k].x2;
        y1[k] = slots[k].y1;
        y2[k] = slots[k].y2;
        in[k] = slots[k].pending;
    }

    for (int i = first; i < last; ++i)
    {
        in[0] = lanes::load (left[i], right[i]);
        __m128d out[size_t (S)];
#pragma GCC unroll 16
        for (int k = 0; k < S; ++k)
            out[k] = step (slots[k], in[k], x1[k], x2[k], y1[k], y2[k]);
        storeFrame (out[S - 1], left, right, i - (S - 1));
#pragma GCC unroll 16
        for (int k = 1; k < S; ++k)
            in[k] = roundedToFloat (out[k - 1]);
    }

    for (int k = 0; k < S; ++k)
    {
        slots[k].x1 = x1[k];
        slots[k].x2 = x2[k];
        slots[k].y1 = y1[k];
        slots[k].y2 = y2[k];
        slots[k].pending = in[k];
    }
}

/** A member of sections 2j and 2j + 1 of S in the low and high halves (zero past the end). */
template <int S>
__attribute__ ((target ("avx2"), always_inline)) inline __m256d pairAt (
    const Lanes* slots, int j, __m128d Lanes::*member) noexcept
{
    const __m128d high = 2 * j + 1 < S ? slots[2 * j + 1].*member : _mm_setzero_pd();
    return _mm256_set_m128d (high, slots[2 * j].*member);
}

/** The low (half 0) or high half of a wide register. */
__attribute__ ((target ("avx2"), always_inline)) inline __m128d halfOf (__m256d v, int half) noexcept
{
    return half == 0 ? _mm256_castpd256_pd128 (v) : _mm256_extractf128_pd (v, 1);
}

/** Steps by which the high half of a wide register trails its low half. A register's two
    halves are computed by the same instructions, so the high half's input, the low half's
    rounded output, closes a loop through the conversions, the exchange of halves and the
    whole step (some 35 cycles); taking it this many steps late lets that loop overlap with
    itself, so that only each section's own recursion (about 9 cycles a step) bounds the chain. */
constexpr int wideSkew = 4;

/** The chain in AVX2 registers, two sections to a register (four lanes: left and right of
    section 2j low, of section 2j + 1 high, an odd chain's last high half unused). Section 2j
    trails section 2j - 1 by one step, section 2j + 1 trails section 2j by wideSkew steps,
    each taking its input that many steps after the section before gave it. */
template <int S> struct WideChain
{
    static constexpr int P = (S + 1) / 2;
    /** The step at which section k takes frame 0. */
    static constexpr int offsetOf (int k) noexcept { return k / 2 * (wideSkew + 1) + k % 2 * wideSkew; }
    static constexpr int lastOffset = offsetOf (S - 1);

    __m256d b0[size_t (P)], b1[size_t (P)], b2[size_t (P)], a1[size_t (P)], a2[size_t (P)], keep[size_t (P)];
    __m256d x1[size_t (P)], x2[size_t (P)], y1[size_t (P)], y2[size_t (P)];
    /** Every register's output of the last step, rounded to float. */
    __m256d rounded[size_t (P)];
    /** Each register's first step and the step after its last, per half (the masks of the
        steps while the chain fills and drains). */
    __m256d firstStep[size_t (P)], endStep[size_t (P)];
    /** The low halves' rounded outputs of the last wideSkew steps, for the high halves. */
    __m128d line[size_t (P)][size_t (wideSkew)];
};

/** One step of the wide chain: frame i enters section 0, frame i - lastOffset leaves section
    S - 1; ring is i modulo wideSkew, the place in the line of the low halves' outputs. While the chain fills or drains
   (masked), a section without a frame keeps its memories; what it computes reaches no section with a frame. */
template <int S, bool masked>
__attribute__ ((target ("avx2"), always_inline)) inline void wideStep (
    WideChain<S>& w, float* left, float* right, int n, int i, int ring) noexcept
{
    constexpr int P = WideChain<S>::P;
    const __m128d input = (!masked || i < n) ? lanes::load (left[i], right[i]) : _mm_setzero_pd();
    const __m256d step = _mm256_set1_pd (double (i));

    __m256d y[size_t (P)];
#pragma GCC unroll 8
    for (int j = 0; j < P; ++j)
    {
        const __m128d trailing = w.line[j][ring];
        const __m256d x = j == 0 ? _mm256_set_m128d (trailing, input)
                                 : _mm256_permute2f128_pd (w.rounded[j - 1], _mm256_castpd128_pd256 (trailing), 0x21);
        const __m256d feedForward
            = _mm256_add_pd (_mm256_add_pd (_mm256_mul_pd (w.b0[j], x), _mm256_mul_pd (w.b1[j], w.x1[j])),
                _mm256_mul_pd (w.b2[j], w.x2[j]));
        y[j] = _mm256_sub_pd (
            _mm256_sub_pd (feedForward, _mm256_mul_pd (w.a1[j], w.y1[j])), _mm256_mul_pd (w.a2[j], w.y2[j]));
        const __m256d x2 = _mm256_and_pd (w.x1[j], w.keep[j]), y2 = _mm256_and_pd (w.y1[j], w.keep[j]);
        if constexpr (masked)
        {
            const __m256d live = _mm256_and_pd (
                _mm256_cmp_pd (step, w.firstStep[j], _CMP_GE_OQ), _mm256_cmp_pd (step, w.endStep[j], _CMP_LT_OQ));
            w.x2[j] = _mm256_blendv_pd (w.x2[j], x2, live);
            w.x1[j] = _mm256_blendv_pd (w.x1[j], x, live);
            w.y2[j] = _mm256_blendv_pd (w.y2[j], y2, live);
            w.y1[j] = _mm256_blendv_pd (w.y1[j], y[j], live);
        }
        else
        {
            w.x2[j] = x2;
            w.x1[j] = x;
            w.y2[j] = y2;
            w.y1[j] = y[j];
        }
    }

#pragma GCC unroll 8
    for (int j = 0; j < P; ++j)
    {
        w.rounded[j] = _mm256_cvtps_pd (_mm256_cvtpd_ps (y[j]));
        w.line[j][ring] = _mm256_castpd256_pd128 (w.rounded[j]);
    }

    const int out = i - WideChain<S>::lastOffset;
    if (!masked || out >= 0)
    {
        const __m128 leaving = _mm256_cvtpd_ps (y[P - 1]);
        if constexpr (S % 2 == 0)
            lanes::store (_mm_movehl_ps (leaving, leaving), left[out], right[out]);
        else
            lanes::store (leaving, left[out], right[out]);
    }
}

/** The whole block through the chain in AVX2 registers. Each lane does the SSE2 form's
    arithmetic in its order (the target has no FMA, so nothing is contracted): the two agree
    bit for bit. */
template <int S>
__attribute__ ((target ("avx2"))) void runWide (Lanes* slots, float* left, float* right, int n) noexcept
{
    using Chain = WideChain<S>;
    Chain w;
    for (int j = 0; j < Chain::P; ++j)
    {
        w.b0[j] = pairAt<S> (slots, j, &Lanes::b0);
        w.b1[j] = pairAt<S> (slots, j, &Lanes::b1);
        w.b2[j] = pairAt<S> (slots, j, &Lanes::b2);
        w.a1[j] = pairAt<S> (slots, j, &Lanes::a1);
        w.a2[j] = pairAt<S> (slots, j, &Lanes::a2);
        w.keep[j] = pairAt<S> (slots, j, &Lanes::keep);
        w.x1[j] = pairAt<S> (slots, j, &Lanes::x1);
        w.x2[j] = pairAt<S> (slots, j, &Lanes::x2);
        w.y1[j] = pairAt<S> (slots, j, &Lanes::y1);
        w.y2[j] = pairAt<S> (slots, j, &Lanes::y2);
        w.rounded[j] = _mm256_setzero_pd();
        const double low = Chain::offsetOf (2 * j), high = Chain::offsetOf (2 * j + 1);
        w.firstStep[j] = _mm256_set_pd (high, high, low, low);
        w.endStep[j] = _mm256_add_pd (w.firstStep[j], _mm256_set1_pd (double (n)));
        for (auto& v : w.line[j])
            v = _mm_setzero_pd();
    }

    // Filling, full, draining; a block shorter than the chain never fills it.
    const int filled = std::min (Chain::lastOffset, n);
    int i = 0;
    for (; i < filled; ++i)
        wideStep<S, true> (w, left, right, n, i, i % wideSkew);
    for (; i < n && i % wideSkew != 0; ++i)
        wideStep<S, false> (w, left, right, n, i, i % wideSkew);
    // Whole turns of the line, so that each step's place in it is a constant.
    for (; i + wideSkew <= n; i += wideSkew)
    {
#pragma GCC unroll 8
        for (int ring = 0; ring < wideSkew; ++ring)
            wideStep<S, false> (w, left, right, n, i + ring, ring);
    }
    for (; i < n; ++i)
        wideStep<S, false> (w, left, right, n, i, i % wideSkew);
    for (; i < n + Chain::lastOffset; ++i)
        wideStep<S, true> (w, left, right, n, i, i % wideSkew);

    for (int k = 0; k < S; ++k)
    {
        Lanes& s = slots[k];
        const int j = k / 2, half = k % 2;
        s.x1 = halfOf (w.x1[j], half);
        s.x2 = halfOf (w.x2[j], half);
        s.y1 = halfOf (w.y1[j], half);
        s.y2 = halfOf (w.y2[j], half);
    }
}

using FullRun = void (*) (Lanes*, float*, float*, int, int) noexcept;
using WideRun = void (*) (Lanes*, float*, float*, int) noexcept;

template <int... S> constexpr auto fullRuns (std::integer_sequence<int, S...>)
{
    return std::array<FullRun, sizeof...(S)> { &runFull<S + 1>... };
}

template <int... S> constexpr auto wideRuns (std::integer_sequence<int, S...>)
{
    return std::array<WideRun, sizeof...(S)> { &runWide<S + 1>... };
}

constexpr auto fullRunFor = fullRuns (std::make_integer_sequence<int, SectionBank::maxSections> {});
constexpr auto wideRunFor = wideRuns (std::make_integer_sequence<int, SectionBank::maxSections> {});

template <int... S> constexpr auto wideFills (std::integer_sequence<int, S...>)
{
    return std::array<int, sizeof...(S)> { WideChain<S + 1>::lastOffset... };
}

/** Steps the wide chain of each length takes to fill. */
constexpr auto wideFillSteps = wideFills (std::make_integer_sequence<int, SectionBank::maxSections> {});

/** One step of the skewed chain while it fills or drains: sections lo .. hi step, section k
    on frame i - k, out of S. From the top down, so that each section takes the input that was
    pending before the step. */
void stepPart (Lanes* slots, int S, int lo, int hi, float* left, float* right, int i) noexcept
{
    for (int k = hi; k >= lo; --k)
    {
        Lanes& s = slots[k];
        const __m128d x = k == 0 ? lanes::load (left[i], right[i]) : s.pending;
        const __m128d y = step (s, x, s.x1, s.x2, s.y1, s.y2);
        if (k == S - 1)
            storeFrame (y, left, right, i - (S - 1));
        else
            slots[k + 1].pending = roundedToFloat (y);
    }
}
} // namespace

SectionBank::SectionBank (float* leftSamples, float* rightSamples, int n) noexcept
    : left (leftSamples)
    , right (rightSamples != nullptr ? rightSamples : leftSamples)
    , numSamples (n)
    , mono (rightSamples == nullptr)
{
}

void SectionBank::queue (const double (&c)[2][5], bool secondOrder, const Owner& owner) noexcept
{
    if (count == maxSections)
        run();

    Lanes& s = slots[count];
    s.b0 = lanes::pairOf (c[0][0], c[1][0]);
    s.b1 = lanes::pairOf (c[0][1], c[1][1]);
    s.b2 = secondOrder ? lanes::pairOf (c[0][2], c[1][2]) : _mm_set1_pd (-0.0);
    s.a1 = lanes::pairOf (c[0][3], c[1][3]);
    s.a2 = secondOrder ? lanes::pairOf (c[0][4], c[1][4]) : _mm_setzero_pd();
    s.keep = secondOrder ? _mm_castsi128_pd (_mm_set1_epi32 (-1)) : _mm_setzero_pd();
    s.x1 = lanes::pairOf (*owner.x1[0], *owner.x1[1]);
    s.y1 = lanes::pairOf (*owner.y1[0], *owner.y1[1]);
    s.x2 = secondOrder ? lanes::pairOf (*owner.x2[0], *owner.x2[1]) : _mm_setzero_pd();
    s.y2 = secondOrder ? lanes::pairOf (*owner.y2[0], *owner.y2[1]) : _mm_setzero_pd();
    s.pending = _mm_setzero_pd();
    owners[count] = owner;
    ++count;
}

void SectionBank::add (Biquad& l, Biquad& r) noexcept
{
    Biquad& rightSection = mono ? l : r;
    const double c[2][5] = { { l.b0, l.b1, l.b2, l.a1, l.a2 },
        { rightSection.b0, rightSection.b1, rightSection.b2, rightSection.a1, rightSection.a2 } };
    queue (c, true,
        { { &l.x1, &rightSection.x1 }, { &l.x2, &rightSection.x2 }, { &l.y1, &rightSection.y1 },
            { &l.y2, &rightSection.y2 } });
}

void SectionBank::add (detail::FirstOrderSection& l, detail::FirstOrderSection& r) noexcept
{
    detail::FirstOrderSection& rightSection = mono ? l : r;
    const double c[2][5]
        = { { l.b0, l.b1, 0.0, l.a1, 0.0 }, { rightSection.b0, rightSection.b1, 0.0, rightSection.a1, 0.0 } };
    queue (c, false,
        { { &l.x1, &rightSection.x1 }, { nullptr, nullptr }, { &l.y1, &rightSection.y1 }, { nullptr, nullptr } });
}

void SectionBank::add (detail::ButterworthCascade& l, detail::ButterworthCascade& r) noexcept
{
    detail::ButterworthCascade& rightCascade = mono ? l : r;
    if (l.hasFirstOrder != rightCascade.hasFirstOrder || l.numBiquads != rightCascade.numBiquads)
    {
        // Channels of different layouts (never designed so) run one after the other.
        run();
        for (auto [cascade, samples] : { std::pair { &l, left }, { &rightCascade, right } })
        {
            SectionBank single (samples, nullptr, numSamples);
            single.add (*cascade, *cascade);
        }
        return;
    }

    if (l.hasFirstOrder)
        add (l.firstOrder, rightCascade.firstOrder);
    for (int k = 0; k < l.numBiquads; ++k)
        add (l.biquads[k], rightCascade.biquads[k]);
}

void SectionBank::run() noexcept
{
    run (cpu::hasAvx2());
}

void SectionBank::run (bool wideLanes) noexcept
{
    const int S = count;
    const int n = numSamples;
    if (S == 0 || n <= 0 || left == nullptr)
    {
        count = 0;
        return;
    }

    // The wide chain fills and drains over more steps than the narrow one; on a block not
    // several times longer than that, the narrow one is quicker (the two agree bit for bit).
    if (wideLanes && S > 1 && n >= 4 * wideFillSteps[size_t (S - 1)] && cpu::hasAvx2())
    {
        wideRunFor[size_t (S - 1)](slots, left, right, n);
        handBack();
        count = 0;
        return;
    }

    // Step i takes frame i into section 0 and frame i - S + 1 out of the last section; sections
    // lo .. hi have a frame at that step.
    for (int i = 0; i < n + S - 1;)
    {
        const int lo = std::max (0, i - n + 1), hi = std::min (i, S - 1);
        if (lo == 0 && hi == S - 1)
        {
            fullRunFor[size_t (S - 1)](slots, left, right, i, n);
            i = n;
        }
        else
        {
            stepPart (slots, S, lo, hi, left, right, i);
            ++i;
        }
    }

    handBack();
    count = 0;
}

void SectionBank::handBack() noexcept
{
    const int lanesUsed = mono ? 1 : 2;
    for (int k = 0; k < count; ++k)
    {
        const Owner& o = owners[k];
        for (int lane = 0; lane < lanesUsed; ++lane)
        {
            *o.x1[lane] = lanes::get (slots[k].x1, lane);
            *o.y1[lane] = lanes::get (slots[k].y1, lane);
            if (o.x2[lane] != nullptr)
            {
                *o.x2[lane] = lanes::get (slots[k].x2, lane);
                *o.y2[lane] = lanes::get (slots[k].y2, lane);
            }
        }
    }
}

} // namespace kol
