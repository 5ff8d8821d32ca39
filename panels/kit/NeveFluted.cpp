/*
 * Paints a knob from back to front: the toothed body, its darker edge, a brighter cap and the
 * pointer. Only the pointer uses angle, so the flutes stand still while the value turns.
 */
#include "panels/kit/NeveFluted.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/PaintShapes.h"

void drawNeveFluted (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour, float angle, int count)
{
    juce::Path flutes;
    // Two vertices per flute, outer then inner: 12 flutes give 24 vertices 15° apart. The floor of
    // one flute keeps the divisor below from reaching zero.
    const auto vertices = 2 * std::max (1, count);
    for (int k = 0; k < vertices; ++k)
    {
        const auto p
            = c + n73::dir (float (k) * 360.0f / float (vertices) * n73::radPerDeg) * (k % 2 == 0 ? r : 0.84f * r);
        if (k == 0)
            flutes.startNewSubPath (p);
        else
            flutes.lineTo (p);
    }
    flutes.closeSubPath();
    g.setColour (colour);
    g.fillPath (flutes);
    g.setColour (colour.darker (0.55f));
    g.strokePath (flutes, juce::PathStrokeType (0.8f));

    n73::shape::disc (g, c, 0.66f * r, colour.brighter (0.14f));
    g.setColour (juce::Colour (0xff282a2cu));
    g.drawLine ({ c, c + n73::dir (angle) * (0.88f * r) }, 1.5f);
}
