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
    float process (float y) noexcept
    {
        return lowCut.process (highCut.process (presence.process (headBump.process (y))));
    }

    /** Clears the memories; coefficients stay. */
    void reset() noexcept;

    /** True when a non-finite value reached any memory. */
    bool isBroken() const noexcept;
};

/** Two channels' tape response in the lanes of SSE2 registers, each lane bit-identical to
    TapeSections::process on its own channel, sample after sample. */
struct TapeSectionsPair
{
    BiquadPair headBump, presence, highCut, lowCut;

    /** Takes both channels' coefficients and memories. */
    TapeSectionsPair (const TapeSections& low, const TapeSections& high) noexcept
        : headBump (low.headBump, high.headBump)
        , presence (low.presence, high.presence)
        , highCut (low.highCut, high.highCut)
        , lowCut (low.lowCut, high.lowCut)
    {
    }

    /** n samples per lane (left and right, which may be one array) through the four sections
        in order, rounded to float between and after them, into out as float pairs. The
        sections run skewed by one sample each, so that the four steps of an iteration do not
        wait for each other and only each section's own recursion binds the loop; every
        section still sees its inputs in order, so the results are those of one sample at a
        time. */
    void processBlock (const float* left, const float* right, __m128* out, int n) noexcept
    {
        __m128d afterHeadBump = _mm_setzero_pd(), afterPresence = _mm_setzero_pd(), afterHighCut = _mm_setzero_pd();
        for (int t = 0; t < n + 3; ++t)
        {
            // Each section takes what the one before it produced in the previous iteration.
            if (t >= 3)
                out[t - 3] = _mm_cvtpd_ps (lowCut.process (afterHighCut));
            if (t >= 2 && t - 2 < n)
                afterHighCut = rounded (highCut.process (afterPresence));
            if (t >= 1 && t - 1 < n)
                afterPresence = rounded (presence.process (afterHeadBump));
            if (t < n)
                afterHeadBump = rounded (headBump.process (lanes::load (left[t], right[t])));
        }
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
