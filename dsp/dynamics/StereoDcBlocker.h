#pragma once

#include "dsp/primitives/ModuleCommon.h"

#include <cmath>
#include <emmintrin.h>

namespace kol::dynamics
{

/** The output DC blocker of a dynamics model for its two channels, with its cut-off. */
class StereoDcBlocker
{
public:
    /** The coefficient for a cut-off at the rate; called from prepare. */
    void prepare (double cutoffHz, double sampleRate) noexcept
    {
        coeff = common::DcBlocker::coefficient (cutoffHz, sampleRate);
    }
    /** Clears both memories; the coefficient stays. */
    void reset() noexcept
    {
        channel[0].reset();
        channel[1].reset();
    }
    /** One sample of channel c (0 or 1). */
    float process (int c, float x) noexcept { return channel[c].process (x, coeff); }
    /** n samples of both channels from in[c] to out[c] (which may be the same arrays), or of
        channel 0 alone when mono, two samples per step: with d = x - x', the second output is
        d₂ + c·d₁ + c²·y', so the recursion advances two samples per product and the block
        runs at twice the rate of process(), the same to double rounding. */
    void processBlock (const float* const in[2], float* const out[2], int n, bool mono) noexcept
    {
        const float* const right = mono ? in[0] : in[1];
        float* const rightOut = mono ? out[0] : out[1];
        const __m128d c = _mm_set1_pd (coeff), cSquared = _mm_set1_pd (coeff * coeff);
        __m128d previousIn = _mm_setr_pd (channel[0].in, mono ? channel[0].in : channel[1].in);
        __m128d y = _mm_setr_pd (channel[0].out, mono ? channel[0].out : channel[1].out);
        int i = 0;
        for (; i + 1 < n; i += 2)
        {
            const __m128d x1 = _mm_cvtps_pd (_mm_setr_ps (in[0][i], right[i], 0.0f, 0.0f));
            const __m128d x2 = _mm_cvtps_pd (_mm_setr_ps (in[0][i + 1], right[i + 1], 0.0f, 0.0f));
            const __m128d d1 = _mm_sub_pd (x1, previousIn), d2 = _mm_sub_pd (x2, x1);
            const __m128d y1 = _mm_add_pd (d1, _mm_mul_pd (c, y));
            const __m128d y2 = _mm_add_pd (_mm_add_pd (d2, _mm_mul_pd (c, d1)), _mm_mul_pd (cSquared, y));
            const __m128 f1 = _mm_cvtpd_ps (y1), f2 = _mm_cvtpd_ps (y2);
            // The right channel first: for a mono block both lanes are channel 0's.
            rightOut[i] = _mm_cvtss_f32 (_mm_shuffle_ps (f1, f1, 1));
            rightOut[i + 1] = _mm_cvtss_f32 (_mm_shuffle_ps (f2, f2, 1));
            out[0][i] = _mm_cvtss_f32 (f1);
            out[0][i + 1] = _mm_cvtss_f32 (f2);
            previousIn = x2;
            y = y2;
        }
        for (; i < n; ++i)
        {
            const __m128d x1 = _mm_cvtps_pd (_mm_setr_ps (in[0][i], right[i], 0.0f, 0.0f));
            y = _mm_add_pd (_mm_sub_pd (x1, previousIn), _mm_mul_pd (c, y));
            const __m128 f = _mm_cvtpd_ps (y);
            rightOut[i] = _mm_cvtss_f32 (_mm_shuffle_ps (f, f, 1));
            out[0][i] = _mm_cvtss_f32 (f);
            previousIn = x1;
        }
        channel[0].in = _mm_cvtsd_f64 (previousIn);
        channel[0].out = _mm_cvtsd_f64 (y);
        if (!mono)
        {
            channel[1].in = _mm_cvtsd_f64 (_mm_unpackhi_pd (previousIn, previousIn));
            channel[1].out = _mm_cvtsd_f64 (_mm_unpackhi_pd (y, y));
        }
    }

    /** True while both memories are finite. */
    bool isFinite() const noexcept
    {
        return std::isfinite (channel[0].in + channel[0].out + channel[1].in + channel[1].out);
    }

private:
    double coeff = 0.999;
    common::DcBlocker channel[2];
};

} // namespace kol::dynamics
