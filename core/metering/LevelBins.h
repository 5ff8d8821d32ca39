#pragma once

#include <cmath>

namespace kol::metering
{

/** Loudness histograms share one grid: 800 bins of 0.1 LU from -70 LUFS up, the last bin
    also taking everything louder. */
inline constexpr int numLevelBins = 800;

/** The quietest level the histograms hold (LUFS); quieter blocks are gated out. */
inline constexpr float histogramFloorLufs = -70.0f;

/** The bin of a level in LUFS: trunc ((level + 70) x 10), in single precision, limited to 0..799. */
inline int levelBin (float lufs) noexcept
{
    const float position = (lufs + 70.0f) * 10.0f;

    // Compared before the conversion so that huge or non-finite levels never reach an int cast.
    if (!(position > 0.0f))
        return 0;
    if (position >= float (numLevelBins - 1))
        return numLevelBins - 1;
    return static_cast<int> (position);
}

/** The level of a bin (its lower edge) in LUFS. */
inline double binLevel (int bin) noexcept
{
    return bin / 10.0 - 70.0;
}

/** The loudness of a mean square (LUFS), guarded so that silence stays finite. */
inline double loudnessOf (double meanSquare) noexcept
{
    return -0.691 + 10.0 * std::log10 (meanSquare + 1.0e-12);
}

} // namespace kol::metering
