#pragma once

#include "core/PresetEntry.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace kol::test
{

/** The magnitude response in dB, at hz, of the equaliser whose parameter prefix is eqKey
    after the entries are applied on top of every parameter's default; nothing when that
    equaliser's response cannot be computed in this build. */
std::optional<double> eqResponseDb (const juce::String& eqKey, const std::vector<presets::Entry>& entries, double hz);

} // namespace kol::test
