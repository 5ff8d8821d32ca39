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

} // namespace kol::dynamics
