/*
 * Wraps a pot or switch face so that it paints from an image. The returned function compares its
 * arguments with those of the last paint and invalidates the image when they differ; FaceImage
 * then checks bounds and pixel scale itself, renders if needed and blits the cropped result. The
 * state sits behind a shared pointer, so copies of one returned function share one image.
 */
#include "panels/kit/CachedFace.h"

#include <cmath>
#include <memory>

namespace
{
/** The smallest rectangle holding every pixel of the image that is not fully transparent. */
juce::Rectangle<int> paintedPixels (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // The edges start the wrong way round, so the first painted pixel replaces all four; if there
    // is none, right stays at -1.
    int left = image.getWidth(), right = -1, top = image.getHeight(), bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    // The far edges are exclusive, hence the + 1: a lone pixel at (3, 4) gives a 1 x 1 rectangle.
    return right < 0 ? juce::Rectangle<int>()
                     : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** The face as last rendered, kept only where it painted: a face fills little of its square
    bounds, and a blit costs per pixel whether the pixel is transparent or not. */
class FaceImage
{
public:
    void invalidate()
    {
        image = {};
        valid = false;
    }

    template <typename Painter> void draw (juce::Graphics& g, juce::Rectangle<int> bounds, const Painter& painter)
    {
        const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (!valid || bounds != area || pixelScale != scale)
            render (bounds, pixelScale, painter);
        if (image.isNull())
            return;
        g.setOpacity (1.0f);
        // Puts the crop's offset back in device pixels, then scales to logical units: with scale 2
        // and origin (10, 6) the image's corner lands (5, 3) from the corner of the bounds.
        g.drawImageTransformed (image,
            juce::AffineTransform::translation (juce::Point<float> (origin.toFloat()))
                .scaled (1.0f / scale)
                .translated (bounds.getPosition().toFloat()));
    }

private:
    template <typename Painter> void render (juce::Rectangle<int> bounds, float pixelScale, const Painter& painter)
    {
        // Set before the early returns, so that an empty area or a face that painted nothing
        // counts as rendered and is not tried again on every paint; draw then stops at the null
        // image.
        valid = true;
        area = bounds;
        scale = pixelScale;
        image = {};
        // Rounded up to keep a partial last pixel: 25 units at scale 1.5 make 37.5 and get 38
        // pixels.
        const auto w = int (std::ceil (float (bounds.getWidth()) * scale));
        const auto h = int (std::ceil (float (bounds.getHeight()) * scale));
        if (w <= 0 || h <= 0)
            return;
        juce::Image full (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        {
            juce::Graphics ig (full);
            ig.addTransform (juce::AffineTransform::scale (scale));
            painter (ig);
        }
        const auto painted = paintedPixels (full);
        if (painted.isEmpty())
            return;
        origin = painted.getPosition();
        // The clipped image refers to the pixels of the full one, so cropping shortens the blit
        // but does not shrink the memory held.
        image = full.getClippedImage (painted);
    }

    juce::Image image;
    juce::Point<int> origin;
    juce::Rectangle<int> area;
    float scale = 0.0f;
    bool valid = false;
};

struct PotState
{
    FaceImage cache;
    juce::Point<float> centre;
    float radius = -1.0f;
    float angle = 0.0f;
};

struct SwitchState
{
    FaceImage cache;
    juce::Point<float> centre;
    float radius = -1.0f;
    juce::StringArray labels;
    int selected = -1;
    int hover = -1;
};
} // namespace

PotFace cachedPotFace (juce::Component& control, PotFace face)
{
    auto state = std::make_shared<PotState>();
    return [&control, face = std::move (face), state] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        if (c != state->centre || r != state->radius || angle != state->angle)
        {
            state->cache.invalidate();
            state->centre = c;
            state->radius = r;
            state->angle = angle;
        }
        state->cache.draw (g, control.getLocalBounds(), [&] (juce::Graphics& ig) { face (ig, c, r, angle); });
    };
}

SwitchFace cachedSwitchFace (juce::Component& control, SwitchFace face)
{
    auto state = std::make_shared<SwitchState>();
    return [&control, face = std::move (face), state] (juce::Graphics& g, juce::Point<float> c, float r,
               const juce::StringArray& labels, int selected, int hover)
    {
        // The labels are compared last, so the strings are looked at only when all the numbers
        // match.
        if (c != state->centre || r != state->radius || selected != state->selected || hover != state->hover
            || labels != state->labels)
        {
            state->cache.invalidate();
            state->centre = c;
            state->radius = r;
            state->labels = labels;
            state->selected = selected;
            state->hover = hover;
        }
        state->cache.draw (
            g, control.getLocalBounds(), [&] (juce::Graphics& ig) { face (ig, c, r, labels, selected, hover); });
    };
}
