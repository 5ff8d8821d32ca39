#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

class KolSoloEditor;

// What every solo window must show, one row per device: its opening size, its faceplates in
// order and its preset parts. The rows also know how to drive each faceplate's meter timer, so
// the tests and the benchmarks tick a window without a message loop.

namespace kol::test::solo
{

/** One faceplate class as the tests see it. */
struct Faceplate
{
    const char* name; ///< the class name, for messages
    bool (*is) (juce::Component&); ///< whether a component is of this class
    void (*tick) (juce::Component&); ///< one step of its meter timer (nothing when it has none)
    bool hasTimer; ///< it runs a meter timer
    juce::Point<int> declaredOpening; ///< the solo opening size its header gives, or (0, 0)
};

/** One solo device. */
struct Device
{
    int index;
    const char* name;
    int width, height; ///< the window's opening size
    std::vector<Faceplate> faceplates; ///< left to right
    std::vector<std::pair<juce::String, juce::String>> presetParts; ///< (prefix, label) in menu order
};

/** The twenty-four devices in index order. */
const std::vector<Device>& devices();

/** The faceplate class of a panel, or null when the table does not know it. */
const Faceplate* faceplateOf (juce::Component& panel);

/** Ticks the meter timer of every faceplate of the window once. */
void tickFaceplates (KolSoloEditor& editor, int times = 1);

} // namespace kol::test::solo
