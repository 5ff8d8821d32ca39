#pragma once

#include "dsp/primitives/Biquad.h"
#include "dsp/tape/TapeMachineConstants.h"

namespace kol
{

/** A tape machine's fixed response on one channel: head bump, presence, high-cut, low-cut. */
struct TapeSections
{
    Biquad headBump, presence, highCut, lowCut;

    /** Designs all four for a speed's constants, a head-bump amount (0..2) and a rate;
        memories stay. */
    void design (const TapeSpeedSections& speed, float headBump, double sampleRate) noexcept;

    /** One sample through the four sections in order (float between sections). */
    float process (float y) noexcept { return lowCut.process (highCut.process (presence.process (headBump.process (y)))); }

    /** Clears the memories; coefficients stay. */
    void reset() noexcept;

    /** True when a non-finite value reached any memory. */
    bool isBroken() const noexcept;
};

} // namespace kol
