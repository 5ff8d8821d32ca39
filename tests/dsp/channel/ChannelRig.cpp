/*
 * Ties a module to a parameter tree of its own and measures what comes out of it. The constructor
 * links the two, set() writes into that tree under the stored prefix, and prepare() keeps the rate
 * that run() later passes on with each buffer, so prepare() belongs before run(). The free
 * functions work on finished buffers and hold no state.
 */
#include "ChannelRig.h"

#include <cmath>

namespace kol::test
{

ChannelRig::ChannelRig (std::unique_ptr<Module> m, const juce::String& modelPrefix)
    : prefix (modelPrefix)
    , tree (std::make_unique<ParameterTree> (juce::StringArray { modelPrefix + "." }))
    , module (std::move (m))
{
    module->apvts = &tree->state();
}

ChannelRig& ChannelRig::set (const juce::String& suffix, float plainValue)
{
    tree->setPlain (prefix + "." + suffix, plainValue);
    return *this;
}

ChannelRig& ChannelRig::prepare (double rate, int blockSize)
{
    sampleRate = rate;
    module->prepare (rate, blockSize, 2);
    return *this;
}

juce::AudioBuffer<float> ChannelRig::run (juce::AudioBuffer<float> buffer, int blockSize)
{
    runModule (*module, buffer, sampleRate, blockSize);
    return buffer;
}

std::vector<float> channel (const juce::AudioBuffer<float>& buffer, int ch)
{
    const float* p = buffer.getReadPointer (ch);
    return { p, p + buffer.getNumSamples() };
}

double levelDb (const juce::AudioBuffer<float>& buffer, int ch, int from, int end)
{
    // The tiny offset turns digital silence into -600 dB instead of minus infinity, so levels can
    // still be compared and subtracted.
    return 20.0 * std::log10 (rms (buffer.getReadPointer (ch), from, end) + 1.0e-30);
}

juce::AudioBuffer<float> delayed (const juce::AudioBuffer<float>& in, int d)
{
    juce::AudioBuffer<float> out (in.getNumChannels(), in.getNumSamples());
    out.clear();
    for (int c = 0; c < in.getNumChannels(); ++c)
        if (d < in.getNumSamples())
            out.copyFrom (c, d, in, c, 0, in.getNumSamples() - d);
    return out;
}

float largestStep (const juce::AudioBuffer<float>& buffer, int ch, int from, int end)
{
    const float* p = buffer.getReadPointer (ch);
    float largest = 0.0f;
    // Sample 0 has no predecessor; for a later start, the step into the range from p[from - 1]
    // counts too.
    for (int i = std::max (from, 1); i < end; ++i)
        largest = std::max (largest, std::abs (p[i] - p[i - 1]));
    return largest;
}

} // namespace kol::test
