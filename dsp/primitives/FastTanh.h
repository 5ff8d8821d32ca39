#pragma once

#include <cmath>

namespace kol
{

/** fastTanh's odd Taylor polynomial to x^15, for |x| below 0.5, on a scalar or on every lane of
    a vector of doubles (Scalar is then double): one evaluation order for all, so each lane's
    result is fastTanh's own. */
template <typename T, typename Scalar = T> inline T fastTanhSmall (T x) noexcept
{
    const T x2 = x * x;
    T p = x2 * Scalar (-929569.0 / 638512875.0) + Scalar (21844.0 / 6081075.0);
    p = p * x2 + Scalar (-1382.0 / 155925.0);
    p = p * x2 + Scalar (62.0 / 2835.0);
    p = p * x2 + Scalar (-17.0 / 315.0);
    p = p * x2 + Scalar (2.0 / 15.0);
    p = p * x2 + Scalar (-1.0 / 3.0);
    return x + x * x2 * p;
}

/** tanh without the library's expm1: an odd Taylor polynomial to x^15 below |x| = 0.5 (error
    under 5e-9 there) and 1 − 2/(e^{2|x|} + 1) above, where nothing cancels. Within a unit in
    the last place of float everywhere; NaN stays NaN and ±infinity gives ±1. The saturation
    curves run it per sample, several times oversampled, where the library call dominates. */
template <typename T> inline T fastTanh (T x) noexcept
{
    if (std::abs (x) < T (0.5))
        return fastTanhSmall (x);

    return std::copysign (T (1) - T (2) / (std::exp (T (2) * std::abs (x)) + T (1)), x);
}

} // namespace kol
