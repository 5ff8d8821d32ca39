#include "panels/kit/CachedPotFace.h"

#include "panels/kit/SurfaceCache.h"

#include <memory>

PotFace cachedPotFace (PotFace face, float extent)
{
    struct Drawn
    {
        SurfaceCache image;
        juce::Point<float> centre;
        float radius = -1.0f;
        float angle = 0.0f;
    };
    auto drawn = std::make_shared<Drawn>();
    return [face = std::move (face), extent, drawn] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        if (c != drawn->centre || r != drawn->radius || angle != drawn->angle)
        {
            drawn->image.invalidate();
            drawn->centre = c;
            drawn->radius = r;
            drawn->angle = angle;
        }
        const auto half = extent * r;
        drawn->image.draw (g, { c.x - half, c.y - half, 2.0f * half, 2.0f * half },
            [&] (juce::Graphics& fg, juce::Rectangle<float>) { face (fg, c, r, angle); });
    };
}
