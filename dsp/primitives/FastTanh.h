#pragma once

#include <cmath>

namespace kol
{

/** tanh without the library's expm1: an odd Taylor polynomial to x^15 below |x| = 0.5 (error
    under 5e-9 there) and 1 − 2/(e^{2|x|} + 1) above, where nothing cancels. Within a unit in
    the last place of float everywhere; NaN stays NaN and ±infinity gives ±1. The saturation
    curves run it per sample, several times oversampled, where the library call dominates. */
template <typename T>
inline T fastTanh (T x) noexcept
{
    const T magnitude = std::abs (x);
    if (magnitude < T (0.5))
    {
        const T x2 = x * x;
        T p = T (-929569.0 / 638512875.0);
        p = p * x2 + T (21844.0 / 6081075.0);
        p = p * x2 + T (-1382.0 / 155925.0);
        p = p * x2 + T (62.0 / 2835.0);
        p = p * x2 + T (-17.0 / 315.0);
        p = p * x2 + T (2.0 / 15.0);
        p = p * x2 + T (-1.0 / 3.0);
        return x + x * x2 * p;
    }

    return std::copysign (T (1) - T (2) / (std::exp (T (2) * magnitude) + T (1)), x);
}

} // namespace kol
