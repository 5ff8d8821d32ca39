#pragma once

#include "core/KolProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

/** The right-click preset menu of a device faceplate: factory presets per part (and of the
    device's bundle), the user's presets with their delete items, and "Save current settings...".
    Reaches the processor through the faceplate's editor as a KolProcessor, so every deliverable
    uses it unchanged. Message thread only. */
class DevicePresetMouse : public juce::MouseListener
{
public:
    /** Opens the menu on a right-button release over a component inside a KolProcessor's editor,
        once per release however many listeners receive it. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** The menu for this device, each item carrying its action on the given processor. Lists the
        user preset files afresh. */
    juce::PopupMenu buildMenu (KolProcessor& processor) const;

    /** The bundle key of a device name: "neve1073", "ssl9kj" or empty. */
    static juce::String bundleKeyFor (const juce::String& deviceName);

    /** The device's display name; upper-cased in the menu header, and it picks the bundle. */
    juce::String deviceName;

    /** The preset parts in menu order: (parameter prefix, label). */
    std::vector<std::pair<juce::String, juce::String>> parts;

private:
    void addBundleMenu (juce::PopupMenu& menu, KolProcessor& processor, const juce::String& key) const;
    void addUserPresetMenus (juce::PopupMenu& menu, KolProcessor& processor) const;

    /** Event time of the last release that opened a menu, shared by every listener. */
    static juce::int64 lastShown;
};
