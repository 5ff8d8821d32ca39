/*
 * Paints the background shared by the 312 and 550A cards, a shaded plate and its mounting slots,
 * entirely from the arguments and with no state kept between calls.
 */
#include "panels/classic/ApiCardPlate.h"

#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlateTexture.h"

void paintApiCardPlate (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour top, juce::Colour bottom,
    int seed, juce::Colour edge)
{
    const auto u = bounds.getHeight() / 100.0f;
    g.setGradientFill (n73::shape::linear (top, bounds.getTopLeft(), bottom, bounds.getBottomRight()));
    g.fillRoundedRectangle (bounds, 0.5f * u);
    n73::speckleEvery (g, bounds, seed, 70.0f, 0.035f);
    n73::bevel (g, bounds, 0.14f, 0.6f);
    g.setColour (edge);
    // The half-pixel inset puts the one-pixel stroke fully inside bounds; the floor of zero covers
    // bounds narrower than a pixel.
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, std::max (0.0f, bounds.getWidth() - 1.0f),
        std::max (0.0f, bounds.getHeight() - 1.0f), 0.5f * u, 1.0f);
}

void paintApiCardSlot (juce::Graphics& g, float x, float y, float width, float height, float corner, float u)
{
    // Drawn first from the same top edge, so the light shows only at the sides and below the dark
    // slot.
    g.setColour (n73::shape::white (0.18f));
    g.fillRoundedRectangle (x - width / 2.0f - 0.2f * u, y, width + 0.4f * u, height + 0.4f * u, corner + 0.1f * u);
    g.setColour (juce::Colour (0xff020203u));
    g.fillRoundedRectangle (x - width / 2.0f, y, width, height, corner);
}
