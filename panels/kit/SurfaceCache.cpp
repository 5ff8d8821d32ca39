#include "panels/kit/SurfaceCache.h"

#include <cmath>

void SurfaceCache::draw (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto box = area.getSmallestIntegerContainer();
    rendered = image.isNull() || area != imageArea || scale != imageScale;
    if (rendered)
    {
        image = {};
        imageArea = area;
        imageScale = scale;
        const auto w = int (std::ceil (float (box.getWidth()) * scale));
        const auto h = int (std::ceil (float (box.getHeight()) * scale));
        if (w <= 0 || h <= 0)
            return;
        image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::translation (float (-box.getX()), float (-box.getY())).scaled (scale));
        painter (ig, area);
    }
    if (image.isValid())
    {
        g.setOpacity (1.0f);
        g.drawImageTransformed (
            image, juce::AffineTransform::scale (1.0f / scale).translated (float (box.getX()), float (box.getY())));
    }
}

void SurfaceCache::invalidate()
{
    image = {};
}
