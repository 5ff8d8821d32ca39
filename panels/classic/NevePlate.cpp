/*
 * Paints the shared plate in layers, fill first and outline last, so speckle and bevel lie on the
 * shading and the rim stays crisp. The emblem is separate and static, since it needs none of the
 * plate's numbers.
 */
#include "panels/classic/NevePlate.h"

#include "panels/kit/Colours.h"
#include "panels/kit/PlateTexture.h"

void NevePlate::paint (juce::Graphics& g, float w, float h) const
{
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff323d46u), 0.0f, 0.0f, juce::Colour (0xff1e262du), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    n73::speckleEvery (g, { 0.0f, 0.0f, w, h }, seed, 60.0f, speckAlpha);
    n73::bevel (g, { 0.0f, 0.0f, w, h }, bevelLight, bevelDark);

    g.setColour (outline);
    // Insetting by half a pixel keeps the 1 px stroke wholly inside the bounds.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), corner, 1.0f);
}

void NevePlate::paintEmblem (juce::Graphics& g, juce::Point<float> c, float radius, float ringThickness,
    float zigzagThickness, juce::PathStrokeType::EndCapStyle ends)
{
    g.setColour (n73::ink);
    g.drawEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius, ringThickness);
    juce::Path zigzag;
    // The points are offsets in radii: at radius 10 the line starts 6.2 left of and 4.2 below the
    // centre.
    zigzag.startNewSubPath (c + juce::Point<float> (-0.62f, 0.42f) * radius);
    zigzag.lineTo (c + juce::Point<float> (-0.22f, -0.45f) * radius);
    zigzag.lineTo (c + juce::Point<float> (0.18f, 0.38f) * radius);
    zigzag.lineTo (c + juce::Point<float> (0.62f, -0.45f) * radius);
    g.strokePath (zigzag, juce::PathStrokeType (zigzagThickness, juce::PathStrokeType::mitered, ends));
}
