#include "panels/kit/CachedReelWindows.h"

#include "panels/kit/PlatePainters.h"

#include <cmath>

void CachedReelWindows::draw (juce::Graphics& g, juce::Point<float> c, float R, float angle, float fill)
{
    if (R != shapeRadius)
    {
        shapeRadius = R;
        windows = n73::tapeReelWindowPath ({}, R, 0.0f);
        edges = n73::tapeReelWindowEdgeShape (windows, R);
    }
    const auto place = juce::AffineTransform::rotation (angle).translated (c);

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto G = n73::tapePackRadius (R, fill);
    packRadius = G > 0.0f ? std::ceil (G * scale) / scale : 0.0f;
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (windows, place);
        const auto reach = 0.91f * R;
        contents.draw (g, { c.x - reach, c.y - reach, 2.0f * reach, 2.0f * reach }, surfaceState (packRadius, 0),
            [&] (juce::Graphics& cg, juce::Rectangle<float>) { n73::tapeReelWindowContents (cg, c, R, packRadius); });
    }
    n73::tapeReelWindowEdges (g, edges, place);
}
