#pragma once

#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/EvenHarmonicTerm.h"
#include "dsp/dynamics/FeedbackDetector.h"
#include "dsp/dynamics/StereoDcBlocker.h"

#include <array>

namespace kol
{

/** UREI 1176LN FET limiter: input and output gains, four ratios and the all-buttons mode,
    attack in microseconds and release in milliseconds, feedback detection, a gain-dependent
    even-harmonic term and a 6 Hz DC blocker ("comp.urei1176"). */
class Urei1176CompModule final : public DynamicsModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Urei1176CompModule();
    /** Envelope back to -120 dB, every other state value to 0. */
    void reset() override;

private:
    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;

    /** What one block's loop needs from the controls and the rate. */
    struct LoopConstants
    {
        double k, thresholdDb, harmonicFactor, inputGain, outputGain, attack, attackShare, release, releaseShare,
            gainSmoothing, meanSquare;
    };
    /** The per-sample loop over one or two channels (one channel serves as both detector inputs). */
    template <int channels> void run (const std::array<float*, 2>& out, int n, const LoopConstants& c) noexcept;

    ParameterHandle input, output, ratio, attackUs, releaseMs, allButtons;

    /** The rate and settings the cached loop constants were computed from (none at first). */
    struct CacheKey
    {
        double rate;
        float inputDb, outputDb, attackUs, releaseMs;
        bool operator== (const CacheKey& o) const noexcept
        {
            return rate == o.rate && inputDb == o.inputDb && outputDb == o.outputDb && attackUs == o.attackUs
                && releaseMs == o.releaseMs;
        }
    };
    CacheKey cachedFor { 0.0, 0.0f, 0.0f, -1.0f, -1.0f };
    LoopConstants constants {};

    double envDb = -120.0;
    double grSmoothDb = 0.0;
    dynamics::FeedbackDetector feedback;
    dynamics::EvenHarmonicTerm harmonic[2];
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
