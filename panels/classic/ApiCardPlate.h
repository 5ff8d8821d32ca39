#pragma once

#include <juce_graphics/juce_graphics.h>

// The dark card of the API 500-series faceplates (550A, 312): a diagonal gradient plate with its
// seeded speckle, bevel and edge, and the mounting slots at its top and bottom.

/** The card filling bounds on the unit u = height/100: a rounded plate (corner 0.5u) shaded from
    top at the top-left corner to bottom at the bottom-right one, one-pixel specks (one per 70
    pixels, alpha 0.035) from a generator seeded with seed, the bevel (white 0.14, black 0.6) and
    a one-pixel outline in edge. */
void paintApiCardPlate (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour top, juce::Colour bottom,
    int seed, juce::Colour edge);

/** A mounting slot centred on x with its top at y: a slot of width × height and the given corner
    in 0xff020203 over a white (alpha 0.18) highlight 0.2u wider on each side, 0.4u taller and with
    a corner 0.1u rounder. */
void paintApiCardSlot (juce::Graphics& g, float x, float y, float width, float height, float corner, float u);
