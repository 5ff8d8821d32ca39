#pragma once

#include "RackWindowFixture.h"

#include "editor/ModuleBay.h"
#include "editor/RackContent.h"
#include "editor/ZoomOverlay.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace kol::test
{

/** Every routing model at "empty" (the filter and limiter at their empty model 0). */
extern const std::initializer_list<std::pair<const char*, float>> emptyChain;

/** The rack window on the real processor with stand-in modules, with what the rack content's tests
    ask of it: the content and the bay, routing changes applied by the next tick, the points of
    components in window coordinates and the texts of an open menu. */
struct ContentWindow : RackWindow
{
    /** The window after its first tick (the rack content has its height). */
    ContentWindow();

    KolvariumEditor::RackContent& content() const { return *editor->rackContent; }
    KolvariumEditor::ModuleBay& bay() const { return *editor->rackContent->bay; }

    /** Sets routing parameters (ID, plain value) as a host would, then ticks the window once. */
    void route (std::initializer_list<std::pair<const char*, float>> values);

    /** The centre of a component inside the window, in the window's coordinates. */
    juce::Point<float> centreOf (const juce::Component& component) const;
    /** A point of a component (its own coordinates) in the window's coordinates. */
    juce::Point<float> pointIn (const juce::Component& component, juce::Point<float> local) const;
    /** A point of the component's own face, where none of its children takes the mouse, in the
        window's coordinates (the component's centre when there is none). */
    juce::Point<float> freePointOf (juce::Component& component) const;
};

/** The texts of the items of the menu window open in the window (none when no menu is open). */
std::vector<juce::String> openMenuTexts (juce::Component& window);
/** Chooses the item with this text in the open menu; false when there is none. */
bool chooseMenuItem (juce::Component& window, const juce::String& text);
/** Closes every open menu and lets the message loop settle. */
void closeMenus();

/** Every component under root (root included) of type T, in depth-first order. */
template <typename T> std::vector<T*> findAll (juce::Component& root)
{
    std::vector<T*> found;
    if (auto* typed = dynamic_cast<T*> (&root))
        found.push_back (typed);
    for (auto* child : root.getChildren())
        for (auto* inner : findAll<T> (*child))
            found.push_back (inner);
    return found;
}

/** The current plain value of every parameter whose ID starts with the prefix. */
std::vector<std::pair<juce::String, float>> valuesWithPrefix (KolvariumProcessor& rack, const juce::String& prefix);

} // namespace kol::test
