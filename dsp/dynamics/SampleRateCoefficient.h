#pragma once

#include <cmath>

namespace kol::dynamics
{

/** exp(-1 / (T·fs)), the one-pole coefficient, for time constants that change every sample
    (program-dependent attacks and releases). The exponent is tiny at audio rates, where a
    six-term series equals the exponential to well below double rounding of the coefficient's
    distance from 1 (error under x⁶/720 for x below 0.01); larger exponents take std::exp. */
inline double perSampleOnePoleCoeff (double seconds, double sampleRate) noexcept
{
    const double x = 1.0 / (seconds * sampleRate);
    if (x < 0.01)
        return 1.0 - x * (1.0 - x * (0.5 - x * (1.0 / 6.0 - x * (1.0 / 24.0 - x * (1.0 / 120.0)))));
    return std::exp (-x);
}

} // namespace kol::dynamics
