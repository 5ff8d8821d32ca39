#pragma once

#include "core/ModelFactory.h"

#include <memory>

// Creators of the module classes by model index of the rack's routing choices (the same
// indices as the "routing.*Model" parameters). Each returns null for "Empty" and for indices
// outside its table. The solo plug-ins create their modules through the same functions.

namespace kol
{

std::unique_ptr<Module> createFilterModule (int model);
std::unique_ptr<Module> createPreampModule (int model);
std::unique_ptr<Module> createEqModule (int model);
std::unique_ptr<Module> createCompModule (int model);
std::unique_ptr<Module> createTapeModule (int model);
std::unique_ptr<Module> createExciterModule (int model);
std::unique_ptr<Module> createLimiterModule (int model);

/** The rack's model factory: the creators above, by chain stage. */
const ModelFactory& dspModelFactory();

} // namespace kol
