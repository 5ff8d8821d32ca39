#pragma once

#include "panels/kit/SurfaceCache.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <utility>

/** The picture of a control's face (its dots, legends and knob), kept for a face painter: the face
    changes only with the size, the pixel scale and the control's state (a pointer angle, or the
    selected and hovered legends), so it is rendered once per state and blitted on every other
    paint. A face painter holds one (shared, as painters are copied) and draws through it. */
class FacePicture
{
public:
    /** The state the face shows: a pointer angle and 0, or a selected and a hovered index. */
    using State = std::pair<float, float>;

    /** Draws the face over the area (which must hold everything the painter draws): from the
        picture when it shows this state at this area and scale, else after painting it anew. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, State state,
        const std::function<void (juce::Graphics&)>& paint);

    /** The square of half-side reach × radius about the knob centre: the area of a face whose
        legends reach that far. */
    static juce::Rectangle<float> around (juce::Point<float> centre, float radius, float reach);

private:
    SurfaceCache cache;
    State shown;
    bool drawn = false;
};
