#pragma once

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
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;

    ParameterHandle threshold, ratio, release, mix, hpf, fast, peak, link;

    double envDb[2] { -120.0, -120.0 };
    double grSmoothDb[2] {};
    double scHpState[2] {};
    double meanSquare[2] {};
};

} // namespace kol
