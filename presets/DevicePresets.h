#pragma once

#include "presets/FactoryPreset.h"

namespace kol::presets
{

/** Presets of one module, keyed by the module's parameter prefix. Built once, never changed. */
const PresetTable& devices();

/** Presets that set every part of a multi-module device ("device.neve1073", "device.ssl9kj"). */
const PresetTable& bundles();

/** Presets of the stepped filters that live under an equaliser's prefix ("filter.neve1073", ...). */
const PresetTable& filterPresets();

} // namespace kol::presets
