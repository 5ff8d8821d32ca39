#pragma once

#include "panels/kit/SurfaceCache.h"

#include <functional>

/** The parts of a knob face that never move (shadow, body, knurl, highlight: lit from a fixed
    side, they do not turn with the pointer), rendered once per centre, radius and pixel scale
    and blitted on every later paint; the face draws its pointer over them live. */
class KnobBodyCache
{
public:
    /** Draws the still parts of a knob at the centre and radius. */
    using Body = std::function<void (juce::Graphics&, juce::Point<float> centre, float radius)>;

    /** Draws the body at the centre and radius, from the image when it was made for them. The
        body must stay within 1.5 radii of the centre. */
    void draw (juce::Graphics& g, juce::Point<float> centre, float radius, const Body& body);

private:
    SurfaceCache cache;
};
