#pragma once

#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kol::test
{

/** One row of a faceplate's binding table: a registry ID of its kind, the control bound to it,
    what the control shows after the host sets a value, and what working the control on the
    faceplate sends to the parameter (and to no other, unless the row names a companion). */
struct BindingRow
{
    enum class Kind
    {
        continuous,
        choice,
        toggle
    };

    const char* id;
    Kind kind;
    juce::Component* control;
    /** What the control shows (a plain value, an index, 1 or 0 for a state), read after the host
        set the parameter; may tick a poll first. */
    std::function<float()> shown;
    float hostValue; ///< the plain value the host sets
    float expectShown; ///< what the control then shows
    /** Works the control on the faceplate through the mouse, at the control's centre in the
        faceplate's coordinates. */
    std::function<void (Mouse&, juce::Point<float>)> work;
    /** What the parameter saw from the work; changes at least as many as given. */
    GestureCounts expected;
    /** A second parameter the same work moves (a dial's on/off switch), if any. */
    const char* companion = nullptr;
};

/** The centre of the control in the faceplate's coordinates. */
juce::Point<float> centreIn (const juce::Component& panel, const juce::Component& control);

/** Checks every row against the tree: the ID is registered with its kind, the control follows
    the host, and working it sends what the row expects to its parameter, and only to it (and its
    companion). The panel is the mouse root: sized, without a parent. */
void expectBindings (PanelTree& tree, juce::Component& panel, const std::vector<BindingRow>& rows);

/** The mouse work of a row: wheel up once. */
void wheelUpOnce (Mouse& mouse, juce::Point<float> centre);
/** The mouse work of a row: a click. */
void clickOnce (Mouse& mouse, juce::Point<float> centre);

} // namespace kol::test
