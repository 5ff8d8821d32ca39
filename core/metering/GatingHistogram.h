#pragma once

#include "core/metering/LevelBins.h"

namespace kol::metering
{

/** Gated integrated loudness from a histogram of momentary values: per 0.1 LU bin the number
    of gating blocks and the sum of their mean squares. The relative gate (10 LU below the
    absolute-gated level) passes or fails whole bins, so the cost per update is fixed however
    long the measurement runs. */
class GatingHistogram
{
public:
    /** Counts one gating block of loudness momentaryLufs (single precision, at least -70) whose
        mean square is meanSquare. */
    void add (float momentaryLufs, double meanSquare) noexcept;

    /** The gated integrated loudness in LUFS; false (and out untouched) while no bin at or
        above the relative gate holds a block. */
    bool integrated (float& out) const noexcept;

    /** The first bin that the relative gate passes for an absolute-gated level (LUFS):
        ceil ((level - 10 + 70) x 10) in single precision, limited to 0..799. */
    static int firstGatedBin (float absoluteGatedLufs) noexcept;

    /** Gating blocks counted in a bin. */
    double countIn (int bin) const noexcept { return counts[bin]; }

    /** Empties every bin. */
    void clear() noexcept;

private:
    double counts[numLevelBins] = {};
    double powers[numLevelBins] = {};
};

} // namespace kol::metering
