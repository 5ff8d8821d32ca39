#include "dsp/primitives/Oversampler4x.h"

namespace kol
{

Oversampler4x::Oversampler4x()
    : oversampling ((size_t)numChannels, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true)
{
}

void Oversampler4x::prepare (int maximumBlockSize)
{
    preparedBlockSize = juce::jmax (0, maximumBlockSize);
    silentChannel.assign ((size_t)preparedBlockSize, 0.0f);

    oversampling.reset();
    if (preparedBlockSize > 0)
        oversampling.initProcessing ((size_t)preparedBlockSize);
}

void Oversampler4x::reset() noexcept
{
    oversampling.reset();
}

double Oversampler4x::latencySamples() const noexcept
{
    return (double)oversampling.getLatencyInSamples();
}

} // namespace kol
