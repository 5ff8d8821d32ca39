#pragma once

#include "panels/kit/SurfaceCache.h"

#include <optional>

/** A control's face kept as an image while nothing it shows changes: a paint whose key (every
    value the drawing depends on: position, gain, hover, settings) equals the last one blits the
    image; a new key, area or pixel scale draws the face anew. So a faceplate repainted whole
    (window shown, host redraw) costs one blit per unchanged control, while the control that moves
    draws itself as before. Key is any type with ==. */
template <typename Key> class FaceCache
{
public:
    /** Draws the face filling area: from the image when key, area and scale are those of the
        last drawing, else through the painter. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, const Key& key, const SurfaceCache::Painter& painter)
    {
        if (!last.has_value() || !(*last == key))
        {
            surface.invalidate();
            last = key;
        }
        surface.draw (g, area, painter);
    }

    /** True when the last draw drew the face rather than reusing the image. */
    bool lastDrawRendered() const { return surface.lastDrawRendered(); }

private:
    SurfaceCache surface;
    std::optional<Key> last;
};

/** The square of half-side reach × radius about a knob centre: the area of a face whose legends or
    scale reach that far, for FaceCache::draw. */
inline juce::Rectangle<float> faceSquare (juce::Point<float> centre, float radius, float reach)
{
    const auto half = reach * radius;
    return { centre.x - half, centre.y - half, 2.0f * half, 2.0f * half };
}
