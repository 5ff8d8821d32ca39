#pragma once

#include "core/Module.h"

#include <cstddef>
#include <memory>

namespace kol::dynamics
{

/** Creates one module class; the entries of a slot's model table. */
using Creator = std::unique_ptr<Module> (*)();

/** The creator of a module class. */
template <typename ModuleClass> std::unique_ptr<Module> create()
{
    return std::make_unique<ModuleClass>();
}

/** The module of a model index in a slot's table (null entries are "Empty"), or null for an
    index outside the table. */
template <std::size_t N> std::unique_ptr<Module> createFromTable (const Creator (&table)[N], int model)
{
    if (model < 0 || model >= int (N) || table[model] == nullptr)
        return nullptr;
    return table[model]();
}

} // namespace kol::dynamics
