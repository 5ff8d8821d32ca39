#pragma once

#include "dsp/dynamics/FeedbackLoopRules.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SmallExponential.h"

namespace kol::dynamics
{

/** A gain in two factors: the first known early in a sample, the second last. A gain stage
    takes its input times the first, so the second passes as few operations as it can. */
struct GainFactors
{
    double early, late;
};

/** The smoothed gain reduction of a feedback design, one-pole smoothing in dB,
    grSmoothDb = a·grSmoothDb + (1 - a)·gr, with its gain for the same sample by the shared gain
    rule, 10^(-grSmoothDb/20) below 100 dB and 0 from there on.

    The gain follows the reduction by the factor of its change: with the exponent step
    t = -(ln 10 / 20)·(1 - a)·(gr - grSmoothDb), the gain is multiplied by e^t and grSmoothDb moves
    by t in dB, so no exponential and no second division sit between the target and the next
    output sample. A step too large for the short series of e^t takes the exact gain; rounding
    builds up over the steps, so a loop makes one for each chunk of samples from the smoothed
    value it keeps, and keeps reductionDb again afterwards. */
class SmoothedReduction
{
public:
    SmoothedReduction (double smoothedDb, double coeff) noexcept
        : reductionDb (smoothedDb)
        , stepPerDb (nepersPerReductionDb * (1.0 - coeff))
        , gain (exactGain (smoothedDb))
    {
    }

    /** One sample towards the target; returns the gain after it. */
    GainFactors towards (const ReductionParts& target) noexcept
    {
        // The exponent step in the target's parts: the line's, less the held reduction's, and
        // the quotient's.
        const double held = stepPerDb * reductionDb;
        const double first = (stepPerDb * target.slope) * target.over - (held - stepPerDb * target.offset);
        const double last = (stepPerDb * target.numerator) / target.denominator;
        reductionDb += (first + last) * (1.0 / nepersPerReductionDb);
        if (!(float (reductionDb) < 100.0f))
        {
            gain = 0.0;
            return { 0.0, 1.0 };
        }

        // The quotient's step alone is short enough for the cubic series while the first part's
        // factor is formed; otherwise the two join.
        if (first < expSmallLimit && first > -expSmallLimit && last < expCubicLimit && last > -expCubicLimit
            && gain > 0.0)
        {
            const double early = gain * expSmall (first), late = expCubic (last);
            gain = early * late;
            return { early, late };
        }
        const double t = first + last;
        if (t < expSmallLimit && t > -expSmallLimit && gain > 0.0)
        {
            const double early = gain, late = expSmall (t);
            gain = early * late;
            return { early, late };
        }
        gain = exactGain (reductionDb);
        return { gain, 1.0 };
    }

    /** grSmoothDb after the last step. */
    double reductionDb;

private:
    static double exactGain (double db) noexcept { return float (db) < 100.0f ? double (gainOfReduction (db)) : 0.0; }

    double stepPerDb;
    double gain;
};

} // namespace kol::dynamics
