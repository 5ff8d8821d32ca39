#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kol::ui
{

/** What a node of the signal-path strip shows. */
struct PathNodeLook
{
    bool ledLit = false; ///< the status LED above the cap
    bool pressed = false; ///< the cap drawn down, its text one pixel lower
    juce::String stage; ///< the small first line
    juce::String label; ///< the second line, as it is drawn
    juce::Colour labelInk; ///< the second line's colour
};

/** The label ink of a node: faded for "Empty", grey while bypassed, else near black. */
juce::Colour nodeLabelInk (bool empty, bool bypassed);

/** Paints a node of w × h: the LED centred at the top, the light key cap below it and the two
    centred lines of text on the cap. */
void paintPathNode (juce::Graphics& g, float w, float h, const PathNodeLook& look);

} // namespace kol::ui
