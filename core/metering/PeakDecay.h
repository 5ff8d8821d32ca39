#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kol::metering
{

/** Peak ballistics of a sample-peak reading: the reading falls by a fixed factor per host
    block (the product in single precision) unless the block's peak is higher. One exchange. */
inline void decayPeak (std::atomic<float>& reading, float factorPerBlock, float blockPeak) noexcept
{
    reading.exchange (std::max (factorPerBlock * reading.load(), blockPeak));
}

/** The largest magnitude of a channel's samples; NaN samples are passed over. */
inline float blockPeakOf (const float* samples, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    return peak;
}

} // namespace kol::metering
