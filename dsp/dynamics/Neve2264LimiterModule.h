#pragma once

#include "dsp/dynamics/NeveDiodeBridgeModule.h"

namespace kol
{

/** Neve 2264A limiter: high-passed detector, linear gain smoothing and an output clipper
    ("limiter.neve2264"). */
class Neve2264LimiterModule final : public NeveDiodeBridgeModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Neve2264LimiterModule();

private:
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
};

} // namespace kol
