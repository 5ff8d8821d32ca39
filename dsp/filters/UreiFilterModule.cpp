#include "dsp/filters/UreiFilterModule.h"

#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

namespace
{
constexpr int cascadeOrder = 3;
constexpr double bellQ = 2.5;
constexpr float peakRangeDb = 15.0f;
constexpr float notchRangeDb = 30.0f;
constexpr float inaudibleGainDb = 0.05f;
constexpr float lowestBellHz = 10.0f;
constexpr double highestBellFraction = 0.45;

juce::String np (int n, const char* suffix) { return "filter.urei565.np" + juce::String (n) + suffix; }
} // namespace

UreiFilterModule::UreiFilterModule()
    : params ({ {
        { "filter.urei565.bypass", 0.0f },
        { "filter.urei565.hpfHz", 40.0f },
        { "filter.urei565.lpfHz", 16000.0f },
        { "filter.urei565.hpfOn", 0.0f },
        { "filter.urei565.lpfOn", 0.0f },
        { np (1, "Range"), 0.0f },
        { np (1, "Hz"), 100.0f },
        { np (1, "Fine"), 0.0f },
        { np (1, "Bal"), 0.0f },
        { np (2, "Range"), 0.0f },
        { np (2, "Hz"), 100.0f },
        { np (2, "Fine"), 0.0f },
        { np (2, "Bal"), 0.0f },
    } })
{
}

void UreiFilterModule::prepare (double sampleRate, int, int numChannels)
{
    filters.prepare (sampleRate, numChannels);
    for (auto& section : sections)
        section.designedHz = -1.0f;
}

void UreiFilterModule::reset()
{
    filters.reset();
    for (auto& section : sections)
        for (auto& bq : section.channel)
            bq.reset();
}

bool UreiFilterModule::isActive() const { return params.read (bypass, *this) < 0.5f; }

void UreiFilterModule::updateSection (NotchPeak& section, std::size_t first) noexcept
{
    static constexpr float multipliers[] = { 0.0f, 1.0f, 10.0f, 100.0f };
    const int range = common::choiceIndex (params.read (first, *this), int (std::size (multipliers)), 0);
    const float base = params.read (first + (np1Hz - np1Range), *this);
    const float fine = params.read (first + (np1Fine - np1Range), *this);
    const float balance = params.read (first + (np1Balance - np1Range), *this);

    const double sampleRate = filters.sampleRate();
    float frequency = base * multipliers[range] * (1.0f + 0.1f * fine);
    frequency = frequency < lowestBellHz ? lowestBellHz : juce::jmin (frequency, float (highestBellFraction * sampleRate));
    const float gainDb = balance * (balance >= 0.0f ? peakRangeDb : notchRangeDb);

    section.active = range > 0 && std::abs (gainDb) > inaudibleGainDb;
    if (! section.active || (frequency == section.designedHz && gainDb == section.designedGainDb))
        return;

    // Designing leaves the bells' memories alone, so a knob move does not click.
    section.designedHz = frequency;
    section.designedGainDb = gainDb;
    for (auto& bq : section.channel)
        bq.peaking (sampleRate, frequency, bellQ, gainDb);
}

void UreiFilterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    params.bind (apvts);
    if (! isActive())
        return;

    const bool highPassIn = common::switchOn (params.read (highPassOn, *this));
    const float lowPassFrequency = params.read (lowPassHz, *this);
    const bool useLowPass = common::switchOn (params.read (lowPassOn, *this))
                            && filters.lowPassInRange (lowPassFrequency);

    if (highPassIn)
        filters.designHighPass (cascadeOrder, params.read (highPassHz, *this));
    if (useLowPass)
        filters.designLowPass (cascadeOrder, lowPassFrequency);

    for (int n = 0; n < numSections; ++n)
        updateSection (sections[n], np1Range + std::size_t (n * paramsPerSection));

    filters.process (buffer, highPassIn, useLowPass);

    const int numChannels = filters.channelsIn (buffer);
    for (auto& section : sections)
    {
        if (! section.active)
            continue;
        for (int c = 0; c < numChannels; ++c)
        {
            auto& bq = section.channel[c];
            auto* samples = buffer.getWritePointer (c);
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                samples[i] = bq.process (samples[i]);
            if (bq.stateIsBroken())
                bq.reset();
        }
    }
}

} // namespace kol
