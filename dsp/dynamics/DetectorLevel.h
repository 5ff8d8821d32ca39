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
    // A comparison instead of std::fmax, which the compiler leaves as a library call; both
    // give the floor for a NaN.
    const float level = float (dbPerNeper * double (std::log (m)));
    return level > -120.0f ? level : -120.0f;
}

/** tanh in double, cheaper than std::tanh: a [7/6] Padé form below 1 in magnitude (relative
    error under 3e-12) and one exponential above, so it agrees with std::tanh far beyond float
    precision. */
inline double fastTanh (double x) noexcept
{
    const double a = std::abs (x);
    if (a < 1.0)
    {
        const double x2 = x * x;
        return x * (135135.0 + x2 * (17325.0 + x2 * (378.0 + x2)))
            / (135135.0 + x2 * (62370.0 + x2 * (3150.0 + x2 * 28.0)));
    }
    const double t = 1.0 - 2.0 / (std::exp (2.0 * a) + 1.0);
    return x < 0.0 ? -t : t;
}

} // namespace kol::dynamics
