#pragma once

#include <cmath>

namespace kol::dynamics
{

/** Gain of a gain reduction in dB, 10^(-r/20) below 100 dB and 0 from there on, as the shared
    gain rule defines it; taken through expf of an argument formed in double, which is about
    half the work of powf and within a float ulp or two of it. The reduction comes in as the
    double the smoothing holds, without the round trip through float, which only adds latency.
    The feedback designs call it inside their per-sample recursion, where that work is on the
    critical path. */
inline float gainOfReduction (double reductionDb) noexcept
{
    constexpr double nepersPerNegativeDb = -0.11512925464970228420089957273422; // -ln 10 / 20
    return reductionDb < 100.0 ? std::exp (float (nepersPerNegativeDb * reductionDb)) : 0.0f;
}

} // namespace kol::dynamics
