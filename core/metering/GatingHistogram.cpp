/*
 * Sorts gating blocks by loudness into bins holding a count and a power sum, then averages twice:
 * over all bins to place the relative gate, then over the bins it passes.
 */
#include "core/metering/GatingHistogram.h"

#include <cmath>

namespace kol::metering
{

void GatingHistogram::add (float momentaryLufs, double meanSquare) noexcept
{
    const int bin = levelBin (momentaryLufs);
    counts[bin] += 1.0;
    powers[bin] += meanSquare;
}

int GatingHistogram::firstGatedBin (float absoluteGatedLufs) noexcept
{
    // Rounding up drops the bin the gate cuts through: for -23.04 LUFS the gate is at -33.04,
    // position 369.6 becomes bin 370, and blocks from -33.1 up to -33.0 stay out.
    const float position = std::ceil ((absoluteGatedLufs - 10.0f + 70.0f) * 10.0f);

    // Written negated so that NaN also lands in bin 0.
    if (!(position > 0.0f))
        return 0;
    if (position >= float (numLevelBins - 1))
        return numLevelBins - 1;
    return static_cast<int> (position);
}

bool GatingHistogram::integrated (float& out) const noexcept
{
    double count = 0.0, power = 0.0;
    for (int bin = 0; bin < numLevelBins; ++bin)
    {
        count += counts[bin];
        power += powers[bin];
    }

    if (count <= 0.0)
        return false;

    const auto absoluteGated = static_cast<float> (loudnessOf (power / count));

    double gatedCount = 0.0, gatedPower = 0.0;
    for (int bin = firstGatedBin (absoluteGated); bin < numLevelBins; ++bin)
    {
        gatedCount += counts[bin];
        gatedPower += powers[bin];
    }

    if (gatedCount <= 0.0)
        return false;

    out = static_cast<float> (loudnessOf (gatedPower / gatedCount));
    return true;
}

void GatingHistogram::clear() noexcept
{
    for (int bin = 0; bin < numLevelBins; ++bin)
        counts[bin] = powers[bin] = 0.0;
}

} // namespace kol::metering
