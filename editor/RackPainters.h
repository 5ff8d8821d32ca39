#pragma once

#include <juce_graphics/juce_graphics.h>

// The hardware of the scrolling rack that more than one of its parts draws: the perforated
// mounting rails and the four ear screws of a 19-inch unit.

namespace kol::ui
{

/** A 16 px mounting rail: the bar from top over height in the bar's colour with a light left
    edge, and 8 px holes every 14 px from holesFrom while a hole starts above holesBelow, each
    with a light lower lip. */
void rackRail (
    juce::Graphics& g, float x, float top, float height, juce::Colour bar, float holesFrom, float holesBelow);

/** The four ear screws of a 19-inch unit filling bounds: with k = width / 19, radius 0.17 k (3.2 …
    6) at 8 px from the sides and 0.25 k from the top and bottom. */
void earScrews (juce::Graphics& g, juce::Rectangle<int> bounds);

/** How many bands a large cached surface of the rack is rendered in at once (one per core, at
    most 8). */
int surfaceStripes();

} // namespace kol::ui
