#pragma once

#include "dsp/dynamics/FastLog1p.h"

#include <algorithm>
#include <cmath>

namespace kol::dynamics
{

/** The level of a linked detector, the shared level rule 20·log10(m + 1e-9) floored at -120 dB on
    the larger of two magnitudes, held as the table logarithm's parts (fastDecibels):
    level = base + dB·(r - r²/2 + r³/3). An envelope step takes its share of the level from the
    parts (EnvelopeStep), so it does not wait for the level itself. A level at the floor (and
    one that is not finite) keeps its whole value in the base. */
struct SplitLevel
{
    static constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
    static constexpr double seriesSquare = -0.5 * dbPerNeper, seriesCube = dbPerNeper / 3.0;

    /** The level of the larger magnitude of a and b. */
    static SplitLevel ofLarger (double a, double b) noexcept
    {
        const double u = std::max (std::abs (a), std::abs (b)) + 1.0e-9;
        SplitLevel level;
        if (u > 1.0e-6 && u <= 1.0e300) // above the floor's -120 dB, finite
        {
            constexpr double dbPerOctave = 6.0205999132796239042747778944899; // 20·log10 2
            const auto reduced = detail::reduce (u);
            level.base = reduced.exponent * dbPerOctave + dbPerNeper * reduced.entry->lnCentre;
            level.r = reduced.remainder;
            level.r2 = level.r * level.r;
        }
        else
        {
            const double whole = fastDecibels (u);
            level.base = whole > -120.0 ? whole : -120.0;
        }
        return level;
    }

    /** The level itself. */
    double value() const noexcept { return (base + dbPerNeper * r) + r2 * (seriesSquare + seriesCube * r); }

    double base = 0.0, r = 0.0, r2 = 0.0;
};

/** One step of a peak envelope in dB towards a detector level: env' = (1 - c)·level + c·env, with
    c the attack coefficient when the level is above the envelope and the release coefficient
    otherwise. The step takes its share of the level from the level's parts, and an offset (a
    threshold, a knee) comes off before the parts meet, so env' less an offset is ready as soon
    as the level itself would be. */
class EnvelopeStep
{
public:
    EnvelopeStep (double envelopeDb, const SplitLevel& level, double attack, double release) noexcept
        : r (level.r)
        , r2 (level.r2)
    {
        // The envelope releases far more often than it attacks, so the release runs ahead of
        // the comparison as the branch predicted.
        if (__builtin_expect (level.value() > envelopeDb, 0))
            takeShare (1.0 - attack, attack * envelopeDb, level.base);
        else
            takeShare (1.0 - release, release * envelopeDb, level.base);
    }

    /** The new envelope less an offset, env' - offset. */
    double less (double offsetDb) const noexcept { return ((from - offsetDb) + slope * r) + r2 * (square + cube * r); }

    /** The new envelope. */
    double value() const noexcept { return less (0.0); }

private:
    void takeShare (double share, double kept, double base) noexcept
    {
        from = share * base + kept;
        slope = share * SplitLevel::dbPerNeper;
        square = share * SplitLevel::seriesSquare;
        cube = share * SplitLevel::seriesCube;
    }

    double r, r2;
    double from = 0.0, slope = 0.0, square = 0.0, cube = 0.0;
};

} // namespace kol::dynamics
