#include "presets/RackPresets.h"

#include "presets/data/RackRows.h"

namespace kol::presets
{

// Built on first use by the runtime's guarded static initialisation (a failed build is
// retried by the next call); these tables live in their own object file so that only the
// rack links them.

const std::vector<FactoryPreset>& masters()
{
    static const std::vector<FactoryPreset> table = data::masterPresets();
    return table;
}

const std::vector<FactoryPreset>& routing()
{
    static const std::vector<FactoryPreset> table = data::routingPresets();
    return table;
}

} // namespace kol::presets
