/*
 * Joins a constant table to the shared diode-bridge loop.
 */
#include "dsp/dynamics/Neve33609CompModule.h"

#include "dsp/dynamics/NeveDiodeBridgeLoop.h"

namespace kol
{

namespace
{
// This model's limiter threshold is read from a parameter ending in "limLevelDb", a name the base
// constructor appends to the model ID.
constexpr NeveModelTable modelTable { "comp.neve33609", "limLevelDb", true, 3.0, 2.0, { 0.15, 0.5 }, { 0.08, 2.0 },
    { 0.2, 0.8 }, { 0.05, 8.0 }, false, true, 0.0035, false, false };
} // namespace

Neve33609CompModule::Neve33609CompModule()
    : NeveDiodeBridgeModule (modelTable)
{
}

double Neve33609CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    return runBlock<modelTable> (io, n);
}

} // namespace kol
