#pragma once

#include "presets/FactoryPreset.h"

#include <cstddef>
#include <vector>

// The rack-only data files (master and routing presets).

namespace kol::presets::data
{

inline constexpr std::size_t masterEntryCapacity = 19; ///< most entries of one master preset
inline constexpr std::size_t routingEntryCapacity = 6; ///< most entries of one routing preset

/** The master presets in table order. */
std::vector<FactoryPreset> masterPresets();

/** The routing presets in table order. */
std::vector<FactoryPreset> routingPresets();

} // namespace kol::presets::data
