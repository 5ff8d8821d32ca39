#pragma once

#include "meter/MeterBridgeLayout.h"
#include "panels/kit/FaceCache.h"

#include <vector>

/** The LEDs of one bar kept as images, a lit and a dark one per LED, each made at the LED's exact
    place in whole-pixel bounds so that blitting it gives the pixels of drawing the LED directly.
    An image is made anew when the bar's geometry, the LED's zone colour or the pixel scale
    changes; so a bar whose level moves costs one blit per LED. */
class LedSprites
{
public:
    /** Draws LED j of the row in the zone colour, lit (with its glow) or dark. */
    void draw (juce::Graphics& g, const kol::meter::layout::LedRow& row, int j, juce::Colour zone, bool lit);

    /** Everything LED j of the row paints in the state, glow included. */
    static juce::Rectangle<float> reachOf (const kol::meter::layout::LedRow& row, int j, bool lit);

private:
    std::vector<FaceCache<juce::uint32>> images; // 2j dark, 2j + 1 lit
};
