#pragma once

#include <algorithm>
#include <cmath>

namespace kol::tape
{

/** The least rest delay of the modulated read behind the write position, samples. */
inline constexpr int shortestRestDelay = 6;
/** The longest rest delay a rate can ask for; far beyond any real rate (the deeper machine
    reaches it near 7.5 MHz), it only keeps absurd rates from sizing absurd rings. */
inline constexpr int longestRestDelay = 1024;
/** The smallest wow/flutter ring, samples. */
inline constexpr int shortestRing = 64;

/** Phase offsets of the second channel and the flutter's phase after prepare, radians. */
inline constexpr double secondChannelWowOffset = 0.21;
inline constexpr double secondChannelFlutterOffset = 0.13;
inline constexpr double flutterStartPhase = 0.35;

/** The wow and flutter of one tape machine: their rates and the deepest depth (relative
    speed scale) its wow/flutter control reaches at the top of its range. */
struct WowFlutterShape
{
    double wowHz;
    double flutterHz;
    double widestDepth;
};

/** The delay line's modulation for one block: read delay = centre + wow·cos(wow phase) +
    flutter·cos(flutter phase), in samples. */
struct ModulatedDelay
{
    double centre = shortestRestDelay; ///< delay at rest, whole samples
    double wow = 0.0; ///< wow amplitude
    double flutter = 0.0; ///< flutter amplitude
};

/** The wow and flutter amplitudes in samples for a depth at a rate (centre left at rest).
    Peak relative speed deviation is 0.7·depth for wow and 0.4·depth for flutter. */
inline ModulatedDelay swingOf (const WowFlutterShape& shape, double depth, double sampleRate) noexcept
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    ModulatedDelay m;
    m.wow = 0.7 * depth * sampleRate / (twoPi * shape.wowHz);
    m.flutter = 0.4 * depth * sampleRate / (twoPi * shape.flutterHz);
    return m;
}

/** The rest delay at a rate: the smallest whole number of samples, at least six, that holds
    the widest swing the control's full range allows there, so the read never overtakes the
    write and the delay, and with it the latency, never moves with the control. The swing
    grows with the rate, so the rest delay departs from six samples wherever the widest swing
    is longer: above 43.9 kHz for the Studer A80 (7 at 44.1 and 48 kHz, 13 at 88.2, 14 at 96,
    25 at 176.4, 27 at 192) and above 50.4 kHz for the ATR-102 (11 at 88.2 kHz, 12 at 96, 22
    at 176.4, 23 at 192). */
inline int restDelaySamples (const WowFlutterShape& shape, double sampleRate) noexcept
{
    const auto widest = swingOf (shape, shape.widestDepth, sampleRate);
    const double swing = widest.wow + widest.flutter;
    // Not a rate, or none worth a longer delay: the least one.
    if (!(swing > shortestRestDelay))
        return shortestRestDelay;
    return (int)std::ceil (std::min (swing, double (longestRestDelay)));
}

/** The ring that holds a rest delay: the longest read (twice the rest delay) and the
    neighbour it interpolates with, as a power of two. */
inline int ringSizeFor (int restDelay) noexcept
{
    int size = shortestRing;
    while (size < 2 * restDelay + 2)
        size *= 2;
    return size;
}

/** The modulation for a depth (limited to the control's range) around a rest delay. A swing
    wider than the rest delay (only at rates beyond the longest rest delay) is scaled down to
    fit, so the read stays behind the write. */
inline ModulatedDelay modulatedDelay (
    const WowFlutterShape& shape, double depth, double sampleRate, int restDelay) noexcept
{
    auto m = swingOf (shape, std::clamp (depth, 0.0, shape.widestDepth), sampleRate);
    m.centre = restDelay;
    const double swing = m.wow + m.flutter;
    if (swing > m.centre)
    {
        const double scale = m.centre / swing;
        m.wow *= scale;
        m.flutter *= scale;
    }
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
