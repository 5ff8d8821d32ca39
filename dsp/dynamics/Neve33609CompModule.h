#pragma once

#include "dsp/dynamics/NeveDiodeBridgeModule.h"

namespace kol
{

/** Neve 33609 bus compressor; its limiter senses the final output ("comp.neve33609"). */
class Neve33609CompModule final : public NeveDiodeBridgeModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Neve33609CompModule();

private:
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
};

} // namespace kol
