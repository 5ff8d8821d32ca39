#include "presets/DevicePresets.h"

#include "presets/data/DeviceRows.h"

#include <initializer_list>

namespace kol::presets
{

namespace
{
using AddKeys = void (*) (PresetTable&);

PresetTable tableOf (std::initializer_list<AddKeys> parts)
{
    PresetTable table;
    for (auto addKeys : parts)
        addKeys (table);
    return table;
}
} // namespace

// Each table is a function-local static: the runtime builds it once, makes a second caller
// wait for the first build, and retries the build on the next call if it threw.

const PresetTable& devices()
{
    static const PresetTable table
        = tableOf ({ data::addDynamicsDevicePresets, data::addEqDevicePresets, data::addChannelDevicePresets });
    return table;
}

const PresetTable& bundles()
{
    static const PresetTable table = tableOf ({ data::addBundlePresets });
    return table;
}

const PresetTable& filterPresets()
{
    static const PresetTable table = tableOf ({ data::addFilterPresets });
    return table;
}

} // namespace kol::presets
