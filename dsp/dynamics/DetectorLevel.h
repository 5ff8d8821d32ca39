#pragma once

#include <cmath>

namespace kol::dynamics
{

/** The level rule, 20·log10(m + 1e-9) floored at -120 dB, without rounding the last product to
    float: a feedback recursion keeps it in double, since the round trip only adds latency. */
inline double levelDbUnrounded (float magnitude) noexcept
{
    constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
    const float m = magnitude + 1.0e-9f;
    if (!(m > 0.0f))
        return -120.0;
    // A comparison instead of std::fmax, which the compiler leaves as a library call; both
    // give the floor for a NaN.
    const double level = dbPerNeper * double (std::log (m));
    return level > -120.0 ? level : -120.0;
}

/** Level in dB of a linear magnitude, 20·log10(m + 1e-9) floored at -120, as the shared level
    rule defines it; taken through the natural logarithm, which is markedly quicker than log10f
    in the detectors' per-sample chains and agrees with it to float rounding. Rounding the
    unrounded level to float gives the float floor exactly. */
inline float levelDb (float magnitude) noexcept
{
    return float (levelDbUnrounded (magnitude));
}

} // namespace kol::dynamics
