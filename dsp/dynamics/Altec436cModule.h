#pragma once

#include "dsp/dynamics/DynamicsModule.h"

#include <array>

namespace kol
{

/** Altec 436C variable-mu compressor: 20 Hz input high-pass, feedback detector with a linear
    peak envelope, a 20 dB wide knee, feedback gain set by the threshold, a 30 dB ceiling and
    a cubic saturation that grows with gain reduction ("limiter.altec436c"). */
class Altec436cModule final : public DynamicsModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Altec436cModule();
    /** Every state value back to 0. */
    void reset() override;

private:
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;

    /** What one block's loop needs from the controls and the rate. */
    struct LoopConstants
    {
        double volumeGain, attack, release, inverseRelease, releaseStepDb, gainSmoothing, highPass, thresholdDb,
            feedbackFactor;
    };
    /** The per-sample loop over one or two channels (one channel serves as both detector inputs). */
    template <int channels> void run (const std::array<float*, 2>& out, int n, const LoopConstants& k) noexcept;

    ParameterHandle threshold, release, volume;

    /** The settings the cached loop constants were computed from (none at first). */
    struct CacheKey
    {
        double rate;
        float release, volume;
    };
    CacheKey cachedFor { 0.0, -1.0f, -1.0f };
    LoopConstants constants {};

    double envLin = 0.0;
    double grSmoothDb = 0.0;
    double inputHp[2] {};
    float fbSample[2] {};
};

} // namespace kol
