#pragma once

#include "harness/PanelTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace kol::test
{

/** One row of a faceplate's binding table: a registry ID with its kind, a plain value the tree
    takes, and what the bound control shows then. */
struct Binding
{
    enum class Kind
    {
        continuous,
        choice,
        toggle
    };

    const char* id;
    Kind kind;
    float value;
    std::function<float()> shown;
    float expected;
};

/** Checks the rows in order against the tree: each ID is registered with its kind, and after the
    tree takes the row's value the control shows the expected one. */
inline void expectBindings (PanelTree& tree, std::initializer_list<Binding> rows)
{
    for (const auto& row : rows)
    {
        if (row.kind == Binding::Kind::continuous)
            tree.continuous (row.id);
        else if (row.kind == Binding::Kind::choice)
            tree.choice (row.id);
        else
            tree.toggle (row.id);
        tree.setPlain (row.id, row.value);
        EXPECT_FLOAT_EQ (row.shown(), row.expected) << row.id << " at " << row.value;
    }
}

} // namespace kol::test
