#pragma once

// What the Neve faceplate tests share: finding children by kind, the tooltip under a point, and
// the check of one row of a faceplate's binding table.

#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace kol::test::neve
{

/** The direct children of the kind, in child order (the order they were added). */
template <typename T> std::vector<T*> childrenOf (juce::Component& parent)
{
    std::vector<T*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child))
            found.push_back (typed);
    return found;
}

/** The tooltip of the component a pointer at p would be over (the panel must be visible). */
inline juce::String tooltipAt (juce::Component& panel, juce::Point<int> p)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (panel.getComponentAt (p));
    return client != nullptr ? client->getTooltip() : juce::String ("(no tooltip)");
}

/** The kind of registry row a control binds. */
enum class Kind
{
    continuous,
    choice,
    toggle
};

/** One row of a binding table after its gesture: the parameter is of the kind (the lookup fails
    the test otherwise), holds the expected plain value, saw one complete gesture with one value,
    and no other parameter moved. */
inline void expectBinding (const PanelTree& tree, const GestureCounter& counter, const char* what, const char* id,
    Kind kind, float expected, float tolerance)
{
    switch (kind)
    {
    case Kind::continuous:
        tree.continuous (id);
        break;
    case Kind::choice:
        tree.choice (id);
        break;
    case Kind::toggle:
        tree.toggle (id);
        break;
    }
    EXPECT_NEAR (tree.plain (id), expected, tolerance) << what;
    EXPECT_EQ (counter.of (id), (GestureCounts { 1, 1, 1 })) << what;
    EXPECT_EQ (counter.total(), counter.of (id)) << what << ": no other parameter moved";
}

} // namespace kol::test::neve
