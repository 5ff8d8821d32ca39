#pragma once

namespace kol::dynamics
{

/** The largest |t| for which expSmall holds its accuracy. */
constexpr double expSmallLimit = 0.05;

/** e^t for |t| up to expSmallLimit by its series to t⁵ (relative error below 3e-11), in the
    order that keeps its dependency chain short: a feedback loop whose gain follows the factor
    of its per-sample change takes it instead of the library exponential. */
inline double expSmall (double t) noexcept
{
    const double t2 = t * t;
    return ((1.0 + t) + t2 * (0.5 + t * (1.0 / 6.0))) + (t2 * t2) * ((1.0 / 24.0) + t * (1.0 / 120.0));
}

/** The largest |t| for which expCubic holds its accuracy. */
constexpr double expCubicLimit = 0.01;

/** e^t for |t| up to expCubicLimit by its series to t³ (relative error below 5e-10): one step
    shorter than expSmall, for a factor whose own size is bounded that close to 1. */
inline double expCubic (double t) noexcept
{
    return (1.0 + t) + (t * t) * (0.5 + t * (1.0 / 6.0));
}

} // namespace kol::dynamics
