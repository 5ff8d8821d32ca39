/*
 * Renders a painter's output into an image at physical pixel size and blits that image until the
 * area, the pixel scale or an invalidate call makes it stale. Both drawing methods go through
 * render, which paints either directly into the image or into separate bands on several threads
 * that are then copied together. The blit undoes the scale and puts the image back at the area's
 * whole-pixel box.
 */
#include "panels/kit/SurfaceCache.h"

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

void SurfaceCache::draw (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter)
{
    render (g, area, painter, 1);
}

void SurfaceCache::drawInStripes (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter, int stripes)
{
    render (g, area, painter, stripes);
}

void SurfaceCache::render (juce::Graphics& g, juce::Rectangle<float> area, const Painter& painter, int stripes)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto box = area.getSmallestIntegerContainer();
    // Position counts as well as size: the painter sees absolute coordinates, so a moved area may
    // look different.
    rendered = image.isNull() || area != imageArea || scale != imageScale;
    if (rendered)
    {
        // Cleared before the size check, so an empty area leaves no old image behind and the next
        // draw tries again.
        image = {};
        imageArea = area;
        imageScale = scale;
        const auto w = int (std::ceil (float (box.getWidth()) * scale));
        const auto h = int (std::ceil (float (box.getHeight()) * scale));
        if (w <= 0 || h <= 0)
            return;
        const auto format = opaque ? juce::Image::RGB : juce::Image::ARGB;
        // Moves the box's corner to the origin first, then scales: with the box at (10, 20) and
        // scale 2, the point (12, 20) lands on pixel (4, 0).
        const auto toImage
            = juce::AffineTransform::translation (float (-box.getX()), float (-box.getY())).scaled (scale);
        image = juce::Image (format, w, h, true, juce::SoftwareImageType());

        // No more bands than rows, so each band has at least one row.
        const int bands = std::clamp (stripes, 1, h);
        if (bands == 1)
        {
            juce::Graphics ig (image);
            ig.addTransform (toImage);
            painter (ig, area);
        }
        else
        {
            std::vector<juce::Image> parts (static_cast<size_t> (bands));
            const auto renderBand = [&] (int i)
            {
                // Neighbouring bands share this bound, so rows neither overlap nor go missing: 10
                // rows in 3 bands split into 0–3, 3–6 and 6–10.
                const int top = h * i / bands, bottom = h * (i + 1) / bands;
                parts[size_t (i)] = juce::Image (format, w, bottom - top, true, juce::SoftwareImageType());
                juce::Graphics ig (parts[size_t (i)]);
                // The shift comes after the scaling, so it is in image pixels.
                ig.addTransform (toImage.translated (0.0f, float (-top)));
                painter (ig, area);
            };
            std::vector<std::thread> workers;
            for (int i = 1; i < bands; ++i)
                workers.emplace_back (renderBand, i);
            // The calling thread paints the first band itself; the joins below must finish before
            // the parts are read, and before the locals the workers hold by reference go away.
            renderBand (0);
            for (auto& worker : workers)
                worker.join();

            const juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
            for (int i = 0; i < bands; ++i)
            {
                const juce::Image::BitmapData in (parts[size_t (i)], juce::Image::BitmapData::readOnly);
                const int top = h * i / bands;
                for (int y = 0; y < in.height; ++y)
                    std::memcpy (out.getLinePointer (top + y), in.getLinePointer (y), size_t (w * out.pixelStride));
            }
        }
    }
    if (image.isValid())
    {
        // Only the part of the image within the clip (and two pixels more, for a resampled blit's
        // neighbours) is handed on: a blit of the whole image would clip every row of it.
        const auto visible = ((g.getClipBounds() - box.getPosition()).toFloat() * scale)
                                 .getSmallestIntegerContainer()
                                 .expanded (2)
                                 .getIntersection (image.getBounds());
        if (visible.isEmpty())
            return;
        g.setOpacity (1.0f);
        g.drawImageTransformed (image.getClippedImage (visible),
            juce::AffineTransform::translation (visible.getPosition().toFloat())
                .scaled (1.0f / scale)
                .translated (float (box.getX()), float (box.getY())));
    }
}

void SurfaceCache::invalidate()
{
    // A null image is enough to force a new render, so the stored area and scale can stay.
    image = {};
}
