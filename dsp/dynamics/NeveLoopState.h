#pragma once

#include "dsp/dynamics/EvenHarmonicTerm.h"
#include "dsp/dynamics/ReleaseMemory.h"

namespace kol::neve
{

/** The processing state of a diode-bridge model, but for the DC blocker's memories. */
struct LoopState
{
    double envDb = -120.0; ///< compressor-section envelope
    double limEnvDb = -120.0; ///< limiter-section envelope
    double grSmoothDb = 0.0; ///< smoothed gain reduction
    dynamics::ReleaseMemory recoveryMemory;
    double grLinSmooth = 0.0; ///< the smoothed linear factor (models that smooth it)
    double detectorHp[2] {}; ///< the detector high-pass memories (models that have one)
    double fbSample[2] {}; ///< the previous gain-reduced, coloured sample per channel
    double lastOut[2] {}; ///< the previous final output sample per channel
    dynamics::EvenHarmonicTerm harmonic[2]; ///< the harmonic term's mean square per channel

    /** The first channel's signal state in the second's, for a one-channel block. */
    void copyFirstChannel() noexcept
    {
        fbSample[1] = fbSample[0];
        detectorHp[1] = detectorHp[0];
        lastOut[1] = lastOut[0];
        harmonic[1] = harmonic[0];
    }
};

} // namespace kol::neve
