#pragma once

#include "presets/FactoryPreset.h"

#include <cstddef>

// The device-level data files, each adding its keys to a table under construction.

namespace kol::presets::data
{

inline constexpr std::size_t deviceEntryCapacity = 8; ///< most entries of one device preset
inline constexpr std::size_t bundleEntryCapacity = 16; ///< most entries of one bundle preset
inline constexpr std::size_t filterEntryCapacity = 3; ///< most entries of one filter preset

/** Adds the compressor and limiter keys. */
void addDynamicsDevicePresets (PresetTable& table);

/** Adds the equaliser keys. */
void addEqDevicePresets (PresetTable& table);

/** Adds the exciter, filter, meter-bridge, preamplifier and tape keys. */
void addChannelDevicePresets (PresetTable& table);

/** Adds "device.neve1073" and "device.ssl9kj". */
void addBundlePresets (PresetTable& table);

/** Adds "filter.neve1073", "filter.neve1081" and "filter.ssl9kj". */
void addFilterPresets (PresetTable& table);

} // namespace kol::presets::data
