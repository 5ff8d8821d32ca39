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

} // namespace kol::dynamics
