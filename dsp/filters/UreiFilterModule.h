#pragma once

#include "dsp/filters/CutFilterPair.h"
#include "dsp/primitives/ParameterSet.h"

namespace kol
{

/** The UREI 565 filter set: third-order high-pass and low-pass with in/out switches, then two
    notch/peak bells whose frequency is knob × range × fine and whose balance runs from a
    −30 dB notch through flat to a +15 dB peak. */
class UreiFilterModule final : public Module
{
public:
    UreiFilterModule();
    ~UreiFilterModule() override = default;

    /** "filter.urei565". */
    juce::String modelId() const override { return "filter.urei565"; }
    /** Stores the rate and channel count and forces a fresh design; filter memories stay. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the cascades' and the bells' memories; coefficients stay. */
    void reset() override;
    /** Filters channels 0 and 1 in place; nothing happens while bypassed. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "filter.urei565.bypass" is 0.5 or above. */
    bool isActive() const override;

private:
    enum Param : std::size_t
    {
        bypass,
        highPassHz,
        lowPassHz,
        highPassOn,
        lowPassOn,
        np1Range,
        np1Hz,
        np1Fine,
        np1Balance,
        np2Range,
        np2Hz,
        np2Fine,
        np2Balance,
        numParams
    };

    static constexpr int numSections = 2;
    static constexpr int paramsPerSection = np2Range - np1Range;

    /** One notch/peak bell, per channel, with the settings it was last designed for. */
    struct NotchPeak
    {
        Biquad channel[CutFilterPair::maxChannels];
        float designedHz = -1.0f;
        float designedGainDb = 0.0f;
        bool active = false;
    };

    void updateSection (NotchPeak& section, std::size_t firstParam) noexcept;

    CutFilterPair filters; // also holds the rate and channel count
    NotchPeak sections[numSections];
    common::ParameterSet<numParams> params;
};

} // namespace kol
