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
        // Between the ends: the attack time in samples at threshold and its fall per dB over,
        // and whether every exponent in the range is small enough for the series.
        double attackSamples = 0.0, attackSamplesPerDb = 0.0;
        bool attackBySeries = true;
    };

    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;
    void updateSettings() noexcept;

    /** Detector values of the first 1 or 2 channels over one chunk (side-chain filter, mean square). */
    template <std::size_t Channels> void detect (const float* const x[2], int n, float* const detector[2]) noexcept;
    /** The attack coefficient for an envelope at envelopeDb. */
    double attackCoeff (double envelopeDb) const noexcept;
    /** The first 1 or 2 envelopes over one chunk: levels in dB in, smoothed reductions out. */
    template <std::size_t Envelopes> void follow (float* const work[2], int n) noexcept;

    ParameterHandle threshold, ratio, release, mix, hpf, fast, peak, link;
    dynamics::DesignedControls<numControls> designedFrom;
    Settings settings;

    double envDb[2] { -120.0, -120.0 };
    double grSmoothDb[2] {};
    double scHpState[2] {};
    double meanSquare[2] {};
};

} // namespace kol
