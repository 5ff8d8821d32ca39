#pragma once

#include "dsp/primitives/FastTanh.h"

#include <cmath>

// The soft-saturation transfer curves of the preamps and tape machines. Each is zero in,
// zero out; the biased curves subtract their resting offset.

namespace kol::saturation
{

/** Per-block constants of a biased two-stage tanh curve: the first stage's drive, the
    second stage's scale and bias, and the resting offset tanh(bias). */
struct BiasedTanh
{
    float drive = 1.0f; ///< into the first tanh
    float a = 1.0f; ///< first-stage knee (divides its output)
    float b = 1.0f; ///< second-stage knee
    float bias = 0.0f; ///< operating-point shift of the second stage
    float t0 = 0.0f; ///< tanh(bias)

    /** Builds the constants; t0 follows from the bias. */
    static BiasedTanh make (float drive, float a, float b, float bias) noexcept
    {
        return { drive, a, b, bias, fastTanh (bias) };
    }
};

/** Neve-style curve: tanh(u·drive) feeds a biased tanh, then the offset is removed; the
    small-signal gain is (drive / a)·(1 − t0²). */
inline float neveCurve (float u, const BiasedTanh& c) noexcept
{
    const float s1 = fastTanh (u * c.drive);
    const float s2 = fastTanh (s1 / c.a * c.b + c.bias);
    return (s2 - c.t0) / c.b;
}

/** API-style curve: the bias sits in the first stage; the second stage rounds the result. */
inline float apiCurve (float u, const BiasedTanh& c) noexcept
{
    return fastTanh ((fastTanh (u * c.drive + c.bias) - c.t0) / c.a * c.b) / c.b;
}

/** Studer A80 tape curve on the driven sample u (x·input gain·1.75): a faint even term. */
inline double a80TapeCurve (double u) noexcept
{
    return fastTanh (u + 0.003 * u * u) / 1.75;
}

/** Ampex ATR-102 tape curve on the driven sample u (x·input gain·1.1): a soft cubic lift
    before a faint even term. */
inline double atr102TapeCurve (double u) noexcept
{
    const double v = u + 0.06 * u * u * u / (1.0 + u * u);
    return fastTanh (v + 0.0015 * v * v) / 1.1;
}

} // namespace kol::saturation
