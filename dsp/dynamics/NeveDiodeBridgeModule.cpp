/*
 * Holds what a diode-bridge model carries from block to block: the loop state, the DC blocker and
 * the design last made from the controls. A derived class's processActive calls runBlock, which
 * fetches the design through currentDesign and then advances the state. Resetting clears the
 * signal state but leaves the design in place, as that depends on controls and rate alone.
 */
#include "dsp/dynamics/NeveDiodeBridgeModule.h"

#include <cmath>

namespace kol
{

NeveDiodeBridgeModule::NeveDiodeBridgeModule (const NeveModelTable& modelTable)
    : DynamicsModule (modelTable.modelId)
    , table (modelTable)
    , compIn (modelId() + ".compIn")
    , compThreshold (modelId() + ".compThresholdDb")
    , compRatio (modelId() + ".compRatio")
    , compRecovery (modelId() + ".compRecoveryMs")
    , compMakeup (modelId() + ".compMakeupDb")
    , limIn (modelId() + ".limIn")
    , limThreshold (modelId() + "." + modelTable.limiterThresholdName)
    , limAttack (modelId() + ".limAttackMs")
    , limRecovery (modelId() + ".limRecoveryMs")
{
}

void NeveDiodeBridgeModule::prepareForRate()
{
    // The rate is not among the compared controls, so without this a rate change would leave the
    // old coefficients in use.
    designedFor.invalidate();
    dc.prepare (4.0, sampleRate);
}

void NeveDiodeBridgeModule::reset()
{
    state = neve::LoopState();
    dc.reset();
}

bool NeveDiodeBridgeModule::stateIsFinite() const
{
    // One test covers the whole sum, because a NaN or infinite term cannot be cancelled:
    // infinities of opposite sign add up to NaN.
    const auto& s = state;
    double sum = s.envDb + s.limEnvDb + s.grSmoothDb + s.recoveryMemory.value + s.grLinSmooth;
    for (int c = 0; c < 2; ++c)
        sum += s.detectorHp[c] + s.fbSample[c] + s.lastOut[c] + s.harmonic[c].meanSquare;
    return std::isfinite (sum) && dc.isFinite();
}

const neve::BlockDesign& NeveDiodeBridgeModule::currentDesign() noexcept
{
    // In the order of neve::Controls; a missing parameter reads 0: both sections out and the
    // first entry of every choice.
    const float controls[9] = { compIn.read (*this, 0.0f), compThreshold.read (*this, 0.0f),
        compRatio.read (*this, 0.0f), compRecovery.read (*this, 0.0f), compMakeup.read (*this, 0.0f),
        limIn.read (*this, 0.0f), limThreshold.read (*this, 0.0f),
        table.hasLimiterAttack ? limAttack.read (*this, 0.0f) : 0.0f, limRecovery.read (*this, 0.0f) };
    // Models without a limiter attack control put a constant 0 in its place, so that parameter
    // cannot cause a redesign.
    if (designedFor.changed (controls))
        design = neve::designBlock (table, neve::Controls::of (controls), sampleRate);
    return design;
}

} // namespace kol
