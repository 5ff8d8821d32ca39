#pragma once

#include "core/KolProcessor.h"

#include <functional>

namespace kol::presets::detail
{

/** Opens the modal "Preset name:" dialog with the given title and returns at once. When the
    user presses "Save" with a name that is not blank, onName runs with the trimmed name and the
    processor; "Cancel", Escape and a blank name run nothing. The prompt closes as cancelled when
    the processor's editor (open when the prompt opened) goes away, so onName never meets a
    processor the host has destroyed. */
void askForPresetName (KolProcessor& processor, const juce::String& title,
    std::function<void (KolProcessor&, const juce::String&)> onName);

} // namespace kol::presets::detail
