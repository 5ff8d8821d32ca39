#pragma once

#include "core/Module.h"

#include <memory>
#include <vector>

namespace kol::solo
{

/** One solo device: everything that differs between the twenty-four solo plug-ins. */
struct DeviceInfo
{
    const char* name; ///< device name without the plug-in prefix ("Neve 1073")
    const char* code; ///< "Kz01" .. "Kz24"; informative only (the plug-in code is "Kz" + index)
    const char* layoutPrefixes; ///< parameter-ID prefixes, comma-separated, no spaces
    float aspect; ///< editor width / height
    int panelCount; ///< panels side by side in the editor
};

/** Number of rows in the device table. */
constexpr int numDevices = 24;

/** The row of the device table at the index, clamped into 0 .. numDevices - 1. */
const DeviceInfo& device (int index);

/** The row's parameter prefixes, split at the commas. */
juce::StringArray layoutPrefixesOf (const DeviceInfo& row);

/** Creates the device's modules in processing order: for each of its parameter prefixes, the
    module whose model ID is that prefix. Off the audio thread. */
std::vector<std::unique_ptr<Module>> createModules (int index);

} // namespace kol::solo
