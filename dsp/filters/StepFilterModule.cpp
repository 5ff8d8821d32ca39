/*
 * Runs a high-pass and a low-pass described by a configuration row, which sets their orders, step
 * tables and parameter ids. Each block turns the parameters into one Settings value, by table
 * lookup or from continuous controls, and the rest of the path is the same for both kinds. The
 * filter pair then designs and runs only what those settings ask for.
 */
#include "dsp/filters/StepFilterModule.h"

#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

namespace
{
juce::String stepParameterId (const char* explicitId, const juce::String& prefix, const char* suffix)
{
    // An explicit id lets a row use a parameter named outside its own prefix; null falls back to
    // the prefix plus the suffix.
    return explicitId != nullptr ? juce::String (explicitId) : prefix + suffix;
}

/** The frequency of the step a raw step value selects; step 0 (off) for a non-finite value. */
float stepFrequency (const std::vector<float>& steps, float raw)
{
    // The table must not be empty, since even the fallback index 0 reads an element;
    // steppedSettings checks this first.
    return steps[size_t (common::choiceIndex (raw, int (steps.size()), 0))];
}
} // namespace

// Only the address of the configuration is kept, so the row must outlive the module. The parameter
// ids are built from the member prefix, which therefore has to be declared before them.
StepFilterModule::StepFilterModule (const StepFilterConfig& config)
    : configuration (&config)
    , prefix (juce::String ("filter.") + config.id)
    , bypassParam (prefix + ".bypass")
    , highPassStepParam (stepParameterId (config.hpfParamId, prefix, ".hpf"))
    , lowPassStepParam (stepParameterId (config.lpfParamId, prefix, ".lpf"))
    , highPassHzParam (prefix + ".hpfHz")
    , lowPassHzParam (prefix + ".lpfHz")
    , highPassOnParam (prefix + ".hpfOn")
    , lowPassOnParam (prefix + ".lpfOn")
{
}

void StepFilterModule::prepare (double sampleRate, int, int numChannels)
{
    filters.prepare (sampleRate, numChannels);
}

void StepFilterModule::reset()
{
    filters.reset();
}

bool StepFilterModule::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

StepFilterModule::Settings StepFilterModule::steppedSettings() const
{
    Settings s;
    // An empty table means the row has no such filter, and its settings stay at their defaults.
    // Otherwise a step of 0 Hz is the off position.
    if (!configuration->hpfSteps.empty())
    {
        s.highPassFrequency = stepFrequency (configuration->hpfSteps, highPassStepParam.read (*this, 0.0f));
        s.highPassIn = s.highPassFrequency > 0.0f;
    }
    if (!configuration->lpfSteps.empty())
    {
        s.lowPassFrequency = stepFrequency (configuration->lpfSteps, lowPassStepParam.read (*this, 0.0f));
        s.lowPassRequested = s.lowPassFrequency > 0.0f;
    }
    return s;
}

StepFilterModule::Settings StepFilterModule::continuousSettings() const
{
    Settings s;
    s.highPassFrequency = highPassHzParam.read (*this, configuration->hpfMin);
    // Here a separate switch decides whether the filter runs, so the frequency can stay set while
    // it is off.
    s.highPassIn = common::switchOn (highPassOnParam.read (*this, 0.0f));
    s.lowPassFrequency = lowPassHzParam.read (*this, configuration->lpfMax);
    s.lowPassRequested = common::switchOn (lowPassOnParam.read (*this, 0.0f));
    return s;
}

void StepFilterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    const auto s = configuration->continuous ? continuousSettings() : steppedSettings();
    const bool useLowPass = s.lowPassRequested && filters.lowPassInRange (s.lowPassFrequency);
    if (!s.highPassIn && !useLowPass)
        return;

    // Designs come before process so that this block already uses the new frequency. A filter that
    // is out keeps its last design and catches up here when it returns.
    if (s.highPassIn)
        filters.designHighPass (configuration->hpfOrder, s.highPassFrequency);
    if (useLowPass)
        filters.designLowPass (configuration->lpfOrder, s.lowPassFrequency);

    filters.process (buffer, s.highPassIn, useLowPass);
}

} // namespace kol
