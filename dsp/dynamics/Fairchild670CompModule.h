#pragma once

#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/FeedbackDetector.h"
#include "dsp/dynamics/ReleaseMemory.h"
#include "dsp/dynamics/StereoDcBlocker.h"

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

    double envDb = -120.0;
    double grSmoothDb = 0.0;
    dynamics::ReleaseMemory programMemoryShort, programMemoryLong;
    dynamics::FeedbackDetector feedback;
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
