/*
 * Paints one LED from back to front, glow, body, highlight and then rim, because each layer covers
 * part of those before it.
 */
#include "meter/LedLampRound.h"

#include "panels/kit/PaintShapes.h"

namespace n73
{

void ledLampRound (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour, bool lit)
{
    using shape::black;
    using shape::white;

    const juce::Point<float> top (c.x, c.y - 0.4f * r), bottom (c.x, c.y + r);
    if (lit)
    {
        // The gradient reaches zero alpha at the radius of the disc it fills, so the glow has no
        // visible edge.
        g.setGradientFill (
            shape::radial (colour.withAlpha (0.3f), c, colour.withAlpha (0.0f), { c.x + 2.4f * r, c.y }));
        shape::disc (g, c, 2.4f * r);

        auto body = shape::linear (colour.brighter (0.9f), top, colour.darker (0.45f), bottom);
        // With r = 10 the gradient runs from 4 above the centre to 10 below, which puts the plain
        // colour 3.7 below.
        body.addColour (0.55, colour);
        g.setGradientFill (body);
        shape::disc (g, c, r);
        shape::ellipse (g, c, { -0.3f * r, -0.55f * r }, 0.55f * r, 0.38f * r, white (0.5f));
    }
    else
    {
        g.setGradientFill (shape::linear (
            colour.withMultipliedBrightness (0.28f), top, colour.withMultipliedBrightness (0.07f), bottom));
        shape::disc (g, c, r);
        shape::ellipse (g, c, { -0.3f * r, -0.62f * r }, 0.5f * r, 0.3f * r, white (0.1f));
    }
    shape::ring (g, c, r + 1.0f, 1.4f, black (0.7f));
}

} // namespace n73
