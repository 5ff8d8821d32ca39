#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n73
{

/** The seeded texture of a faceplate (hammertone, speckle, brushed streaks): count dots of
    dotSize px at the alpha strewn over the area. A juce::Random seeded with seed decides each dot
    in turn: its next boolean picks white (true) or black, then a first next float gives y and a
    second x. Same arguments, same dots, on every call. Costly on large areas: cache it per size
    (SurfaceCache). */
void speckle (juce::Graphics& g, juce::Rectangle<float> area, int seed, int count, float alpha,
    juce::Point<float> dotSize = { 1.0f, 1.0f });

} // namespace n73
