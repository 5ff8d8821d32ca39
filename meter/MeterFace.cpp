/*
 * Paints the bridge in one pass: the width gives the scale, the strip goes down first as the
 * ground, and the meters, LUFS bar, readouts and RST key follow on top, each skipped when its area
 * misses the clip. The strip and the dials are cached by their area alone, while a readout's cache
 * is also handed the view it shows.
 */
#include "meter/MeterFace.h"

#include "meter/MeterFacePainter.h"

namespace face = kol::meter::face;

void MeterFace::paint (juce::Graphics& g, const kol::meter::MeterFaceView& view, float W, float H,
    juce::Rectangle<float> rst, bool rstPressed)
{
    const auto s = face::scaleFor (W);
    // paintStrip begins by filling everything with an opaque background, so the strip's image has
    // no see-through pixels.
    strip.opaque = true;
    strip.draw (
        g, { 0.0f, 0.0f, W, H }, [&] (juce::Graphics& ig, juce::Rectangle<float>) { face::paintStrip (ig, W, H, s); });

    for (int i = 0; i < 2; ++i)
    {
        const auto c = (size_t)i;
        if (view.settings.vu)
        {
            const auto area = face::vuArea (i, s);
            if (!g.clipRegionIntersects (area))
                continue;
            vuDials[c].draw (
                g, area.toFloat(), [&] (juce::Graphics& ig, juce::Rectangle<float>) { face::paintVuDial (ig, i, s); });
            // Drawn straight onto the context after the dial, so the cached image stays free of
            // the moving needle.
            face::paintVuNeedle (g, i, view.needle[c], s);
        }
        else if (g.clipRegionIntersects (face::levelBarSection (i, s)))
        {
            face::paintLevelBar (g, i, view, s, &levelLeds[c]);
        }
    }

    if (g.clipRegionIntersects (face::lufsSection (s)))
        face::paintLufsBar (g, view, s, &lufsLeds);

    for (int i = 0; i < kol::meter::layout::readoutCount; ++i)
    {
        const auto area = face::readoutArea (i, s);
        const auto& readout = view.readouts[(size_t)i];
        if (g.clipRegionIntersects (area))
            readouts[(size_t)i].draw (g, area.toFloat(), readout,
                [&] (juce::Graphics& ig, juce::Rectangle<float>) { face::paintReadout (ig, i, readout, s); });
    }

    if (g.clipRegionIntersects (rst.getSmallestIntegerContainer()))
        face::paintRstKey (g, rst, rstPressed, s);
}
