#pragma once

#include "core/PresetEntry.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace kol::presets
{

/** One factory preset: static texts and its own list of settings. */
struct FactoryPreset
{
    const char* name = nullptr; ///< the menu text
    const char* category = nullptr; ///< "Channel"/"Mastering", or a genre for master presets
    std::vector<Entry> entries; ///< settings in application order, at least one
    const char* era = nullptr; ///< decade of a master preset ("1950s" to "2020s"), else null
};

/** What a user preset holds; the value is stored as int. */
enum class Kind : int
{
    Device = 0, ///< one device part, a bundle or a stepped filter
    Routing = 1, ///< the "routing." parameters
    Master = 2 ///< every parameter
};

/** A keyed factory table: presets per key, keys in code-point order (case-sensitive). */
using PresetTable = std::map<juce::String, std::vector<FactoryPreset>>;

} // namespace kol::presets
