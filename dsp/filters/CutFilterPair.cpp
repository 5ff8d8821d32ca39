/*
 * Holds a high-pass and a low-pass cascade per channel and runs them over a block as one bank. The
 * calls go prepare, then the designs, then process, which builds a bank on the buffer, queues the
 * wanted filters, runs it and restarts broken cascades. A caller with its own bank can take those
 * steps itself through bankFor, queue and recoverBroken.
 */
#include "dsp/filters/CutFilterPair.h"

namespace kol
{

void CutFilterPair::Filter::design (int order, double sampleRate, float frequency, bool highpass) noexcept
{
    // Only the frequency is compared, so a filter's order must stay the same between two prepares.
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
    // A negative value matches no real cutoff, so the next design runs even at an unchanged
    // frequency; the old coefficients belong to the old rate.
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

SectionBank CutFilterPair::bankFor (juce::AudioBuffer<float>& buffer) const noexcept
{
    const int numChannels = channelsIn (buffer);
    // With no channel to process, the bank gets null pointers and length 0, and getWritePointer is
    // not called.
    return SectionBank (numChannels > 0 ? buffer.getWritePointer (0) : nullptr,
        numChannels > 1 ? buffer.getWritePointer (1) : nullptr, numChannels > 0 ? buffer.getNumSamples() : 0);
}

void CutFilterPair::queue (SectionBank& bank, bool useHighPass, bool useLowPass) noexcept
{
    if (useHighPass)
        bank.add (highPass.channel[0], highPass.channel[1]);
    if (useLowPass)
        bank.add (lowPass.channel[0], lowPass.channel[1]);
}

void CutFilterPair::recoverBroken (int numChannels) noexcept
{
    // Each cascade is tested on its own, so a broken one restarts while the others keep their
    // memories.
    for (auto* filter : { &highPass, &lowPass })
        for (int c = 0; c < numChannels; ++c)
            if (filter->channel[c].stateIsBroken())
                filter->channel[c].reset();
}

void CutFilterPair::process (juce::AudioBuffer<float>& buffer, bool useHighPass, bool useLowPass) noexcept
{
    // Both filters in one bank: with float between stages this is what running each sample
    // through both filters in turn gives.
    auto bank = bankFor (buffer);
    queue (bank, useHighPass, useLowPass);
    bank.run();
    recoverBroken (channelsIn (buffer));
}

} // namespace kol
