#pragma once

#include "dsp/dynamics/DesignedControls.h"
#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/EvenHarmonicTerm.h"
#include "dsp/dynamics/StereoDcBlocker.h"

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
    struct Design
    {
        double k, thresholdDb, harmonicFactor; ///< the mode's curve and colour
        double inputGain, outputGain; ///< linear
        double attack, release, gainSmoothing, meanSquare; ///< one-pole coefficients
    };
    /** The block's design, the gains and coefficients made again only when their controls or
        the rate changed. */
    const Design& currentDesign() noexcept;
    /** The per-sample loop of a block. */
    void runLoop (common::StereoPointers io, int n, const Design& d) noexcept;

    ParameterHandle input, output, ratio, attackUs, releaseMs, allButtons;
    dynamics::DesignedControls<4> designedFor;
    Design design {};

    double envDb = -120.0;
    double grSmoothDb = 0.0;
    double fbSample[2] {};
    dynamics::EvenHarmonicTerm harmonic[2];
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
