#pragma once

#include <cmath>

namespace kol::dynamics
{

/** Level in dB of a linear magnitude, 20·log10(m + 1e-9) floored at -120, as the shared level
    rule defines it; taken through the natural logarithm, which is markedly quicker than log10f
    in the detectors' per-sample chains and agrees with it to float rounding. */
inline float levelDb (float magnitude) noexcept
{
    constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
    const float m = magnitude + 1.0e-9f;
    if (!(m > 0.0f))
        return -120.0f;
    return std::fmax (float (dbPerNeper * double (std::log (m))), -120.0f);
}

/** tanh in double through one exponential (about twice as quick as std::tanh); a short odd
    series near zero, where the exponential form would cancel. Agrees with std::tanh far
    beyond float precision. */
inline double tanhViaExp (double x) noexcept
{
    const double a = std::abs (x);
    if (a < 0.03)
    {
        const double x2 = x * x;
        return x * (1.0 + x2 * (-1.0 / 3.0 + x2 * (2.0 / 15.0 + x2 * (-17.0 / 315.0))));
    }
    const double t = 1.0 - 2.0 / (std::exp (2.0 * a) + 1.0);
    return x < 0.0 ? -t : t;
}

} // namespace kol::dynamics
