#pragma once

#include "dsp/preamps/PreampChannel.h"
#include "dsp/primitives/ParameterHandle.h"

namespace kol
{

/** Preamp slot, modelled on the Neve 1073 mic/line amplifier: a driven, biased soft
    saturation between a low pre-emphasis and de-emphasis that grow with drive, an output
    trim and optional level compensation. No latency. */
class Neve1073Module final : public Module
{
public:
    Neve1073Module();
    ~Neve1073Module() override;

    /** "preamp.neve1073". */
    juce::String modelId() const override;
    /** Stores the rate and its coefficients, clears the shelves, then resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears every memory and forces a shelf redesign; coefficients stay. */
    void reset() override;
    /** Processes channels 0 and 1; further channels are untouched. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while the bypass parameter is at 0.5 or above. */
    bool isActive() const override;

private:
    double sampleRate = 44100.0;
    PreampRateCoefficients coefficients;
    PreampChannels state;

    ParameterHandle driveParam, outputParam, autoGainParam, bypassParam;
};

} // namespace kol
