#pragma once

#include "dsp/dynamics/NeveModelTable.h"
#include "dsp/dynamics/SplitLevel.h"

namespace kol::neve
{

/** The raw control values of one block, in reading order; a block designs its coefficients
    from these alone (with the rate). */
struct Controls
{
    float compIn, compThresholdDb, compRatio, compRecoveryMs, compMakeupDb;
    float limIn, limThresholdDb, limAttackMs, limRecoveryMs;

    /** The controls from their values in this order. */
    static Controls of (const float (&v)[9]) noexcept
    {
        return { v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8] };
    }
};

/** One section's envelope for a block. A fixed recovery is an automatic one whose fast and
    slow coefficients are the same, so the loop takes every recovery one way. */
struct SectionDesign
{
    bool in = false; ///< the section is switched in
    dynamics::EnvelopeShare attack = dynamics::EnvelopeShare::of (0.0); ///< the attack coefficient
    double recoveryFast = 0.0, recoverySlow = 0.0; ///< recovery coefficients at memory 0 and 1

    /** The recovery coefficient for a recovery memory of 0 .. 1. */
    double recovery (double memory) const noexcept { return recoveryFast + memory * (recoverySlow - recoveryFast); }
};

/** Everything one block's loop needs from the controls and the rate (per-block steps 1 and 2). */
struct BlockDesign
{
    SectionDesign compressor, limiter;
    double compressorThresholdDb = 0.0; ///< the control less 12 dB
    double k = 0.0; ///< the compressor curve's slope for the ratio
    double limiterThresholdDb = 0.0;
    double makeup = 1.0; ///< makeup gain, linear
    double aGr = 0.0; ///< gain smoothing, 3 ms
    double aMem = 0.0; ///< recovery memory, 0.5 s
    double aMs = 0.0; ///< mean square of the harmonic term, 50 ms
    double highPass = 0.0; ///< the detector high-pass coefficient (models that have one)
};

/** The block's coefficients and constants for a model, its controls and the sample rate. */
BlockDesign designBlock (const NeveModelTable& table, const Controls& controls, double sampleRate) noexcept;

} // namespace kol::neve
