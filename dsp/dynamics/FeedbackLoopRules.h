#pragma once

#include "dsp/dynamics/DetectorLevel.h"

#include <cmath>

// The shared gain rule in the form a feedback design's per-sample recursion wants (the level
// rule's form is levelDbUnrounded beside the rule itself):
// every operation here sits on the path from one output sample to the next sample's gain, so
// each keeps its result in double where the plain rule would round it to float and back (the
// round trips only add latency) and takes the cheaper library function where it agrees to float
// rounding.

namespace kol::dynamics
{

/** The natural logarithm of the gain per dB of gain reduction, -ln 10 / 20. */
constexpr double nepersPerReductionDb = -0.11512925464970228420089957273422;

/** Gain of a gain reduction in dB, 10^(-r/20) below 100 dB and 0 from there on, as the shared
    gain rule defines it; taken through expf of an argument formed in double, which is about
    half the work of powf and within a float ulp or two of it. */
inline float gainOfReduction (double reductionDb) noexcept
{
    return reductionDb < 100.0 ? std::exp (float (nepersPerReductionDb * reductionDb)) : 0.0f;
}

} // namespace kol::dynamics
