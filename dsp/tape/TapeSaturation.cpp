#include "dsp/tape/TapeSaturation.h"

#include "dsp/primitives/CpuFeatures.h"
#include "dsp/primitives/TanhLanes.h"

#include <cstring>

namespace kol::tape
{

namespace
{
/** saturation::a80TapeCurve on every lane of driven samples u. */
template <typename V> __attribute__ ((always_inline)) inline void a80Curve (V& u) noexcept
{
    u = u + 0.003 * u * u;
    lanes::tanhInPlace (u);
    u = u * (1.0 / 1.75);
}

/** saturation::atr102TapeCurve on every lane of driven samples u. */
template <typename V> __attribute__ ((always_inline)) inline void atr102Curve (V& u) noexcept
{
    const V v = u + 0.06 * u * u * u / (1.0 + u * u);
    u = v + 0.0015 * v * v;
    lanes::tanhInPlace (u);
    u = u * (1.0 / 1.1);
}

/** The curve over a block, as many samples at a time as Floats holds, the tail in a
    zero-padded vector. Everything here inlines (no lambdas, which would not), so callers
    built for wider registers run it all in them. */
template <typename Doubles, typename Floats, TapeCurve curve>
__attribute__ ((always_inline)) inline void runCurve (float* samples, int count, double drive) noexcept
{
    constexpr int width = int (sizeof (Floats) / sizeof (float));
    for (int i = 0; i < count; i += width)
    {
        const int n = count - i < width ? count - i : width;
        Floats stored {};
        std::memcpy (&stored, samples + i, sizeof (float) * (size_t)n);
        Doubles u = __builtin_convertvector(stored, Doubles) * drive;
        if constexpr (curve == TapeCurve::a80)
            a80Curve (u);
        else
            atr102Curve (u);
        stored = __builtin_convertvector(u, Floats);
        std::memcpy (samples + i, &stored, sizeof (float) * (size_t)n);
    }
}

template <typename Doubles, typename Floats>
__attribute__ ((always_inline)) inline void runMachineCurve (
    float* samples, int count, double drive, TapeCurve curve) noexcept
{
    if (curve == TapeCurve::a80)
        runCurve<Doubles, Floats, TapeCurve::a80> (samples, count, drive);
    else
        runCurve<Doubles, Floats, TapeCurve::atr102> (samples, count, drive);
}

__attribute__ ((target ("avx2"))) void runFourLanes (float* samples, int count, double drive, TapeCurve curve) noexcept
{
    runMachineCurve<lanes::Double4, lanes::Float4> (samples, count, drive, curve);
}

} // namespace

namespace detail
{
void saturateBlockTwoLanes (float* samples, int count, double drive, TapeCurve curve) noexcept
{
    runMachineCurve<lanes::Double2, lanes::Float2> (samples, count, drive, curve);
}

bool saturateBlockFourLanes (float* samples, int count, double drive, TapeCurve curve) noexcept
{
    if (!cpu::hasAvx2())
        return false;
    runFourLanes (samples, count, drive, curve);
    return true;
}
} // namespace detail

void saturateBlock (float* samples, int count, double drive, TapeCurve curve) noexcept
{
    if (!detail::saturateBlockFourLanes (samples, count, drive, curve))
        detail::saturateBlockTwoLanes (samples, count, drive, curve);
}

} // namespace kol::tape
