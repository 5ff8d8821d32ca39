#pragma once

#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ButterworthCascade.h"

// Block runners for the filter sections: a section over a whole block, its memories held in
// locals for the loop. Each gives bit for bit what the section's per-sample process gives;
// the two-channel forms run both channels' sections side by side so that their independent
// recursions overlap in the pipeline.

namespace kol
{

/** Runs one section over n samples in place. */
void processInPlace (Biquad& section, float* samples, int n) noexcept;

/** Runs a left and a right section over their channels' n samples in place. */
void processInPlace (Biquad& left, Biquad& right, float* leftSamples, float* rightSamples, int n) noexcept;

/** Runs a cascade (first-order section, then its sections in use) over n samples in place. */
void processInPlace (detail::ButterworthCascade& cascade, float* samples, int n) noexcept;

/** Runs a left and a right cascade over their channels' n samples in place. */
void processInPlace (detail::ButterworthCascade& left, detail::ButterworthCascade& right, float* leftSamples,
    float* rightSamples, int n) noexcept;

} // namespace kol
