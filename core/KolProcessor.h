#pragma once

#include "core/PresetEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The common base of the rack, solo and meter-bridge processors. Code that works in every
    deliverable (preset menus, save prompts) reaches a processor through it. */
class KolProcessor : public juce::AudioProcessor
{
public:
    using juce::AudioProcessor::AudioProcessor;

    /** The processor's parameter tree. */
    virtual juce::AudioProcessorValueTreeState& apvtsRef() = 0;

    /** Applies preset entries (plain values), first returning every parameter to its default
        when resetFirst is set; unknown IDs are skipped, later entries win, the host is told. */
    virtual void applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst) = 0;
};
