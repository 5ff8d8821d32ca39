#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KolSoloProcessor;

namespace kol::solo
{
/** The window's opening size for a device's width / height ratio. */
juce::Rectangle<int> editorOpeningBounds (float aspect);
} // namespace kol::solo

/** The solo plug-ins' window at the device's opening size. Until the faceplates are built
    in, it shows the device's name. */
class KolSoloEditor final : public juce::AudioProcessorEditor
{
public:
    /** A window for the processor's device; the processor outlives it. */
    explicit KolSoloEditor (KolSoloProcessor& owner);
    ~KolSoloEditor() override;

    /** Near-black background with the device name. */
    void paint (juce::Graphics& g) override;
    /** Nothing to lay out yet. */
    void resized() override;

private:
    KolSoloProcessor& soloProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolSoloEditor)
};
