#pragma once

#include "dsp/dynamics/SmallExponential.h"

#include <cmath>

namespace kol::dynamics
{

/** e^v for an exponent v that moves by small steps from sample to sample, as the gain of a
    feedback loop does: a small step multiplies the value by expSmall (step), a large one takes
    the library's exponential, so no exponential sits in the loop's path. Rounding builds up
    over the steps, so a loop starts one afresh for each chunk of samples. */
class FollowedExponential
{
public:
    explicit FollowedExponential (double startExponent) noexcept
        : exponent (startExponent)
        , value (std::exp (startExponent))
    {
    }

    /** e^(v + step) for the current exponent v. */
    double moveBy (double step) noexcept
    {
        exponent += step;
        value = step < expSmallLimit && step > -expSmallLimit ? value * expSmall (step) : std::exp (exponent);
        return value;
    }

    /** e^v for a new exponent. */
    double moveTo (double newExponent) noexcept { return moveBy (newExponent - exponent); }

private:
    double exponent, value;
};

} // namespace kol::dynamics
