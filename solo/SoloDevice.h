#pragma once

#include "core/ModelFactory.h"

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

/** One module of a device: the chain stage and its model index in the rack's model tables. */
struct ModuleSpec
{
    ChainStage stage; ///< the module family
    int model; ///< index of the family's "routing.*Model" choice
};

/** The modules of the device at the (clamped) index, in processing order. */
const std::vector<ModuleSpec>& moduleSpecs (int index);

/** Creates the device's modules in processing order. A module whose class is not built in
    yet is left out, so the list may be shorter than moduleSpecs(). Off the audio thread. */
std::vector<std::unique_ptr<Module>> createModules (int index);

} // namespace kol::solo
