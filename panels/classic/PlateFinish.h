#pragma once

#include <juce_graphics/juce_graphics.h>

// The finish of the painted metal plates: seeded grain and the one-pixel bevel along the edge.

namespace n73
{

/** count specks of 1 × 1 px in the area, each drawn from the generator in this order: a bool
    (white when true, else black) at the alpha, a float for y (area top + f·height), a float for x
    (area left + f·width). The generator goes on from where the caller left it. */
void speckGrain (juce::Graphics& g, juce::Random& random, int count, juce::Rectangle<float> area, float alpha);

/** The bevel just inside the bounds, 1 px lines: white at lightAlpha along the top
    (x + 1, y + 1, width − 2, 1) and the left (x + 1, y + 1, 1, height − 2), black at darkAlpha
    along the bottom (x + 1, y + height − 2, width − 2, 1) and the right (x + width − 2, y + 1, 1,
    height − 2). */
void plateBevel (juce::Graphics& g, juce::Rectangle<float> bounds, float lightAlpha, float darkAlpha);

} // namespace n73
