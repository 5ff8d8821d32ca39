#pragma once

#include "dsp/primitives/ModuleCommon.h"

#include <cmath>

namespace kol::dynamics
{

/** The output DC blocker of a dynamics model for its two channels, with its cut-off. */
class StereoDcBlocker
{
public:
    /** The coefficient for a cut-off at the rate; called from prepare. */
    void prepare (double cutoffHz, double sampleRate) noexcept
    {
        coeff = common::DcBlocker::coefficient (cutoffHz, sampleRate);
    }
    /** Clears both memories; the coefficient stays. */
    void reset() noexcept
    {
        channel[0].reset();
        channel[1].reset();
    }
    /** One sample of channel c (0 or 1). */
    float process (int c, float x) noexcept { return channel[c].process (x, coeff); }
    /** True while both memories are finite. */
    bool isFinite() const noexcept
    {
        return std::isfinite (channel[0].in + channel[0].out + channel[1].in + channel[1].out);
    }

private:
    double coeff = 0.999;
    common::DcBlocker channel[2];
};

} // namespace kol::dynamics
