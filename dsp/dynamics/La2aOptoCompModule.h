#pragma once

#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/FeedbackDetector.h"
#include "dsp/dynamics/ReleaseMemory.h"
#include "dsp/dynamics/StereoDcBlocker.h"

#include <limits>

namespace kol
{

/** LA-2A optical leveller: feedback detector, fast attack, a release slowed by the optical
    cell's memory of past reduction, a gentle knee, an asymmetric tube saturator and an 8 Hz
    DC blocker ("comp.la2a"). */
class La2aOptoCompModule final : public DynamicsModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    La2aOptoCompModule();
    /** Envelope back to -120 dB, every other state value to 0. */
    void reset() override;

private:
    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;

    ParameterHandle peakReduction, gain, mode;

    // Rate-only coefficients: attack, fast release, gain smoothing, memory charge and decay.
    double aAtt = 0.0, aF = 0.0, aG = 0.0, aC = 0.0, aD = 0.0;
    // The makeup gain and the setting it came from.
    float makeupDb = std::numeric_limits<float>::quiet_NaN();
    double makeup = 1.0;

    double envDb = -120.0;
    double grSmoothDb = 0.0;
    dynamics::ReleaseMemory recoveryMemory;
    dynamics::FeedbackDetector feedback;
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
