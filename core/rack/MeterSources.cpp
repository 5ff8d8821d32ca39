/*
 * Pairs a module with the reading its meter shows: a level for level classes, gain reduction for
 * the rest.
 */
#include "core/rack/MeterSources.h"

namespace kol::rack
{

ModuleGraph::MeterSource meterSourceOf (const Module& module, int sourceClass) noexcept
{
    if (isLevelSource (sourceClass))
    {
        if (const auto* level = dynamic_cast<const LevelReadingSource*> (&module))
            return { &module, &level->levelReading() };
        // A level class whose module does not implement LevelReadingSource still yields an entry,
        // with a null reading.
        return { &module, nullptr };
    }
    return { &module, module.grMeter() };
}

} // namespace kol::rack
