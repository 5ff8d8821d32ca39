/*
 * Turns short-term loudness values into a range by counting them in level bins and reading two
 * percentiles off the counts. Each accepted value triggers a full recount over the bins, so the
 * published figure is current after every one.
 */
#include "meter/LoudnessRange.h"

#include <algorithm>
#include <cmath>

namespace kol::meter
{

using metering::binLevel;
using metering::numLevelBins;

void LoudnessRange::shortTermMeasured (float shortTermLufs, int blocksAveraged) noexcept
{
    // The negated comparison also turns away NaN, which must not reach levelBin.
    if (blocksAveraged < metering::LoudnessMeter::ringSize || !(shortTermLufs >= metering::histogramFloorLufs))
        return;

    counts[metering::levelBin (shortTermLufs)] += 1.0;
    out.exchange (range());
}

void LoudnessRange::clear() noexcept
{
    std::fill (std::begin (counts), std::end (counts), 0.0);
    out.exchange (0.0f);
}

float LoudnessRange::range() const noexcept
{
    // The gate is the count-weighted mean of the bins' levels (an arithmetic mean in LUFS,
    // not a power mean), 20 LU down.
    double total = 0.0, weightedLevels = 0.0;
    for (int bin = 0; bin < numLevelBins; ++bin)
    {
        total += counts[bin];
        weightedLevels += counts[bin] * binLevel (bin);
    }

    if (total <= 0.0)
        return 0.0f;

    // With 45 counts at -20, 45 at -30 and 10 at -70 the mean is -29.5 and the gate -49.5. That
    // leaves 90 passing; the sum reaches 9 at -30 and 85.5 at -20, so the range is 10 LU.
    const double gate = weightedLevels / total - 20.0;

    double passing = 0.0;
    for (int bin = 0; bin < numLevelBins; ++bin)
        if (binLevel (bin) >= gate)
            passing += counts[bin];

    double running = 0.0, low = 0.0, high = 0.0;
    bool lowFound = false, highFound = false;
    for (int bin = 0; bin < numLevelBins && !highFound; ++bin)
    {
        if (binLevel (bin) < gate)
            continue;

        running += counts[bin];
        if (!lowFound && running >= 0.10 * passing)
        {
            low = binLevel (bin);
            lowFound = true;
        }
        if (running >= 0.95 * passing)
        {
            high = binLevel (bin);
            highFound = true;
        }
    }

    const double spread = std::max (0.0, lowFound ? high - low : high);
    return static_cast<float> (std::round (spread * 10.0) / 10.0);
}

} // namespace kol::meter
