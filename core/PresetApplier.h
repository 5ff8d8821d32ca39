#pragma once

#include "core/PresetEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace kol
{

/** Applies preset entries to a processor's parameter tree on the message thread: each entry's
    plain value is converted to its parameter's normalised range, and with resetFirst every
    ranged parameter the entries do not name returns to its default. Each parameter is set once,
    straight to its final value, and notifies the host; entries whose ID has no parameter, or
    whose value is not a finite number, are skipped; later entries win. */
void applyPresetEntries (
    juce::AudioProcessorValueTreeState& tree, const std::vector<presets::Entry>& entries, bool resetFirst);

} // namespace kol
