#pragma once

#include "dsp/dynamics/FastLog1p.h"

namespace kol::dynamics
{

/** The detector level of a magnitude as the table logarithm's parts, so that a feedback design
    can take an envelope step's share of the level without waiting for the level itself:
    level = base + dB·(r - r²/2 + r³/3), with the level rule's offset, 20·log10(1 + 1e-9/m), in
    the base as 1e-9·dB/m (to within (1e-9/m)², nothing from 1e-4 up). */
struct SplitLevel
{
    static constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
    static constexpr double seriesSquare = -0.5 * dbPerNeper, seriesCube = dbPerNeper / 3.0;

    /** The series' coefficients scaled by one envelope share. */
    struct Scaled
    {
        explicit Scaled (double share) noexcept
            : slope (share * dbPerNeper)
            , square (share * seriesSquare)
            , cube (share * seriesCube)
        {
        }
        double slope, square, cube;
    };

    /** True where the split holds: magnitudes from 1e-4 up, finite. Below, the offset's share
        is no longer small and the floor comes near, so the plain level rule takes over. */
    static bool serves (double magnitude) noexcept { return magnitude >= 1.0e-4 && magnitude <= 1.0e300; }

    /** Splits a magnitude the split serves. */
    explicit SplitLevel (double magnitude) noexcept
    {
        constexpr double dbPerOctave = 6.0205999132796239042747778944899; // 20·log10 2
        const auto reduced = detail::reduce (magnitude);
        r = reduced.remainder;
        r2 = r * r;
        base = (reduced.exponent * dbPerOctave + dbPerNeper * reduced.entry->lnCentre)
            + (1.0e-9 * dbPerNeper) / magnitude;
    }

    /** The level itself. */
    double value() const noexcept { return (base + dbPerNeper * r) + r2 * (seriesSquare + seriesCube * r); }

    /** from + share·(level - base), with the share's scaled series: an envelope step whose part
        from the base is already in `from`. */
    double stepFrom (double from, const Scaled& share) const noexcept
    {
        return (from + share.slope * r) + r2 * (share.square + share.cube * r);
    }

    double base, r, r2;
};

} // namespace kol::dynamics
