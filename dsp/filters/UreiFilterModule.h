#pragma once

#include "dsp/filters/CutFilterPair.h"
#include "dsp/primitives/ParameterHandle.h"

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
    static constexpr int numSections = 2;

    /** One notch/peak bell, per channel, with its four controls and the settings it was last
        designed for. */
    struct NotchPeak
    {
        explicit NotchPeak (int number);

        ParameterHandle rangeParam, hzParam, fineParam, balanceParam;
        Biquad channel[CutFilterPair::maxChannels];
        float designedHz = -1.0f;
        float designedGainDb = 0.0f;
        bool active = false;

        /** Reads the controls, decides whether the bell is in and redesigns it when its settings moved. */
        void update (const Module& owner, double sampleRate) noexcept;
        /** Queues the bell on a bank when it is in. */
        void queue (SectionBank& bank) noexcept;
        /** After the bank has run: restarts a channel of the first numChannels whose memory broke. */
        void recoverBroken (int numChannels) noexcept;
    };

    CutFilterPair filters; // also holds the rate and channel count
    NotchPeak sections[numSections] { NotchPeak (1), NotchPeak (2) };
    ParameterHandle bypassParam, highPassHzParam, lowPassHzParam, highPassOnParam, lowPassOnParam;
};

} // namespace kol
