#pragma once

#include "dsp/dynamics/NeveDiodeBridgeModule.h"

namespace kol
{

/** Neve 2264A limiter: high-passed detector, linear gain smoothing and an output clipper
    ("limiter.neve2264"). */
class Neve2264LimiterModule final : public NeveDiodeBridgeModule
{
public:
    Neve2264LimiterModule();
};

} // namespace kol
