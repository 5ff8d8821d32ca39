#pragma once

#include "dsp/primitives/Biquad.h"

#include <emmintrin.h>

// Two channels' sections in the two lanes of an SSE2 double register, for modules whose
// per-sample recursions are the cost: one instruction steps both channels, and the two
// independent recursions share the pipeline. Each lane does the scalar section's arithmetic in
// the same order, so the results are bit for bit those of Biquad::process.

namespace kol
{

namespace lanes
{
/** A pair with l in the low lane and r in the high lane. */
inline __m128d pairOf (double l, double r) noexcept
{
    return _mm_set_pd (r, l);
}
/** The low lane. */
inline double low (__m128d v) noexcept
{
    return _mm_cvtsd_f64 (v);
}
/** The high lane. */
inline double high (__m128d v) noexcept
{
    return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
}
/** Lane 0 (low) or 1 (high). */
inline double get (__m128d v, int lane) noexcept
{
    return lane == 0 ? low (v) : high (v);
}

/** Two floats (samples l and r) as a pair of doubles. */
inline __m128d load (float l, float r) noexcept
{
    return _mm_cvtps_pd (_mm_setr_ps (l, r, 0.0f, 0.0f));
}
/** Stores the two low float lanes to l and r. */
inline void store (__m128 v, float& l, float& r) noexcept
{
    l = _mm_cvtss_f32 (v);
    r = _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
}
} // namespace lanes

/** A left and a right Biquad stepped together, one per lane, their coefficients and memories
    held in registers for a block. */
struct BiquadPair
{
    __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2;

    /** Takes both sections' coefficients and memories. */
    BiquadPair (const Biquad& l, const Biquad& r) noexcept
        : b0 (lanes::pairOf (l.b0, r.b0))
        , b1 (lanes::pairOf (l.b1, r.b1))
        , b2 (lanes::pairOf (l.b2, r.b2))
        , a1 (lanes::pairOf (l.a1, r.a1))
        , a2 (lanes::pairOf (l.a2, r.a2))
        , x1 (lanes::pairOf (l.x1, r.x1))
        , x2 (lanes::pairOf (l.x2, r.x2))
        , y1 (lanes::pairOf (l.y1, r.y1))
        , y2 (lanes::pairOf (l.y2, r.y2))
    {
    }

    /** One step of both sections, in double (round the result to float as Biquad::process does). */
    __m128d process (__m128d x) noexcept
    {
        const __m128d feedForward
            = _mm_add_pd (_mm_add_pd (_mm_mul_pd (b0, x), _mm_mul_pd (b1, x1)), _mm_mul_pd (b2, x2));
        const __m128d y = _mm_sub_pd (_mm_sub_pd (feedForward, _mm_mul_pd (a1, y1)), _mm_mul_pd (a2, y2));
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    /** Hands one lane's memories (0 low, 1 high) back to its section. */
    void store (Biquad& section, int lane) const noexcept
    {
        section.x1 = lanes::get (x1, lane);
        section.x2 = lanes::get (x2, lane);
        section.y1 = lanes::get (y1, lane);
        section.y2 = lanes::get (y2, lane);
    }
};

} // namespace kol
