#pragma once

#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/FeedbackDetector.h"
#include "dsp/dynamics/ReleaseMemory.h"
#include "dsp/dynamics/StereoDcBlocker.h"

#include <limits>

namespace kol
{

/** Fairchild 670 variable-mu limiter: input drive into a tube-like saturator, AC threshold,
    DC threshold as knee softness, six time constants (two program-dependent), output gain
    and a 6 Hz DC blocker ("comp.fairchild670"). */
class Fairchild670CompModule final : public DynamicsModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Fairchild670CompModule();
    /** Envelope back to -120 dB, every other state value to 0. */
    void reset() override;

private:
    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;

    ParameterHandle inputGain, acThreshold, dcThreshold, timeConstant, output;

    // Rate-only coefficients: attack and fixed release per position (0 for the
    // program-dependent ones), gain smoothing, the two memories and the program-dependent
    // release ends.
    double attackCoeffs[6] {}, releaseCoeffs[6] {};
    double aG = 0.0, aS = 0.0, aL = 0.0, a03 = 0.0, a2 = 0.0, a10 = 0.0, a25 = 0.0;
    // The input and output gains and the settings they came from.
    float cachedInputDb = std::numeric_limits<float>::quiet_NaN();
    float cachedOutputDb = std::numeric_limits<float>::quiet_NaN();
    double gIn = 1.0, gOut = 1.0;

    double envDb = -120.0;
    double grSmoothDb = 0.0;
    dynamics::ReleaseMemory programMemoryShort, programMemoryLong;
    dynamics::FeedbackDetector feedback;
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
