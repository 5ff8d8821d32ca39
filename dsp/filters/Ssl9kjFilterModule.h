#pragma once

#include "dsp/filters/CutFilterPair.h"
#include "dsp/primitives/ParameterHandle.h"

namespace kol
{

/** The SSL 9000 J channel filters in the filter slot: an 18 dB/octave high-pass and a
    12 dB/octave low-pass, set by the SSL 9000 J equaliser's own filter controls, so the slot and
    the equaliser share one set of knobs. */
class Ssl9kjFilterModule final : public Module
{
public:
    Ssl9kjFilterModule();
    ~Ssl9kjFilterModule() override = default;

    /** "filter.ssl9kj". */
    juce::String modelId() const override { return "filter.ssl9kj"; }
    /** Stores the rate and channel count and forces a fresh design; filter memories stay. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears every filter memory; coefficients stay. */
    void reset() override;
    /** Filters channels 0 and 1 in place while the filters are in; nothing happens while bypassed. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "filter.ssl9kj.bypass" is 0.5 or above. */
    bool isActive() const override;

private:
    CutFilterPair filters; // also holds the rate and channel count
    ParameterHandle bypassParam, highPassHzParam, lowPassHzParam, filtersInParam;
};

} // namespace kol
