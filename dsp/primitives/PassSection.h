#pragma once

#include "dsp/primitives/Biquad.h"

// The cookbook second-order high-pass and low-pass of any Q, designed into a kol::Biquad. The
// Butterworth cascade covers the maximally flat case; these serve the sections whose Q is part
// of the modelled sound (a resonant high-pass, a key filter with a slight peak).

namespace kol
{

/** Cookbook second-order high-pass; the state is kept. A frequency at or above the highest
    design frequency is limited to it; an undesignable input makes the section pass-through. */
void designHighPass (Biquad& section, double sampleRate, double frequency, double q) noexcept;

/** Cookbook second-order low-pass; the state is kept. Limits and fallbacks as the high-pass. */
void designLowPass (Biquad& section, double sampleRate, double frequency, double q) noexcept;

} // namespace kol
