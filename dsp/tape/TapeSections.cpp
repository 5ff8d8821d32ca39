#include "dsp/tape/TapeSections.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

/** Cookbook second-order low-pass or high-pass with w = 2π·f/fs and α = sin(w)/(2Q). */
void setSecondOrderPass (Biquad& section, double sampleRate, double frequency, double q, bool highPass) noexcept
{
    const double w = twoPi * frequency / sampleRate;
    const double c = std::cos (w);
    const double alpha = std::sin (w) / (2.0 * q);
    const double norm = 1.0 + alpha;
    const double edge = highPass ? 1.0 + c : 1.0 - c;
    section.b0 = section.b2 = edge / 2.0 / norm;
    section.b1 = (highPass ? -edge : edge) / norm;
    section.a1 = -2.0 * c / norm;
    section.a2 = (1.0 - alpha) / norm;
}

/** The high-cut; at or above the highest designable frequency it passes through, as a
    high-cut beyond the band has nothing to cut. */
void designHighCut (Biquad& section, double sampleRate, double frequency, double q) noexcept
{
    const double requested = frequency;
    if (!detail::guardDesignFrequency (sampleRate, frequency) || frequency < requested || !(q > 0.0))
        section.setIdentity();
    else
        setSecondOrderPass (section, sampleRate, frequency, q, false);
}

/** The low-cut, its frequency limited below half the rate. */
void designLowCut (Biquad& section, double sampleRate, double frequency, double q) noexcept
{
    if (!detail::guardDesignFrequency (sampleRate, frequency) || !(q > 0.0))
        section.setIdentity();
    else
        setSecondOrderPass (section, sampleRate, frequency, q, true);
}
} // namespace

void TapeSections::design (const TapeSpeedSections& speed, float headBumpAmount, double sampleRate) noexcept
{
    headBump.peaking (sampleRate, speed.headBumpHz, speed.headBumpQ, speed.headBumpDbAtFull * headBumpAmount);
    presence.peaking (sampleRate, speed.presenceHz, speed.presenceQ, speed.presenceDb);
    designHighCut (highCut, sampleRate, speed.highCutHz, speed.highCutQ);
    designLowCut (lowCut, sampleRate, speed.lowCutHz, speed.lowCutQ);
}

void TapeSections::reset() noexcept
{
    headBump.reset();
    presence.reset();
    highCut.reset();
    lowCut.reset();
}

bool TapeSections::isBroken() const noexcept
{
    return headBump.stateIsBroken() || presence.stateIsBroken() || highCut.stateIsBroken() || lowCut.stateIsBroken();
}

} // namespace kol
