#pragma once

namespace kol::dynamics
{

/** The quadratic soft knee of softKneeReduction with its fixed shape prepared once, so that a
    feedback loop that evaluates it every sample multiplies where the plain form divides: 0 up
    to -w, slope·over from +w on and slope·(over + w)² / (4w) in between (w at least 0.01). */
class QuadraticKnee
{
public:
    /** A knee of half width w (dB) under a slope. */
    constexpr QuadraticKnee (double slopeAbove, double halfWidthDb) noexcept
        : slope (slopeAbove)
        , halfWidth (halfWidthDb)
        , curve (slopeAbove / (4.0 * (halfWidthDb > 0.01 ? halfWidthDb : 0.01)))
    {
    }

    /** The reduction in dB for a level this far over the threshold. */
    constexpr double reduction (double over) const noexcept
    {
        if (over <= -halfWidth)
            return 0.0;
        if (over >= halfWidth)
            return slope * over;
        const double t = over + halfWidth;
        return curve * t * t;
    }

private:
    double slope, halfWidth, curve;
};

} // namespace kol::dynamics
