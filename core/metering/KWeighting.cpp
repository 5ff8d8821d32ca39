#include "core/metering/KWeighting.h"

#include <cmath>

namespace kol::metering
{

namespace
{
// The constants are written out rather than derived so that the design is reproducible to
// the last bit: shelf centre 2 pi x 1681.97 Hz, gain A = 10^(3.99984 / 40), slope 0.7072.
constexpr double shelfOmegaTimesRate = 10568.129191116848;
constexpr double shelfA = 1.258913816716019;
constexpr double shelfAPlusOne = 2.258913816716019;
constexpr double shelfAMinusOne = 0.258913816716019;
constexpr double shelfTwoA = 2.517827633432038;
constexpr double shelfSlopeRoot = 1.6882242097762914; // sqrt ((A + 1/A)(1/S - 1) + 2)
constexpr double shelfTwoRootA = 2.2440265744558543; // 2 sqrt (A)

// High-pass at 2 pi x 38.1355 Hz with Q 0.5003.
constexpr double highPassOmegaTimesRate = 239.6124132819471;
constexpr double highPassTwoQ = 1.0006;

SectionCoefficients normalised (double b0, double b1, double b2, double a0, double a1, double a2) noexcept
{
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

SectionCoefficients designShelf (double sampleRate) noexcept
{
    const double w = shelfOmegaTimesRate / sampleRate;
    const double s = std::sin (w);
    const double c = std::cos (w);
    const double t = 0.5 * s * shelfSlopeRoot * shelfTwoRootA;

    return normalised (shelfA * (shelfAPlusOne + shelfAMinusOne * c + t),
        -shelfTwoA * (shelfAMinusOne + shelfAPlusOne * c), shelfA * (shelfAPlusOne + shelfAMinusOne * c - t),
        shelfAPlusOne - shelfAMinusOne * c + t, 2.0 * (shelfAMinusOne - shelfAPlusOne * c),
        shelfAPlusOne - shelfAMinusOne * c - t);
}

SectionCoefficients designHighPass (double sampleRate) noexcept
{
    const double w = highPassOmegaTimesRate / sampleRate;
    const double alpha = std::sin (w) / highPassTwoQ;
    const double c = std::cos (w);

    return normalised ((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}
} // namespace

KWeightingDesign KWeightingDesign::forSampleRate (double sampleRate) noexcept
{
    return { designShelf (sampleRate), designHighPass (sampleRate) };
}

void KWeightingFilter::setDesign (const KWeightingDesign& newDesign) noexcept
{
    design = newDesign;
    clear();
}

void KWeightingFilter::weighPowers (const float* input, double* powers, int numSamples) noexcept
{
    // The memories live in locals for the run, so that the loop keeps them in registers.
    auto shelf = shelfMemory;
    auto highPass = highPassMemory;

    for (int i = 0; i < numSamples; ++i)
    {
        const double weighted = step (design.highPass, highPass, step (design.shelf, shelf, input[i]));
        const double power = weighted * weighted;

        if (std::isfinite (power))
        {
            powers[i] = power;
        }
        else
        {
            shelf = {};
            highPass = {};
            powers[i] = 0.0;
        }
    }

    shelfMemory = shelf;
    highPassMemory = highPass;
}

void KWeightingFilter::clear() noexcept
{
    shelfMemory = {};
    highPassMemory = {};
}

} // namespace kol::metering
