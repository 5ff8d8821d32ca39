#pragma once

#include <juce_graphics/juce_graphics.h>

// The finish of a painted faceplate: its speckle and its bevelled edge. Deterministic: the
// speckle comes from a generator freshly seeded on every call, so a plate looks the same on every
// repaint and in every instance of one size. Costly on a large plate: cache it per size
// (SurfaceCache) together with the rest of the static plate.

namespace n73
{

/** trunc(w·h / pixelsPerSpeck) one-pixel specks over the area (x, y, w, h) from a juce::Random
    seeded with seed: per speck nextBool() chooses white (true) or black at the alpha, then
    y = nextFloat()·h and x = nextFloat()·w, in this order. */
void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, float pixelsPerSpeck, float alpha);

/** The same specks drawn from the caller's generator, left where the last speck leaves it, for a
    plate whose further texture (blotches) goes on from the same sequence. */
void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::Random& random, float pixelsPerSpeck, float alpha);

/** The one-pixel bevel just inside the area: white at lightAlpha along the top and left edges,
    black at darkAlpha along the bottom and right edges. */
void bevel (juce::Graphics& g, juce::Rectangle<float> area, float lightAlpha, float darkAlpha);

} // namespace n73
