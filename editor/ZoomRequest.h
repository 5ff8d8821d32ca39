#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kol::ui
{

/** A device's preset parts in menu order: (parameter-ID prefix, menu label) each. */
using PresetParts = std::vector<std::pair<juce::String, juce::String>>;

/** Takes a newly built faceplate for the zoom view, with its aspect ratio (width / height), its
    device name and its preset parts. */
using ZoomHandler = std::function<void (std::unique_ptr<juce::Component> faceplate, float aspect,
    const juce::String& deviceName, const PresetParts& parts)>;

} // namespace kol::ui
