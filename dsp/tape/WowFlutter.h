#pragma once

#include <algorithm>
#include <cmath>

namespace kol::tape
{

/** Samples in each channel's wow/flutter ring. */
inline constexpr int ringSize = 64;
/** The modulated read position's rest delay behind the write position. */
inline constexpr double baseDelaySamples = 6.0;
/** The longest delay the ring can interpolate: both neighbours must still be unwritten-over. */
inline constexpr double maxDelaySamples = ringSize - 2;

/** Phase offsets of the second channel and the flutter's phase after prepare, radians. */
inline constexpr double secondChannelWowOffset = 0.21;
inline constexpr double secondChannelFlutterOffset = 0.13;
inline constexpr double flutterStartPhase = 0.35;

/** The delay line's modulation for one block: read delay = centre + wow·cos(wow phase) +
    flutter·cos(flutter phase), in samples. */
struct ModulatedDelay
{
    double centre = baseDelaySamples; ///< delay at rest, whole samples
    double wow = 0.0; ///< wow amplitude
    double flutter = 0.0; ///< flutter amplitude
};

/** The modulation for a depth (relative speed scale), rate and wow/flutter rates. Peak
    relative speed deviation is 0.7·depth for wow and 0.4·depth for flutter. At high rates
    and depths the swing outgrows the six-sample rest delay, so the read would overtake the
    write and replay ring data 64 samples old (a click): the centre then moves back to the
    swing, in whole samples so that the saturated signal the path is blended with can wait
    just as long, and a swing too wide for the ring is scaled down to fit. Where six samples
    are already safe they stay. */
inline ModulatedDelay modulatedDelay (double depth, double sampleRate, double wowHz, double flutterHz) noexcept
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    depth = std::max (0.0, depth);
    ModulatedDelay m;
    m.wow = 0.7 * depth * sampleRate / (twoPi * wowHz);
    m.flutter = 0.4 * depth * sampleRate / (twoPi * flutterHz);

    const double swing = m.wow + m.flutter;
    constexpr double widestSwing = maxDelaySamples / 2.0;
    if (swing > widestSwing)
    {
        const double scale = widestSwing / swing;
        m.wow *= scale;
        m.flutter *= scale;
    }

    m.centre = std::max (baseDelaySamples, std::ceil (m.wow + m.flutter));
    return m;
}

/** The seed of cos(start + i·step) for i = 0, 1, 2 ... by the Chebyshev recurrence
    (next = 2·cos(step)·current − previous): two library cosines per block instead of one per
    sample, exact at the start of every block. */
struct CosineSequence
{
    double current, previous, twiceCosStep;

    CosineSequence (double startPhase, double step) noexcept
        : current (std::cos (startPhase))
        , previous (std::cos (startPhase - step))
        , twiceCosStep (2.0 * std::cos (step))
    {
    }
};

} // namespace kol::tape
