#pragma once

#include "dsp/dynamics/DesignedControls.h"
#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/ReleaseMemory.h"

namespace kol
{

/** SSL 4000 G bus compressor: feed-forward, stepped ratio, attack and release with an
    automatic release, side-chain high-pass, makeup, mix, stereo-link amount, a gain-dependent
    soft clipper and an auto-fade ("comp.sslg"). */
class SslgCompressorModule final : public DynamicsModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    SslgCompressorModule();
    /** Envelopes back to -120 dB, every other state value to 0. */
    void reset() override;

private:
    static constexpr std::size_t numControls = 10;

    /** Everything the loops need from the controls and the rate, designed once per change. */
    struct Settings
    {
        double thresholdDb = 0.0, slope = 0.0, makeup = 0.0, wet = 0.0, link = 0.0;
        double aAtt = 0.0, aRel = 0.0, aFast = 0.0, aSlow = 0.0, aMem = 0.0, aG = 0.0;
        bool autoRelease = false, sidechain = false, fading = false;
        double scCoeff = 0.0, fadeDown = 0.0, fadeUp = 0.0;
    };

    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;
    void updateSettings() noexcept;

    /** The side-chain input of channel c for one sample (the sample itself with the filter off). */
    double detectorInput (int c, float x) noexcept;
    /** One sample of the shared envelope and the memory of the automatic release at settings
        s; returns the shared envelope's soft-knee reduction. */
    static double sharedStep (const Settings& s, double& env, dynamics::ReleaseMemory& memory, double level) noexcept;
    /** Linked detection over one chunk: one envelope and one reduction per sample. */
    void detectLinked (const float* left, const float* right, bool mono, int n, double* reductionDb) noexcept;
    /** Per-channel detection over one chunk, each channel weighted against the shared reduction. */
    void detectPerChannel (const float* left, const float* right, int n, double* reductionDb[2]) noexcept;
    /** The fade gain of each sample of a chunk; false (and nothing written) while no fade acts. */
    bool fadeGains (int n, double* gains) noexcept;

    ParameterHandle threshold, ratio, attack, release, makeup, mix, sidechainHpf, stereoLink, autoFade, fadeRate;
    dynamics::DesignedControls<numControls> designedFrom;
    Settings settings;

    double linkedEnvDb = -120.0; // the shared envelope (linked detection, and the shared share when not)
    double envDb[2] { -120.0, -120.0 }; // each channel's own envelope when detecting per channel
    double grSmoothDb[2] {}; // [0] also carries the linked reduction
    double scHpState[2] {};
    dynamics::ReleaseMemory recoveryMemory;
    double fadeDb = 0.0;
    double fadeGainDb = 0.0, fadeGain = 1.0; // the last fade step converted, reused while it holds
};

} // namespace kol
