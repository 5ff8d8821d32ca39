#pragma once

#include "presets/FactoryPreset.h"

namespace kol::presets
{

/** The master presets in their fixed order: a preset's position + 2 is what the rack's state
    stores, so this order must never change. Built once, never changed. */
const std::vector<FactoryPreset>& masters();

/** The signal-path presets: model choices for the five movable stages and their order. */
const std::vector<FactoryPreset>& routing();

} // namespace kol::presets
