#pragma once

#include "presets/FactoryPreset.h"

#include <functional>
#include <vector>

namespace kol::test
{

/** Where a preset stands: its table, its key (empty for the unkeyed tables) and its place. */
struct PresetPlace
{
    const char* table;
    juce::String key;
    std::size_t index;
    const presets::FactoryPreset& preset;
};

/** Calls visit for every preset of every factory table. */
void forEachFactoryPreset (const std::function<void (const PresetPlace&)>& visit);

/** The preset of a key at a position, or the first with that name; fails the test when missing. */
const presets::FactoryPreset& presetNamed (
    const presets::PresetTable& table, const juce::String& key, const juce::String& name, int occurrence = 0);

/** The preset of a vector with that name; fails the test when missing. */
const presets::FactoryPreset& presetNamed (const std::vector<presets::FactoryPreset>& table, const juce::String& name);

/** The entries as (id, value) pairs, to compare a preset with its expected settings. */
std::vector<std::pair<juce::String, float>> settingsOf (const presets::FactoryPreset& preset);

/** Number of presets of a list in a category. */
int countCategory (const std::vector<presets::FactoryPreset>& list, const char* category);

} // namespace kol::test
