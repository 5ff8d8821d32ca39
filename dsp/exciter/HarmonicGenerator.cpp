#include "dsp/exciter/HarmonicGenerator.h"

#include <juce_core/juce_core.h>

namespace kol
{

void HarmonicGenerator::design (double tuneHz, double oversampledRate) noexcept
{
    bandSplit.design (tuneHz, oversampledRate);
    cleanUp.design (tuneHz, oversampledRate);
    dcCoeff = std::exp (-2.0 * juce::MathConstants<double>::pi * 20.0 / oversampledRate);
    attackCoeff = 1.0 - std::exp (-1.0 / (0.0005 * oversampledRate));
    releaseCoeff = 1.0 - std::exp (-1.0 / (0.05 * oversampledRate));
    slowCoeff = 1.0 - std::exp (-1.0 / (0.2 * oversampledRate));
}

void HarmonicGenerator::reset() noexcept
{
    bandSplit.reset();
    cleanUp.reset();
    dcIn = dcOut = 0.0;
    fastEnvelope = slowEnvelope = 0.0;
}

float HarmonicGenerator::process (double x, double base) noexcept
{
    const double hp = bandSplit.highPass (x);
    const double e = std::abs (hp);
    fastEnvelope += (e - fastEnvelope) * (e > fastEnvelope ? attackCoeff : releaseCoeff);

    const double level = fastEnvelope;
    const double n = juce::jlimit (-1.0, 1.0, hp / std::max (0.000001, level));
    slowEnvelope += (e - slowEnvelope) * slowCoeff;
    const double transient = juce::jlimit (0.0, 1.0, (e - 1.15 * slowEnvelope) / (slowEnvelope + 0.00001));
    const double w = thirdHarmonicShare (base, transient);

    const double level2 = level * level;
    const double h = (1.0 - w) * level2 * (2.0 * n * n - 1.0) + w * level2 * level * (4.0 * n * n * n - 3.0 * n);

    const double y = h - dcIn + dcCoeff * dcOut;
    dcIn = h;
    dcOut = y;
    return static_cast<float> (cleanUp.highPass (y));
}

} // namespace kol
