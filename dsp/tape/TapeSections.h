#pragma once

#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/BiquadPair.h"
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

/** Two channels' tape response in the lanes of SSE2 registers, each lane bit-identical to
    TapeSections::process on its own channel. */
struct TapeSectionsPair
{
    BiquadPair headBump, presence, highCut, lowCut;

    /** Takes both channels' coefficients and memories. */
    TapeSectionsPair (const TapeSections& low, const TapeSections& high) noexcept
        : headBump (low.headBump, high.headBump), presence (low.presence, high.presence),
          highCut (low.highCut, high.highCut), lowCut (low.lowCut, high.lowCut)
    {
    }

    /** One sample per lane (float values held as doubles) through the four sections in order,
        rounded to float between and after them. */
    __m128d process (__m128d y) noexcept
    {
        return rounded (lowCut.process (rounded (highCut.process (rounded (presence.process (rounded (headBump.process (y))))))));
    }

    /** Writes the memories back to both channels. Both may be one channel when the lanes ran
        the same section on the same input. */
    void store (TapeSections& low, TapeSections& high) const noexcept
    {
        for (int lane = 0; lane < 2; ++lane)
        {
            TapeSections& target = lane == 0 ? low : high;
            headBump.store (target.headBump, lane);
            presence.store (target.presence, lane);
            highCut.store (target.highCut, lane);
            lowCut.store (target.lowCut, lane);
        }
    }

private:
    static __m128d rounded (__m128d v) noexcept { return _mm_cvtps_pd (_mm_cvtpd_ps (v)); }
};

} // namespace kol
