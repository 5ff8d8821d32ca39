#pragma once

// Static gain-reduction curves shared by the compressor and limiter models. Inputs and results
// are dB; "over" is the detector level minus the threshold.

namespace kol::dynamics
{

/** Quadratic soft knee of half width w: 0 up to -w, slope·over from +w on, and
    slope·(over + w)² / (4w) in between (w used as at least 0.01). */
inline double softKneeReduction (double over, double slope, double halfWidth) noexcept
{
    if (over <= -halfWidth)
        return 0.0;
    if (over >= halfWidth)
        return slope * over;
    const double w = halfWidth > 0.01 ? halfWidth : 0.01;
    const double t = over + halfWidth;
    return slope * t * t / (4.0 * w);
}

/** The rounded curve of the feedback designs: k·over² / (over + knee) above threshold, else 0.
    Far above threshold it tends to k·(over - knee). */
inline double ratioKneeReduction (double over, double k, double knee) noexcept
{
    return over > 0.0 ? k * over * over / (over + knee) : 0.0;
}

/** A gain reduction in dB as a line in the overshoot and a quotient that a feedback loop
    produces last: slope·over + offset + numerator / denominator. A consumer that scales the
    reduction scales the slope, the offset and the numerator ahead of the values that arrive
    late, so the overshoot passes one product and the denominator one division. */
struct ReductionParts
{
    double slope = 0.0, over = 0.0, offset = 0.0;
    double numerator = 0.0, denominator = 1.0;

    /** A reduction of its own, without a line or a quotient. */
    static ReductionParts of (double reductionDb) noexcept { return { 0.0, 0.0, reductionDb, 0.0, 1.0 }; }
    /** slope·over alone. */
    static ReductionParts line (double slope, double over) noexcept { return { slope, over, 0.0, 0.0, 1.0 }; }

    /** The reduction, dB. */
    double total() const noexcept { return (slope * over + offset) + numerator / denominator; }

    /** True when the reduction is above a level in dB, without the division (the denominator
        is positive). */
    bool exceeds (double db) const noexcept { return numerator > (db - (slope * over + offset)) * denominator; }
};

/** ratioKneeReduction as k·(over - knee) + k·knee² / (over + knee), 0 at or below threshold, for
    an over and its sum with the knee formed side by side: the line does not wait for the
    division, and the quotient stays between 0 and k·knee. */
inline ReductionParts ratioKneeReductionParts (double over, double overPlusKnee, double k, double knee) noexcept
{
    if (over <= 0.0)
        return {};
    return { k, over, -k * knee, (k * knee) * knee, overPlusKnee };
}

} // namespace kol::dynamics
