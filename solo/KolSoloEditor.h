#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class DevicePresetMouse;
class KolSoloProcessor;

namespace kol::solo
{
/** The window's opening size for a device's width / height ratio. */
juce::Rectangle<int> editorOpeningBounds (float aspect);
} // namespace kol::solo

/** The window of every solo plug-in: its device's faceplates side by side over a near-black
    background, filling the window, with tooltips and the device-preset menu on a right click on
    a faceplate's surface. It opens at the device's opening size and keeps the device's aspect
    ratio within 200 … 2400 × 100 … 1600, whether the host or the window's own corner resizes it. */
class KolSoloEditor final : public juce::AudioProcessorEditor
{
public:
    /** A window for the processor's device; the processor outlives it. */
    explicit KolSoloEditor (KolSoloProcessor& owner);
    ~KolSoloEditor() override;

    /** Fills the window with 0xff141416. */
    void paint (juce::Graphics& g) override;
    /** Splits the width between the panels, the last taking the remainder; every panel gets the
        full height. The corner sits in the bottom-right corner. */
    void resized() override;

    /** The device's faceplates, left to right. */
    const std::vector<std::unique_ptr<juce::Component>>& getPanels() const;
    /** The device-preset menu registered on every faceplate. */
    const DevicePresetMouse& getPresetMouse() const;
    /** The window's only resize corner. */
    juce::Component& getResizeCorner() const { return *corner; }

    /** Smallest and largest window sizes; the aspect ratio holds within them. */
    static constexpr int minWidth = 200, minHeight = 100, maxWidth = 2400, maxHeight = 1600;

private:
    struct Impl;

    KolSoloProcessor& soloProcessor;
    std::unique_ptr<Impl> impl;
    /** The device's aspect ratio and the size limits, for the host's resizing and the corner alike. */
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<juce::ResizableCornerComponent> corner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolSoloEditor)
};
