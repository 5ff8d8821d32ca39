/*
 * Gives one constexpr table to the shared base class and, as a template argument, to its sample
 * loop, where the table's flags are resolved at compile time.
 */
#include "dsp/dynamics/Neve2254CompModule.h"

#include "dsp/dynamics/NeveDiodeBridgeLoop.h"

namespace kol
{

namespace
{
constexpr NeveModelTable modelTable { "comp.neve2254", "limThresholdDb", true, 3.0, 2.0, { 0.15, 2.0 }, { 0.08, 0.9 },
    { 0.15, 2.0 }, { 0.08, 0.9 }, false, false, 0.004, false, false };
} // namespace

Neve2254CompModule::Neve2254CompModule()
    : NeveDiodeBridgeModule (modelTable)
{
}

double Neve2254CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    return runBlock<modelTable> (io, n);
}

} // namespace kol
