#include "dsp/filters/CutFilterPair.h"

#include "dsp/primitives/SectionBlocks.h"

#include <utility>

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

void CutFilterPair::designHighPass (int order, float frequency) noexcept
{
    highPass.design (order, rate, frequency, true);
}

void CutFilterPair::designLowPass (int order, float frequency) noexcept
{
    lowPass.design (order, rate, frequency, false);
}

void CutFilterPair::process (juce::AudioBuffer<float>& buffer, bool useHighPass, bool useLowPass) noexcept
{
    const int numChannels = channelsIn (buffer);
    const int numSamples = buffer.getNumSamples();
    for (auto [filter, inUse] : { std::pair { &highPass, useHighPass }, { &lowPass, useLowPass } })
    {
        if (!inUse)
            continue;

        // Stage after stage over the block gives, with float between stages, what running each
        // sample through both filters in turn gives.
        auto& cascades = filter->channel;
        if (numChannels == maxChannels)
            processInPlace (
                cascades[0], cascades[1], buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples);
        else if (numChannels == 1)
            processInPlace (cascades[0], buffer.getWritePointer (0), numSamples);

        for (int c = 0; c < numChannels; ++c)
            if (cascades[c].stateIsBroken())
                cascades[c].reset();
    }
}

} // namespace kol
