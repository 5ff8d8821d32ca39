#include "core/metering/TruePeakDetector.h"

#include <algorithm>

namespace kol::metering
{

namespace
{
// Independent running maxima, so that the comparisons of neighbouring samples run side by side.
constexpr int maximumLanes = 8;

// A comparison that is false for NaN, so one bad sample cannot poison the maximum.
inline float raised (float maximum, float magnitude) noexcept
{
    return magnitude > maximum ? magnitude : maximum;
}
} // namespace

void TruePeakDetector::pushBlock (int channel, const float* samples, int numSamples) noexcept
{
    auto& h = histories[channel];
    constexpr int historyLength = numTaps - 1;

    for (int start = 0; start < numSamples; start += lineCapacity)
    {
        const int run = std::min (numSamples - start, lineCapacity);

        for (int i = 0; i < historyLength; ++i)
            line[i] = h.newestFirst[historyLength - 1 - i];
        std::copy (samples + start, samples + start + run, line + historyLength);

        interpolateLine (run);

        for (int k = 0; k < numTaps; ++k)
            h.newestFirst[k] = line[historyLength + run - 1 - k];
    }
}

void TruePeakDetector::interpolateLine (int numSamples) noexcept
{
    constexpr int historyLength = numTaps - 1;

    // The loudest of the four points of every sample; element by element, so that the
    // comparisons vectorize along with the sums.
    float loudest[lineCapacity] = {};

    for (int p = 0; p < numPhases; ++p)
    {
        // One phase at a time, so that the loop runs across neighbouring samples. Each sum adds
        // the taps newest sample first, as accumulate does; starting from the first product
        // rather than from 0 can only change the sign of a zero, which the magnitude drops.
        for (int n = 0; n < numSamples; ++n)
        {
            const float* newest = line + historyLength + n;
            float sum = detail::phaseMatrix.taps[0][p] * newest[0];
            for (int k = 1; k < numTaps; ++k)
                sum += detail::phaseMatrix.taps[k][p] * newest[-k];
            loudest[n] = raised (loudest[n], std::abs (sum));
        }
    }

    float lanes[maximumLanes] = {};
    int n = 0;
    for (; n + maximumLanes <= numSamples; n += maximumLanes)
        for (int lane = 0; lane < maximumLanes; ++lane)
            lanes[lane] = raised (lanes[lane], loudest[n + lane]);
    for (; n < numSamples; ++n)
        lanes[0] = raised (lanes[0], loudest[n]);

    for (float lane : lanes)
        runningMaximum = raised (runningMaximum, lane);
}

void TruePeakDetector::interpolate (int channel, float (&phases)[numPhases]) const noexcept
{
    const auto& h = histories[channel];
    accumulate (h.newestFirst, phases);
}

void TruePeakDetector::clearHistory() noexcept
{
    for (auto& h : histories)
        h = {};
}

} // namespace kol::metering
