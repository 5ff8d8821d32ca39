#pragma once

#include <juce_graphics/juce_graphics.h>

// The three colours the whole rack window shares: the amber of titles, lit LEDs, values and
// knob arcs, the grey of outlines, and the dim grey of labels and secondary text.

namespace kol::ui
{

/** Titles, lit LEDs, values and knob arcs. */
inline const juce::Colour accent { 0xffe8a33du };
/** Outlines. */
inline const juce::Colour panelEdge { 0xff3a3a3eu };
/** Labels and secondary text. */
inline const juce::Colour textDim { 0xff9d9da3u };

} // namespace kol::ui
