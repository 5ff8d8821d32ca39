#include "dsp/filters/CutFilterPair.h"

namespace kol
{

void CutFilterPair::Filter::design (int order, double sampleRate, float frequency, bool highpass) noexcept
{
    if (frequency == designedHz)
        return;

    designedHz = frequency;
    for (auto& cascade : channel)
        cascade.design (order, sampleRate, frequency, highpass);
}

void CutFilterPair::prepare (double sampleRate, int numChannels) noexcept
{
    rate = sampleRate;
    channels = juce::jlimit (0, maxChannels, numChannels);
    highPass.designedHz = -1.0f;
    lowPass.designedHz = -1.0f;
}

void CutFilterPair::reset() noexcept
{
    for (int c = 0; c < maxChannels; ++c)
    {
        highPass.channel[c].reset();
        lowPass.channel[c].reset();
    }
}

int CutFilterPair::channelsIn (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return juce::jmin (buffer.getNumChannels(), channels);
}

void CutFilterPair::designHighPass (int order, float frequency) noexcept { highPass.design (order, rate, frequency, true); }

void CutFilterPair::designLowPass (int order, float frequency) noexcept { lowPass.design (order, rate, frequency, false); }

void CutFilterPair::process (juce::AudioBuffer<float>& buffer, bool useHighPass, bool useLowPass) noexcept
{
    const int numChannels = channelsIn (buffer);
    const int numSamples = buffer.getNumSamples();
    for (int c = 0; c < numChannels; ++c)
    {
        auto& hp = highPass.channel[c];
        auto& lp = lowPass.channel[c];
        auto* samples = buffer.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
        {
            float x = samples[i];
            if (useHighPass)
                x = hp.process (x);
            if (useLowPass)
                x = lp.process (x);
            samples[i] = x;
        }

        if (useHighPass && hp.stateIsBroken())
            hp.reset();
        if (useLowPass && lp.stateIsBroken())
            lp.reset();
    }
}

} // namespace kol
