#pragma once

#include "dsp/dynamics/DesignedControls.h"
#include "dsp/dynamics/DynamicsModule.h"

namespace kol
{

/** SSL 9000 J channel dynamics: feed-forward compressor with continuous ratio and release,
    peak or RMS detection, fast or program-dependent attack, side-chain high-pass, mix,
    automatic makeup and a stereo-link switch ("comp.ssl9kj"). */
class Ssl9kjDynModule final : public DynamicsModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Ssl9kjDynModule();
    /** Envelopes back to -120 dB, every other state value to 0. */
    void reset() override;

private:
    static constexpr std::size_t numControls = 8;

    /** Everything the loops need from the controls and the rate, designed once per change. */
    struct Settings
    {
        double thresholdDb = 0.0, slope = 0.0, halfWidth = 0.0, makeup = 1.0, wet = 1.0;
        double aRel = 0.0, scCoeff = 0.0;
        bool peakDetect = false, fastAttack = false, sidechain = false, link = true;
        // Rate-only coefficients: fixed attack, gain smoothing, mean square, and the
        // program-dependent attack at its two ends (at or under threshold, 20 dB over).
        double aFast = 0.0, aG = 0.0, aMs = 0.0, aSlowest = 0.0, aFastest = 0.0;
    };

    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;
    void updateSettings() noexcept;

    /** Detector values of channel c over one chunk (side-chain filter, mean square). */
    void detect (int c, const float* x, int n, float* detector) noexcept;
    /** The attack coefficient for an envelope at envelopeDb. */
    double attackCoeff (double envelopeDb) const noexcept;
    /** Envelope e over one chunk of levels in dB; the smoothed reduction of each sample. */
    void follow (int e, const float* levels, int n, float* reductionDb) noexcept;

    ParameterHandle threshold, ratio, release, mix, hpf, fast, peak, link;
    dynamics::DesignedControls<numControls> designedFrom;
    Settings settings;

    double envDb[2] { -120.0, -120.0 };
    double grSmoothDb[2] {};
    double scHpState[2] {};
    double meanSquare[2] {};
};

} // namespace kol
