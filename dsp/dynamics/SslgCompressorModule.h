#pragma once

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
    struct Settings;

    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;
    Settings readSettings() const noexcept;

    ParameterHandle threshold, ratio, attack, release, makeup, mix, sidechainHpf, stereoLink, autoFade, fadeRate;

    double linkedEnvDb = -120.0; // the shared envelope (linked detection, and the shared share when not)
    double envDb[2] { -120.0, -120.0 }; // each channel's own envelope when detecting per channel
    double grSmoothDb[2] {}; // [0] also carries the linked reduction
    double scHpState[2] {};
    dynamics::ReleaseMemory recoveryMemory;
    double fadeDb = 0.0;
};

} // namespace kol
