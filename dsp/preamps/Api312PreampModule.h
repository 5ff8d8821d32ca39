#pragma once

#include "core/ModelFactory.h"
#include "dsp/preamps/PreampChannel.h"
#include "dsp/primitives/ParameterHandle.h"

#include <atomic>

namespace kol
{

/** Preamp slot, modelled on the API 312: a gain stage driving a biased two-stage soft
    saturation whose curve and low weight follow the gain, with pad, polarity, output trim and
    the 3:1 output tap. Publishes its output peak level for the rack's preamp meter. */
class Api312PreampModule final : public Module, public LevelReadingSource
{
public:
    Api312PreampModule();
    ~Api312PreampModule() override;

    /** "preamp.api312". */
    juce::String modelId() const override;
    /** Stores the rate and its three coefficients, clears the shelves, then resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears every memory, returns the level to −60 dB and forces a shelf redesign. */
    void reset() override;
    /** Processes and measures channels 0 and 1; further channels are untouched. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while the bypass parameter is at 0.5 or above. */
    bool isActive() const override;
    /** The output level, for the meters. */
    const std::atomic<float>& levelReading() const override { return outputLevelDb; }

    /** Output peak level in dB (floor −60): instant rise, a tenth of the way down per block. */
    std::atomic<float> outputLevelDb { levelFloorDb };

    /** The level's floor, also its value while bypassed. */
    static constexpr float levelFloorDb = -60.0f;

private:
    void publishLevel (float peak) noexcept;

    double sampleRate = 44100.0;
    PreampRateCoefficients coefficients;
    PreampChannels state;

    ParameterHandle gainParam, padParam, polarityParam, ratioParam, outputParam, bypassParam;
};

} // namespace kol
