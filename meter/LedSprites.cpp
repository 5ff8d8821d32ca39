/*
 * Keeps two images per LED and works out the bounds each needs, calling the round or square
 * painter when an image has to be made.
 */
#include "meter/LedSprites.h"

#include "meter/LedLampRound.h"
#include "meter/MeterFacePainter.h"

juce::Rectangle<float> LedSprites::reachOf (const kol::meter::layout::LedRow& row, int j, bool lit)
{
    // A pixel of margin holds the antialiased edges.
    if (row.square)
        return lit ? row.cell (j).expanded (2.8f, 2.4f) : row.cell (j).expanded (1.5f);
    const auto c = row.centre (j);
    const auto reach = (lit ? 2.4f * row.radius() : row.radius() + 1.7f) + 1.0f;
    return { c.x - reach, c.y - reach, 2.0f * reach, 2.0f * reach };
}

void LedSprites::draw (juce::Graphics& g, const kol::meter::layout::LedRow& row, int j, juce::Colour zone, bool lit)
{
    const auto needed = size_t (2 * row.count);
    // The list grows but never shrinks, so a change from 26 LEDs to 24 leaves four slots idle.
    if (images.size() < needed)
        images.resize (needed);
    // Dark and lit slots alternate: LED 3 uses 6 and 7, so switching its state does not overwrite
    // the other picture.
    images[size_t (2 * j + (lit ? 1 : 0))].draw (g, reachOf (row, j, lit), zone.getARGB(),
        [&] (juce::Graphics& ig, juce::Rectangle<float>)
        {
            if (row.square)
                kol::meter::face::squareLed (ig, row.cell (j), zone, lit);
            else
                n73::ledLampRound (ig, row.centre (j), row.radius(), zone, lit);
        });
}
