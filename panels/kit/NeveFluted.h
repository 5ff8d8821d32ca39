#pragma once

#include <juce_graphics/juce_graphics.h>

/** The default knob of NevePot and NeveBlueSwitch: a twelve-flute outline (radius and 0.84 of
    it) in the colour, a brighter cap of 0.66·radius and a dark pointer line at angle. */
void drawNeveFluted (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float angle);
