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

} // namespace kol
