#include "dsp/filters/StepFilterModule.h"

#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

namespace
{
juce::String stepParameterId (const char* explicitId, const juce::String& prefix, const char* suffix)
{
    return explicitId != nullptr ? juce::String (explicitId) : prefix + suffix;
}

/** The frequency of the step a raw step value selects; step 0 (off) for a non-finite value. */
float stepFrequency (const std::vector<float>& steps, float raw)
{
    return steps[size_t (common::choiceIndex (raw, int (steps.size()), 0))];
}
} // namespace

StepFilterModule::StepFilterModule (const StepFilterConfig& config)
    : configuration (&config)
    , prefix (juce::String ("filter.") + config.id)
    , params (specsFor (config))
{
}

std::array<common::ParameterSpec, StepFilterModule::numParams> StepFilterModule::specsFor (const StepFilterConfig& config)
{
    const auto p = juce::String ("filter.") + config.id;
    return { {
        { p + ".bypass", 0.0f },
        { stepParameterId (config.hpfParamId, p, ".hpf"), 0.0f },
        { stepParameterId (config.lpfParamId, p, ".lpf"), 0.0f },
        { p + ".hpfHz", config.hpfMin },
        { p + ".lpfHz", config.lpfMax },
        { p + ".hpfOn", 0.0f },
        { p + ".lpfOn", 0.0f },
    } };
}

void StepFilterModule::prepare (double sampleRate, int, int numChannels) { filters.prepare (sampleRate, numChannels); }

void StepFilterModule::reset() { filters.reset(); }

bool StepFilterModule::isActive() const { return params.read (bypass, *this) < 0.5f; }

StepFilterModule::Settings StepFilterModule::steppedSettings() const
{
    Settings s;
    if (! configuration->hpfSteps.empty())
    {
        s.highPassFrequency = stepFrequency (configuration->hpfSteps, params.read (highPassStep, *this));
        s.highPassIn = s.highPassFrequency > 0.0f;
    }
    if (! configuration->lpfSteps.empty())
    {
        s.lowPassFrequency = stepFrequency (configuration->lpfSteps, params.read (lowPassStep, *this));
        s.lowPassRequested = s.lowPassFrequency > 0.0f;
    }
    return s;
}

StepFilterModule::Settings StepFilterModule::continuousSettings() const
{
    Settings s;
    s.highPassFrequency = params.read (highPassHz, *this);
    s.highPassIn = common::switchOn (params.read (highPassOn, *this));
    s.lowPassFrequency = params.read (lowPassHz, *this);
    s.lowPassRequested = common::switchOn (params.read (lowPassOn, *this));
    return s;
}

void StepFilterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    params.bind (apvts);
    if (! isActive())
        return;

    const auto s = configuration->continuous ? continuousSettings() : steppedSettings();
    const bool useLowPass = s.lowPassRequested && filters.lowPassInRange (s.lowPassFrequency);
    if (! s.highPassIn && ! useLowPass)
        return;

    if (s.highPassIn)
        filters.designHighPass (configuration->hpfOrder, s.highPassFrequency);
    if (useLowPass)
        filters.designLowPass (configuration->lpfOrder, s.lowPassFrequency);

    filters.process (buffer, s.highPassIn, useLowPass);
}

} // namespace kol
