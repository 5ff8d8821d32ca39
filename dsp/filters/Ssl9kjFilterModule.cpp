#include "dsp/filters/Ssl9kjFilterModule.h"

#include "core/ParamIds.h"
#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

namespace
{
constexpr int highPassOrder = 3;
constexpr int lowPassOrder = 2;
} // namespace

Ssl9kjFilterModule::Ssl9kjFilterModule()
    : params ({ {
        { "filter.ssl9kj.bypass", 0.0f },
        { id::j9HpfHz, 80.0f },
        { id::j9LpfHz, 18000.0f },
        { id::j9FiltersIn, 0.0f },
    } })
{
}

void Ssl9kjFilterModule::prepare (double sampleRate, int, int numChannels) { filters.prepare (sampleRate, numChannels); }

void Ssl9kjFilterModule::reset() { filters.reset(); }

bool Ssl9kjFilterModule::isActive() const { return params.read (bypass, *this) < 0.5f; }

void Ssl9kjFilterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    params.bind (apvts);
    if (! isActive())
        return;

    // Both filters follow their knobs even while they are out, so switching them in never
    // starts from a stale design.
    const float lowPassFrequency = params.read (lowPassHz, *this);
    filters.designHighPass (highPassOrder, params.read (highPassHz, *this));
    filters.designLowPass (lowPassOrder, lowPassFrequency);

    if (! common::switchOn (params.read (filtersIn, *this)))
        return;

    filters.process (buffer, true, filters.lowPassInRange (lowPassFrequency));
}

} // namespace kol
