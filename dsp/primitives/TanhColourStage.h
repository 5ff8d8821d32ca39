#pragma once

#include <cmath>

namespace kol
{

/** A biased tanh saturation whose drive grows with the amount of equalisation:
    y = (tanh(k·x + bias) − tanh(bias)) / k, in single precision. The bias adds a little
    even-harmonic asymmetry; subtracting tanh(bias) keeps silence silent. */
struct TanhColourStage
{
    float k = 1.0f, bias = 0.0f, t0 = 0.0f;

    /** Drive d = amount/span; k = baseK·(1 + d); bias = biasPerDrive·d. */
    void setDrive (float amount, float span, float baseK, float biasPerDrive) noexcept
    {
        const float d = amount / span;
        k = baseK * (1.0f + d);
        bias = biasPerDrive * d;
        t0 = std::tanh (bias);
    }

    /** One sample through the curve. */
    float process (float x) const noexcept { return (std::tanh (k * x + bias) - t0) / k; }
};

} // namespace kol
