#pragma once

#include "dsp/dynamics/FastLog1p.h"
#include "dsp/dynamics/FollowedExponential.h"

#include <algorithm>

namespace kol::dynamics
{

/** Gain smoothing on the linear factor rather than in dB, which makes a release even in
    amplitude: with gr limited to the ceiling,
    grLinSmooth = a·grLinSmooth + (1 - a)·(10^(gr/20) - 1), grSmoothDb = 20·log10(grLinSmooth + 1),
    and the gain 10^(-grSmoothDb/20) is 1/(grLinSmooth + 1).

    Both conversions follow their per-sample changes, so neither an exponential nor a logarithm
    sits between the target and the gain: the target factor 10^(gr/20) by FollowedExponential,
    and grSmoothDb by the logarithm of the relative change of 1 + grLinSmooth, which with the
    previous gain g = 1/(1 + previous) is (1 - a)·(g·factor - 1). A loop makes one for each chunk
    from grLinSmooth, which it keeps again afterwards with grSmoothDb. */
class LinearReductionSmoothing
{
public:
    static constexpr double ceilingDb = 40.0;

    LinearReductionSmoothing (double smoothedFactor, double coeff) noexcept
        : linear (smoothedFactor)
        , reductionDb (linear != 0.0 ? dbPerNeper * fastLog1p (linear) : 0.0)
        , a (coeff)
        , gain (1.0 / (1.0 + linear))
    {
    }

    /** One sample towards the target reduction; returns the gain after it. */
    double step (double targetDb) noexcept
    {
        targetDb = std::min (targetDb, ceilingDb);
        // No reduction is a factor of exactly 1, so the smoothing can settle at exactly 0.
        const double factor = targetDb > 0.0 ? targetFactor.moveTo (targetDb * nepersPerDb) : 1.0;
        const double previous = linear;
        const double share = 1.0 - a;
        linear = a * previous + share * (factor - 1.0);

        // 1 + grLinSmooth and its relative change, each one product and one sum after the factor.
        const double onePlusLinear = (1.0 + (a * previous - share)) + share * factor;
        const double change = (share * gain) * factor - share;
        if (linear == 0.0)
            reductionDb = 0.0;
        else if (previous != 0.0 && change < 0.0078125 && change > -0.0078125)
            reductionDb += dbPerNeper * detail::log1pCubic (change);
        else
            reductionDb = dbPerNeper * fastLog1p (linear);

        gain = 1.0 / onePlusLinear;
        return gain;
    }

    /** grLinSmooth after the last step. */
    double linear;
    /** grSmoothDb after the last step. */
    double reductionDb;

private:
    static constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
    static constexpr double nepersPerDb = 1.0 / dbPerNeper;

    double a, gain;
    FollowedExponential targetFactor { 0.0 };
};

} // namespace kol::dynamics
