#pragma once

#include "panels/kit/SurfaceCache.h"

#include <cstring>
#include <limits>

/** The look of a control that is costly to draw and changes only when the control's state does
    (its value, highlight or lamp): rendered once into an image per area, pixel scale and state,
    and blitted on every other paint (a repaint of the plate around it, of a meter beside it). The
    state is whatever number the control packs what it shows into. */
class StateSurface
{
public:
    /** Draws the look filling area: from the image when it was made for this area, pixel scale
        and state, else after rendering it anew with the painter. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 state, const SurfaceCache::Painter& painter)
    {
        if (state != drawnState)
        {
            cache.invalidate();
            drawnState = state;
        }
        cache.draw (g, area, painter);
    }

    /** True when the last draw rendered the look rather than reusing the image. */
    bool lastDrawRendered() const { return cache.lastDrawRendered(); }

private:
    SurfaceCache cache;
    juce::int64 drawnState = std::numeric_limits<juce::int64>::min();
};

/** The state of a control that shows a value and a highlighted index, packed for StateSurface. */
inline juce::int64 surfaceState (float value, int index)
{
    juce::uint32 bits = 0;
    static_assert (sizeof (bits) == sizeof (value));
    std::memcpy (&bits, &value, sizeof (bits));
    return juce::int64 (bits) | (juce::int64 (index + 1) << 32);
}
