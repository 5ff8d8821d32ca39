#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kol::meter
{

/** The meter bridge's window until its panel exists: the bridge's size, plain background. */
class MeterPlaceholderEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int width = 1200;
    static constexpr int height = 220;

    /** A window on the processor. */
    explicit MeterPlaceholderEditor (juce::AudioProcessor& meterProcessor);

    /** Fills the window. */
    void paint (juce::Graphics& g) override;
};

} // namespace kol::meter
