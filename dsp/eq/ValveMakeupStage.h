#pragma once

#include <cmath>

namespace kol::eq
{

/** The Pultec's valve make-up stage for one sample, in single precision: an asymmetric tanh
    curve (the squared term adds even harmonics, stronger on positive half-waves), a gentle
    smoothing pole at 0.18 and the make-up gain 0.92. `state` is the channel's smoothing memory. */
inline float valveMakeup (float x, float& state) noexcept
{
    const float v = 0.35f * x;
    const float even = (v > 0.0f ? 0.05f : 0.03f) * v * v;
    const float y = std::tanh (v) / 0.35f + even;
    state = 0.82f * y + 0.18f * state;
    return 0.92f * state;
}

} // namespace kol::eq
