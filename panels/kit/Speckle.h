#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n73
{

/** The fine speckle of a painted plate: count one-pixel dots over the width × height area whose
    top-left corner is origin, from a juce::Random freshly seeded with seed (so the same seed and
    size give the same speckle on every paint). Each dot draws, in this order, a bool (white when
    true, else black, at the alpha), a float for y and a float for x. */
void speckle (
    juce::Graphics& g, juce::Point<float> origin, float width, float height, juce::int64 seed, int count, float alpha);

} // namespace n73
