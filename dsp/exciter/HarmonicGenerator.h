#pragma once

#include "dsp/exciter/TrapezoidalSvf.h"

#include <juce_core/juce_core.h>

namespace kol
{

/** The exciter's harmonic generator on one channel, run at the oversampled rate: the band
    above the tune is level-normalised, turned into second and third harmonics (Chebyshev
    polynomials rescaled by the level's square and cube), DC-blocked and high-passed again. */
struct HarmonicGenerator
{
    TrapezoidalSvf bandSplit; ///< high-pass before the generator (filter A)
    TrapezoidalSvf cleanUp; ///< high-pass after it (filter B)
    double dcIn = 0.0, dcOut = 0.0, dcCoeff = 0.999;
    double fastEnvelope = 0.0, attackCoeff = 0.01, releaseCoeff = 0.0001;
    double slowEnvelope = 0.0, slowCoeff = 0.0001;

    /** Designs both filters at the tune and the envelope and DC coefficients, all at the
        oversampled rate. Memories stay. */
    void design (double tuneHz, double oversampledRate) noexcept;

    /** Clears every filter, DC and envelope memory. */
    void reset() noexcept;

    /** Third-harmonic share for a base share and a transient amount (0..1): transients move
        it at most halfway towards 0.9. */
    static double thirdHarmonicShare (double baseShare, double transient) noexcept
    {
        return std::min (0.9, baseShare + 0.5 * transient * (0.9 - baseShare));
    }

    /** The base third-harmonic share of a harmonics setting in %. */
    static double baseShare (double harmonicsPercent) noexcept { return 0.15 + 0.7 * harmonicsPercent / 100.0; }

    /** Runs two generators side by side over count oversampled samples in place, one lane
        each, with the same arithmetic a single generator would do (non-finite samples count
        as 0). For one channel pass that channel's generator and a copy of it with the same
        samples: both lanes then compute the same values. */
    static void processPair (HarmonicGenerator& left, HarmonicGenerator& right, float* leftSamples, float* rightSamples,
        int count, double base) noexcept;
};

} // namespace kol
