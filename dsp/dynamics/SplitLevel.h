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

/** An envelope coefficient c with its share 1 - c of the step and the share's scaled series,
    prepared once where the coefficient is fixed for a block. */
struct EnvelopeShare
{
    double coeff, share, slope, square, cube;

    static EnvelopeShare of (double c) noexcept
    {
        const double share = 1.0 - c;
        return { c, share, share * SplitLevel::dbPerNeper, share * SplitLevel::seriesSquare,
            share * SplitLevel::seriesCube };
    }
};

/** One step of a peak envelope in dB towards a detector level: env' = (1 - c)·level + c·env, with
    c the attack coefficient when the level is above the envelope and the release coefficient
    otherwise. The step takes its share of the level from the level's parts, and an offset (a
    threshold, a knee) comes off before the parts meet, so env' less an offset is ready as soon
    as the level itself would be. */
class EnvelopeStep
{
public:
    EnvelopeStep (
        double envelopeDb, const SplitLevel& level, const EnvelopeShare& attack, const EnvelopeShare& release) noexcept
        : r (level.r)
        , r2 (level.r2)
    {
        // The envelope releases far more often than it attacks, so the release runs ahead of
        // the comparison as the branch predicted.
        if (__builtin_expect (level.value() > envelopeDb, 0))
            take (attack, envelopeDb, level.base);
        else
            take (release, envelopeDb, level.base);
    }

    /** The same for a release coefficient that changes from step to step: its share is formed
        only when the step releases. */
    EnvelopeStep (double envelopeDb, const SplitLevel& level, const EnvelopeShare& attack, double release) noexcept
        : r (level.r)
        , r2 (level.r2)
    {
        if (__builtin_expect (level.value() > envelopeDb, 0))
            take (attack, envelopeDb, level.base);
        else
            take (EnvelopeShare::of (release), envelopeDb, level.base);
    }

    /** The new envelope less an offset, env' - offset. */
    double less (double offsetDb) const noexcept { return ((from - offsetDb) + slope * r) + r2 * (square + cube * r); }

    /** The new envelope. */
    double value() const noexcept { return less (0.0); }

private:
    void take (const EnvelopeShare& c, double envelopeDb, double base) noexcept
    {
        from = c.share * base + c.coeff * envelopeDb;
        slope = c.slope;
        square = c.square;
        cube = c.cube;
    }

    double r, r2;
    double from = 0.0, slope = 0.0, square = 0.0, cube = 0.0;
};

} // namespace kol::dynamics
