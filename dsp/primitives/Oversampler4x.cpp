#include "dsp/primitives/Oversampler4x.h"

namespace kol
{

namespace
{
constexpr size_t stages = 2;
constexpr auto filterType = juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR;
constexpr bool maximumQuality = true, integerLatency = true;

/** The latency of the design, taken once from an oversampler set up for the smallest block:
    the framework adds its compensating delay only when it is set up. */
double designLatency()
{
    static const double figure = []
    {
        juce::dsp::Oversampling<float> probe (
            (size_t)Oversampler4x::numChannels, stages, filterType, maximumQuality, integerLatency);
        probe.initProcessing (1);
        return (double)probe.getLatencyInSamples();
    }();
    return figure;
}
} // namespace

Oversampler4x::Oversampler4x()
    : oversampling ((size_t)numChannels, stages, filterType, maximumQuality, integerLatency)
    , latency (designLatency())
{
}

void Oversampler4x::prepare (int maximumBlockSize)
{
    preparedBlockSize = juce::jmax (0, maximumBlockSize);
    silentChannel.assign ((size_t)preparedBlockSize, 0.0f);

    oversampling.reset();
    if (preparedBlockSize > 0)
    {
        oversampling.initProcessing ((size_t)preparedBlockSize);
        jassert (oversampling.getLatencyInSamples() == latency);
    }
}

void Oversampler4x::reset() noexcept
{
    oversampling.reset();
}

} // namespace kol
