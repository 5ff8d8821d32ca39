#pragma once

#include "core/ModelFactory.h"

#include <memory>

// The module classes behind the model IDs of the model table (core/ModelTable.h). The rack
// reaches them through its model factory, the solo plug-ins by their parameter prefixes,
// which are their modules' model IDs.

namespace kol
{

/** A new module of the class whose model ID is the given one, with its member defaults; null
    for an ID no module class has (as for "Empty"). Off the audio thread. */
std::unique_ptr<Module> createModule (juce::StringRef modelId);

/** The rack's model factory: a stage's model looked up in the model table, then created by its
    model ID. */
const ModelFactory& dspModelFactory();

} // namespace kol
