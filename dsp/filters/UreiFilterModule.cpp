/*
 * Runs a high-pass, a low-pass and two notch/peak bells over the block as one bank of sections. A
 * block reads the controls afresh, designs what is switched in, queues it, runs the bank and then
 * checks the memories. A bell's update() has to come before its queue(), because it sets the flag
 * that queue() tests. The bells take their sample rate from the cut filter pair, so prepare() must
 * have run first.
 */
#include "dsp/filters/UreiFilterModule.h"

#include "core/ChoiceLists.h"
#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

namespace
{
constexpr int cascadeOrder = 3;
constexpr float fallbackHighPassHz = 40.0f;
constexpr float fallbackLowPassHz = 16000.0f;

constexpr float fallbackBellHz = 100.0f;
constexpr double bellQ = 2.5;
constexpr float peakRangeDb = 15.0f;
constexpr float notchRangeDb = 30.0f;
constexpr float inaudibleGainDb = 0.05f;
constexpr float lowestBellHz = 10.0f;
constexpr double highestBellFraction = 0.45;

// Section 1 with the suffix "Range" gives "filter.urei565.np1Range".
juce::String sectionId (int number, const char* suffix)
{
    return "filter.urei565.np" + juce::String (number) + suffix;
}
} // namespace

UreiFilterModule::NotchPeak::NotchPeak (int number)
    : rangeParam (sectionId (number, "Range"))
    , hzParam (sectionId (number, "Hz"))
    , fineParam (sectionId (number, "Fine"))
    , balanceParam (sectionId (number, "Bal"))
{
}

void UreiFilterModule::NotchPeak::update (const Module& owner, double sampleRate) noexcept
{
    const int range = common::choiceIndex (rangeParam.read (owner, 0.0f), urei565Ranges.count, 0);
    const float fine = fineParam.read (owner, 0.0f);
    const float balance = balanceParam.read (owner, 0.0f);

    // Fine at ±1 shifts the frequency by ±10 %: a knob at 100 with a range multiplier of 1 and
    // fine at 0.5 gives 105 Hz. The result is then held between 10 Hz and 0.45 of the rate, which
    // is 21600 Hz at 48 kHz.
    float frequency = hzParam.read (owner, fallbackBellHz) * urei565Ranges.values[range] * (1.0f + 0.1f * fine);
    frequency
        = frequency < lowestBellHz ? lowestBellHz : juce::jmin (frequency, float (highestBellFraction * sampleRate));
    // The two halves of the balance scale differently: 0.5 gives +7.5 dB, −0.5 gives −15 dB.
    const float gainDb = balance * (balance >= 0.0f ? peakRangeDb : notchRangeDb);

    // Range index 0 takes the bell out, and so does a balance so near the centre that the gain
    // lies within 0.05 dB of flat.
    active = range > 0 && std::abs (gainDb) > inaudibleGainDb;
    if (!active || (frequency == designedHz && gainDb == designedGainDb))
        return;

    // Designing leaves the bells' memories alone, so a knob move does not restart them.
    designedHz = frequency;
    designedGainDb = gainDb;
    for (auto& bq : channel)
        bq.peaking (sampleRate, frequency, bellQ, gainDb);
}

void UreiFilterModule::NotchPeak::queue (SectionBank& bank) noexcept
{
    if (active)
        bank.add (channel[0], channel[1]);
}

void UreiFilterModule::NotchPeak::recoverBroken (int numChannels) noexcept
{
    for (int c = 0; c < numChannels; ++c)
        if (channel[c].stateIsBroken())
            channel[c].reset();
}

UreiFilterModule::UreiFilterModule()
    : bypassParam ("filter.urei565.bypass")
    , highPassHzParam ("filter.urei565.hpfHz")
    , lowPassHzParam ("filter.urei565.lpfHz")
    , highPassOnParam ("filter.urei565.hpfOn")
    , lowPassOnParam ("filter.urei565.lpfOn")
{
}

void UreiFilterModule::prepare (double sampleRate, int, int numChannels)
{
    filters.prepare (sampleRate, numChannels);
    // The design cache compares frequency and gain but not the rate, so a new rate alone would go
    // unnoticed. −1 cannot equal a frequency that update() has held at 10 Hz or above.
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

bool UreiFilterModule::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

void UreiFilterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    const bool highPassIn = common::switchOn (highPassOnParam.read (*this, 0.0f));
    const float lowPassFrequency = lowPassHzParam.read (*this, fallbackLowPassHz);
    // The switch alone does not bring the low-pass in: its frequency must also pass the range
    // test, otherwise the cascade is neither designed nor queued for this block.
    const bool useLowPass
        = common::switchOn (lowPassOnParam.read (*this, 0.0f)) && filters.lowPassInRange (lowPassFrequency);

    if (highPassIn)
        filters.designHighPass (cascadeOrder, highPassHzParam.read (*this, fallbackHighPassHz));
    if (useLowPass)
        filters.designLowPass (cascadeOrder, lowPassFrequency);
    for (auto& section : sections)
        section.update (*this, filters.sampleRate());

    // All four stages in one bank: with float between stages this is what running every
    // sample through them in turn gives.
    auto bank = filters.bankFor (buffer);
    filters.queue (bank, highPassIn, useLowPass);
    for (auto& section : sections)
        section.queue (bank);
    bank.run();

    const int numChannels = filters.channelsIn (buffer);
    filters.recoverBroken (numChannels);
    for (auto& section : sections)
        section.recoverBroken (numChannels);
}

} // namespace kol
