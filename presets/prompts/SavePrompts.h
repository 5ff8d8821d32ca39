#pragma once

#include "core/KolProcessor.h"
#include "presets/FactoryPreset.h"

#include <functional>
#include <map>

namespace kol::presets
{

/** The parts of each bundle, keyed "neve1073" and "ssl9kj": parameter prefixes in save order. */
const std::map<juce::String, juce::StringArray>& bundleParts();

/** The parameters of each stepped-filter part ("filter.neve1073", "filter.neve1081",
    "filter.ssl9kj"): equaliser parameter IDs in save order. */
const std::map<juce::String, juce::StringArray>& filterParamIds();

} // namespace kol::presets

/** Asks for a name ("Save Preset") and saves the processor's current values as a user preset:
    every parameter for Master, the "routing." parameters for Routing, and those under prefix + "."
    for Device (in the folder of that prefix); then calls onSaved when it is set. Cancel or a
    blank name saves nothing and calls nothing. Returns at once. */
void promptSavePreset (
    KolProcessor& processor, kol::presets::Kind kind, const juce::String& prefix, std::function<void()> onSaved);

/** Asks for a name ("Save Device Preset") and saves every parameter of the listed parts in the
    folder of the bundle ("device." + key). Returns at once. */
void promptSaveBundle (KolProcessor& processor, const juce::String& key, const juce::StringArray& parts);

/** Asks for a name ("Save Filter Preset") and saves the stepped filter's equaliser parameters in
    the filter part's own folder (the prefix, such as "filter.neve1081"). Returns at once. */
void promptSaveFilter (KolProcessor& processor, const juce::String& prefix);
