#pragma once

#include "dsp/dynamics/NeveDiodeBridgeModule.h"

namespace kol
{

/** Neve 2254 compressor/limiter ("comp.neve2254"). */
class Neve2254CompModule final : public NeveDiodeBridgeModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Neve2254CompModule();

private:
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
};

} // namespace kol
