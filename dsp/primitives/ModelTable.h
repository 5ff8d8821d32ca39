#pragma once

#include "core/Module.h"

#include <array>
#include <memory>

// A family's model table: creators indexed by the routing choice, null for "Empty".

namespace kol
{

/** Creates one module class with its member defaults. */
using ModuleCreator = std::unique_ptr<Module> (*)();

/** The creator of class M. */
template <typename M> std::unique_ptr<Module> makeModule()
{
    return std::make_unique<M>();
}

/** The module of a table row, or null for an "Empty" row and indices outside the table. */
template <std::size_t N> std::unique_ptr<Module> createFromTable (const std::array<ModuleCreator, N>& table, int model)
{
    if (model < 0 || model >= (int)N || table[(std::size_t)model] == nullptr)
        return nullptr;
    return table[(std::size_t)model]();
}

} // namespace kol
