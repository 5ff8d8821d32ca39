#include "dsp/primitives/BlockMath.h"

#include "dsp/primitives/CpuFeatures.h"
#include "dsp/primitives/FloatLanes.h"

#include <cstring>

namespace kol::blockmath
{

namespace
{
/** A lane rule over n floats, as many at a time as V holds, the tail in a zero-padded vector.
    Everything here inlines, so the caller's build decides the registers. */
template <typename V, void (*rule) (V&) noexcept>
__attribute__ ((always_inline)) inline void runLanes (const float* in, float* out, int n) noexcept
{
    constexpr int width = int (sizeof (V) / sizeof (float));
    int i = 0;
    for (; i + width <= n; i += width)
    {
        V v;
        std::memcpy (&v, in + i, sizeof v);
        rule (v);
        std::memcpy (out + i, &v, sizeof v);
    }
    if (i < n)
    {
        float lanes[sizeof (V) / sizeof (float)] = {};
        for (int j = i; j < n; ++j)
            lanes[j - i] = in[j];
        V v;
        std::memcpy (&v, lanes, sizeof v);
        rule (v);
        std::memcpy (lanes, &v, sizeof v);
        for (int j = i; j < n; ++j)
            out[j] = lanes[j - i];
    }
}

__attribute__ ((target ("avx2"))) void levelDbEight (const float* in, float* out, int n) noexcept
{
    runLanes<lanes::FloatX8, lanes::levelDbInPlace<lanes::FloatX8>> (in, out, n);
}

__attribute__ ((target ("avx2"))) void gainFromReductionEight (const float* in, float* out, int n) noexcept
{
    runLanes<lanes::FloatX8, lanes::gainFromReductionInPlace<lanes::FloatX8>> (in, out, n);
}
} // namespace

namespace detail
{
bool levelDbBlockEightLanes (const float* magnitudes, float* levels, int n) noexcept
{
    if (!cpu::hasAvx2())
        return false;
    levelDbEight (magnitudes, levels, n);
    return true;
}

bool gainFromReductionBlockEightLanes (const float* reductionsDb, float* gains, int n) noexcept
{
    if (!cpu::hasAvx2())
        return false;
    gainFromReductionEight (reductionsDb, gains, n);
    return true;
}
} // namespace detail

} // namespace kol::blockmath
