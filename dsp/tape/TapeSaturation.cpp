#include "dsp/tape/TapeSaturation.h"

#include "dsp/primitives/TanhPair.h"

namespace kol::tape
{

namespace
{
/** saturation::a80TapeCurve on two driven samples. */
struct A80Curve
{
    __m128d operator() (__m128d u) const noexcept
    {
        const __m128d bent = _mm_add_pd (u, _mm_mul_pd (_mm_mul_pd (_mm_set1_pd (0.003), u), u));
        return tanhPair (bent, 1.0 / 1.75);
    }
};

/** saturation::atr102TapeCurve on two driven samples. */
struct Atr102Curve
{
    __m128d operator() (__m128d u) const noexcept
    {
        const __m128d u2 = _mm_mul_pd (u, u);
        const __m128d cubic = _mm_mul_pd (_mm_mul_pd (_mm_mul_pd (_mm_set1_pd (0.06), u), u), u);
        const __m128d v = _mm_add_pd (u, _mm_div_pd (cubic, _mm_add_pd (_mm_set1_pd (1.0), u2)));
        const __m128d bent = _mm_add_pd (v, _mm_mul_pd (_mm_mul_pd (_mm_set1_pd (0.0015), v), v));
        return tanhPair (bent, 1.0 / 1.1);
    }
};

template <typename Curve>
void run (float* samples, int count, double drive, Curve curve) noexcept
{
    const __m128d gain = _mm_set1_pd (drive);
    const auto pair = [&] (__m128 twoFloats) { return _mm_cvtpd_ps (curve (_mm_mul_pd (_mm_cvtps_pd (twoFloats), gain))); };

    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 x = _mm_loadu_ps (samples + i);
        _mm_storeu_ps (samples + i, _mm_movelh_ps (pair (x), pair (_mm_movehl_ps (x, x))));
    }
    for (; i < count; ++i)
        samples[i] = _mm_cvtss_f32 (pair (_mm_set_ss (samples[i])));
}
} // namespace

void saturateBlock (float* samples, int count, double drive, TapeCurve curve) noexcept
{
    if (curve == TapeCurve::a80)
        run (samples, count, drive, A80Curve {});
    else
        run (samples, count, drive, Atr102Curve {});
}

} // namespace kol::tape
