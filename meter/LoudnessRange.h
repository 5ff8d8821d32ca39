#pragma once

#include "core/metering/LevelBins.h"
#include "core/metering/LoudnessMeter.h"

#include <atomic>

namespace kol::meter
{

/** Loudness range (LU) from the short-term values of a LoudnessMeter, kept as a histogram on
    the meters' 0.1 LU grid. A value counts once the short-term window is full (3 s) and the
    value is at least -70 LUFS; the range is the spread between the 10th and the 95th
    percentile of the bins at or above a gate 20 LU below the counts' mean level. */
class LoudnessRange : public metering::ShortTermListener
{
public:
    /** A range that publishes into the given reading (the owner sets its initial value). */
    explicit LoudnessRange (std::atomic<float>& reading) noexcept
        : out (reading)
    {
    }

    /** Counts a short-term value and publishes the new range. Audio thread. */
    void shortTermMeasured (float shortTermLufs, int blocksAveraged) noexcept override;

    /** Empties the histogram and publishes 0 LU. Audio thread. */
    void clear() noexcept;

    /** The range of the values counted so far (LU, in 0.1 LU steps). */
    float range() const noexcept;

private:
    std::atomic<float>& out;
    double counts[metering::numLevelBins] = {};
};

} // namespace kol::meter
