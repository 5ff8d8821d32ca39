/*
 * Runs a fixed-order high-pass and low-pass whose frequencies and in/out switch come from
 * parameters read once per block. The work is left to the shared filter pair: each active block
 * first updates the designs, then filters only if the switch is on.
 */
#include "dsp/filters/Ssl9kjFilterModule.h"

#include "core/ParamIds.h"
#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

namespace
{
// Each order adds 6 dB per octave, so 3 gives 18 and 2 gives 12.
constexpr int highPassOrder = 3;
constexpr int lowPassOrder = 2;
constexpr float fallbackHighPassHz = 80.0f;
constexpr float fallbackLowPassHz = 18000.0f;
} // namespace

Ssl9kjFilterModule::Ssl9kjFilterModule()
    : bypassParam ("filter.ssl9kj.bypass")
    , highPassHzParam (id::j9HpfHz)
    , lowPassHzParam (id::j9LpfHz)
    , filtersInParam (id::j9FiltersIn)
{
}

void Ssl9kjFilterModule::prepare (double sampleRate, int, int numChannels)
{
    filters.prepare (sampleRate, numChannels);
}

void Ssl9kjFilterModule::reset()
{
    filters.reset();
}

bool Ssl9kjFilterModule::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

void Ssl9kjFilterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    // Both filters follow their knobs even while they are out, so switching them in never
    // starts from a stale design.
    const float lowPassFrequency = lowPassHzParam.read (*this, fallbackLowPassHz);
    filters.designHighPass (highPassOrder, highPassHzParam.read (*this, fallbackHighPassHz));
    filters.designLowPass (lowPassOrder, lowPassFrequency);

    if (!common::switchOn (filtersInParam.read (*this, 0.0f)))
        return;

    // The high-pass runs whenever the filters are in; the low-pass also depends on the rate. At
    // 44100 Hz the limit is 20947.5 Hz, so 18000 Hz runs; at 32000 Hz it is 15200 Hz and 18000 Hz
    // is left out.
    filters.process (buffer, true, filters.lowPassInRange (lowPassFrequency));
}

} // namespace kol
