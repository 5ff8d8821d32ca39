/*
 * Runs the shared diode-bridge loop with this model's table, which the constructor also passes to
 * the base so that block design and loop work from the same settings.
 */
#include "dsp/dynamics/Neve2264LimiterModule.h"

#include "dsp/dynamics/NeveDiodeBridgeLoop.h"

namespace kol
{

namespace
{
constexpr NeveModelTable modelTable { "limiter.neve2264", "limThresholdDb", false, 5.0, 2.0, { 0.1, 1.2 },
    { 0.05, 0.5 }, { 0.1, 1.2 }, { 0.05, 0.5 }, true, false, 0.004, true, true };
} // namespace

Neve2264LimiterModule::Neve2264LimiterModule()
    : NeveDiodeBridgeModule (modelTable)
{
}

double Neve2264LimiterModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    return runBlock<modelTable> (io, n);
}

} // namespace kol
