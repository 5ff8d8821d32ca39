#pragma once

#include <juce_graphics/juce_graphics.h>

// The finish of a painted faceplate: its speckle and its bevelled edge. Deterministic: the
// speckle comes from a generator freshly seeded on every call, so a plate looks the same on every
// repaint and in every instance of one size. Costly on a large plate: cache it per size
// (SurfaceCache) together with the rest of the static plate.

namespace n73
{

/** The seeded texture of a faceplate (hammertone, speckle, brushed streaks): count dots of
    dotSize px at the alpha strewn over the area. A juce::Random seeded with seed decides each dot
    in turn: its next boolean picks white (true) or black, then a first next float gives y and a
    second x. Same arguments, same dots, on every call. */
void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, int count, float alpha,
    juce::Point<float> dotSize = { 1.0f, 1.0f });

/** A density where a count belongs (speckle (g, area, seed, 40.0f, alpha)) is a mistake:
    speckleEvery takes the density. */
void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, float, float) = delete;

/** speckle with one one-pixel dot per pixelsPerSpeck square pixels of the area:
    trunc(w·h / pixelsPerSpeck) dots. */
void speckleEvery (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, float pixelsPerSpeck, float alpha);

/** speckle drawn from a generator the caller has already used (a plate whose speckle follows
    other seeded marks from the same generator), in the order above. */
void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::Random& random, int count, float alpha,
    juce::Point<float> dotSize = { 1.0f, 1.0f });

void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::Random& random, float, float) = delete;

/** The one-pixel bevel just inside the area: white at lightAlpha along the top and left edges,
    black at darkAlpha along the bottom and right edges. */
void bevel (juce::Graphics& g, juce::Rectangle<float> area, float lightAlpha, float darkAlpha);

} // namespace n73
