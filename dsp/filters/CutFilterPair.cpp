#include "dsp/filters/CutFilterPair.h"

namespace kol
{

void CutFilterPair::designHighPass (int order, double sampleRate, float frequency) noexcept
{
    if (frequency == highPassHz)
        return;

    highPassHz = frequency;
    for (auto& cascade : highPass)
        cascade.design (order, sampleRate, frequency, true);
}

void CutFilterPair::designLowPass (int order, double sampleRate, float frequency) noexcept
{
    if (frequency == lowPassHz)
        return;

    lowPassHz = frequency;
    for (auto& cascade : lowPass)
        cascade.design (order, sampleRate, frequency, false);
}

void CutFilterPair::forceRedesign() noexcept
{
    highPassHz = -1.0f;
    lowPassHz = -1.0f;
}

void CutFilterPair::reset() noexcept
{
    for (int c = 0; c < maxChannels; ++c)
    {
        highPass[c].reset();
        lowPass[c].reset();
    }
}

void CutFilterPair::process (int channel, float* samples, int numSamples, bool useHighPass, bool useLowPass) noexcept
{
    auto& hp = highPass[channel];
    auto& lp = lowPass[channel];
    for (int i = 0; i < numSamples; ++i)
    {
        float x = samples[i];
        if (useHighPass)
            x = hp.process (x);
        if (useLowPass)
            x = lp.process (x);
        samples[i] = x;
    }
}

void CutFilterPair::processBuffer (juce::AudioBuffer<float>& buffer, int numChannels, bool useHighPass,
                                   bool useLowPass) noexcept
{
    const int channels = channelsToProcess (buffer, numChannels);
    for (int c = 0; c < channels; ++c)
    {
        process (c, buffer.getWritePointer (c), buffer.getNumSamples(), useHighPass, useLowPass);

        if (useHighPass && highPass[c].stateIsBroken())
            highPass[c].reset();
        if (useLowPass && lowPass[c].stateIsBroken())
            lowPass[c].reset();
    }
}

} // namespace kol
