#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** A costly surface that does not move (wood, grain, speckle, a plate's engraving), rendered
    once per area and pixel scale into an image and blitted from there on every later paint. The
    painter is called with the area in the caller's own coordinates, so surfaces whose pattern
    follows the absolute position (n73::wood) look the same cached as drawn directly. */
class SurfaceCache
{
public:
    /** Paints the surface into a context, given the area it fills. */
    using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float>)>;

    /** Draws the surface filling area: from the image when it was made for this area at the
        context's pixel scale, else after rendering it anew with the painter. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter);

    /** As draw, but a new image is rendered as `stripes` horizontal bands at once, each on its own
        thread into its own image (for surfaces as large as a window). The painter then runs on
        several threads at once: it may fill, stroke and draw images, but not draw text (the
        framework's glyph cache is not safe to share). The pixels match draw's to within a level
        of rounding. */
    void drawInStripes (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter, int stripes);

    /** Forgets the image, so the next draw renders anew (for a surface whose content changed). */
    void invalidate();

    /** The surface covers every pixel of its area, which lies on whole pixels (a faceplate's
        background): kept without an alpha channel, so the blit copies rather than blends. Set
        before the first draw. */
    bool opaque = false;

    /** True when the last draw rendered the surface rather than reusing the image. */
    bool lastDrawRendered() const { return rendered; }

private:
    void render (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter, int stripes);

    juce::Image image;
    juce::Rectangle<float> imageArea;
    float imageScale = 0.0f;
    bool rendered = false;
};
