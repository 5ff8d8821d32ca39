#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n73
{

/** The meter bridge's round LED of radius r at the centre. Lit, it glows out to 2.4·r and its body
    runs from the colour brightened at the top through the colour to the colour darkened at the
    bottom, under a bright highlight; unlit, the body is the colour at 28 % down to 7 % of its
    brightness under a faint highlight. Both get a dark rim one pixel outside the body. */
void ledLampRound (juce::Graphics& g, juce::Point<float> centre, float r, juce::Colour colour, bool lit);

} // namespace n73
