#pragma once

#include "editor/ZoomRequest.h"
#include "presets/menu/DevicePresetMouse.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The enlarged view of one device over the whole rack window: a dark veil with a live copy of the
    faceplate, as large as fits inside a 40 px margin at its aspect ratio, centred, with a stepped
    shadow. A plain Escape or a press beside the faceplate closes it. */
class ZoomOverlay : public juce::Component
{
public:
    /** Takes the faceplate and shows it; aspect is its width / height. */
    ZoomOverlay (std::unique_ptr<juce::Component> faceplate, float aspect);
    ~ZoomOverlay() override;

    /** Lets the faceplate's own area (not its controls) open the device-preset menu of these parts;
        nothing is registered for an empty list. */
    void setPresetParts (const juce::String& deviceName, const kol::ui::PresetParts& parts);

    /** Calls onClose for a press outside the faceplate, with any button. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** The veil and the shadow around the faceplate. */
    void paint (juce::Graphics& g) override;
    /** A plain Escape calls onClose and is used; any other key is passed on. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Fits the faceplate into the 40 px margin at its aspect ratio. */
    void resized() override;

    /** Where the faceplate goes in an overlay of width × height. */
    static juce::Rectangle<int> contentBounds (int width, int height, float aspect);

    /** The enlarged faceplate. */
    std::unique_ptr<juce::Component> content;
    /** Its width / height. */
    float aspect;
    /** The device-preset menu of the enlarged faceplate (listening only once parts were given). */
    DevicePresetMouse presetMenu;
    /** Set by the window: removes and destroys this overlay. */
    std::function<void()> onClose;

private:
    /** Calls onClose through a copy: the handler destroys this overlay, and with it onClose. */
    void close();

    bool menuListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomOverlay)
};
