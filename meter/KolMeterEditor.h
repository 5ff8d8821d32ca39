#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class KolMeterPanel;
class KolMeterProcessor;

/** The meter bridge's window: one KolMeterPanel filling it, opening at 1200 × 220 and resizable,
    by the host or by its own corner, between 480 × 88 and 2400 × 440 at the face's aspect ratio.
    A right click on the face opens the device-preset menu of "meter.bridge". */
class KolMeterEditor final : public juce::AudioProcessorEditor
{
public:
    /** The window on the processor, which outlives it. */
    explicit KolMeterEditor (KolMeterProcessor& processor);
    ~KolMeterEditor() override;

    /** The window's background (the panel covers it). */
    void paint (juce::Graphics& g) override;
    /** The panel fills the window; the resize corner sits in its bottom-right corner. */
    void resized() override;

    /** The face. */
    KolMeterPanel& getPanel() const;
    /** The window's resize corner. */
    juce::Component& getResizeCorner() const { return *corner; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<juce::ResizableCornerComponent> corner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolMeterEditor)
};
