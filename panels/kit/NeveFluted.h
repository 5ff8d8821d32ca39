#pragma once

#include <juce_graphics/juce_graphics.h>

/** The default knob of NevePot and NeveBlueSwitch: a fluted outline (twelve flutes unless told
    otherwise: its vertices alternate between the radius and 0.84 of it, the first at 12 o'clock)
    in the colour, a brighter cap of 0.66·radius and a dark pointer line at angle. */
void drawNeveFluted (
    juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float angle, int flutes = 12);
