#pragma once

#include "core/StepFilterConfig.h"
#include "dsp/filters/CutFilterPair.h"
#include "dsp/primitives/ParameterHandle.h"

namespace kol
{

/** The data-driven filter-slot module: a Butterworth high-pass and an optional low-pass whose
    frequencies come from the step tables of its configuration row (or, on a continuous row,
    from two frequency parameters with in/out switches). */
class StepFilterModule final : public Module
{
public:
    /** Builds the module on a row of stepFilterConfigs(); the row outlives the module. */
    explicit StepFilterModule (const StepFilterConfig& config);
    ~StepFilterModule() override = default;

    /** "filter." followed by the row's ID. */
    juce::String modelId() const override { return prefix; }
    /** Stores the rate and channel count and forces a fresh design; filter memories stay. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears every filter memory; coefficients stay. */
    void reset() override;
    /** Filters channels 0 and 1 in place; nothing happens while bypassed. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "<prefix>.bypass" is 0.5 or above. */
    bool isActive() const override;

private:
    struct Settings
    {
        bool highPassIn = false;
        float highPassFrequency = 0.0f;
        bool lowPassRequested = false;
        float lowPassFrequency = 0.0f;
    };

    Settings steppedSettings() const;
    Settings continuousSettings() const;

    const StepFilterConfig* configuration;
    juce::String prefix;
    CutFilterPair filters; // also holds the rate and channel count
    ParameterHandle bypassParam, highPassStepParam, lowPassStepParam;
    ParameterHandle highPassHzParam, lowPassHzParam, highPassOnParam, lowPassOnParam;
};

} // namespace kol
