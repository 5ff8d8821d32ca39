#include "core/metering/TruePeakDetector.h"

namespace kol::metering
{

void TruePeakDetector::interpolate (int channel, float (&phases)[numPhases]) const noexcept
{
    const auto& h = histories[channel];
    accumulate (h.samples + h.newest, phases);
}

void TruePeakDetector::clearHistory() noexcept
{
    for (auto& h : histories)
        h = {};
}

} // namespace kol::metering
