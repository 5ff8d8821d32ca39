/*
 * Paints a reel's windows by laying a still image under a turning clip. Each draw first rebuilds
 * the paths if the radius changed, then decides whether the image must be rendered whole, repacked
 * along the pack's edge or left alone, and last blits it through the turned windows and draws
 * their edges on top.
 */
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
        // Dropping the image forces a full render below, where the radius is not compared and a
        // slightly different one could still give the same box.
        contents = {};
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto G = n73::tapePackRadius (R, fill);
    // Rounds up to a whole device pixel, so the radius moves in steps of 1 / scale: 20.3 at scale
    // 2 becomes 41 pixels, or 20.5.
    packRadius = G > 0.0f ? std::ceil (G * scale) / scale : 0.0f;

    // What the windows show, over the square they turn in, in device pixels.
    const auto reach = 0.91f * R;
    const auto box
        = juce::Rectangle<float> (c.x - reach, c.y - reach, 2.0f * reach, 2.0f * reach).getSmallestIntegerContainer();
    rendered = !contents.isValid() || c != contentsCentre || box != contentsBox || scale != contentsScale;
    repacked = !rendered && packRadius != contentsPackRadius;
    if (rendered)
    {
        contentsBox = box;
        contentsCentre = c;
        contentsScale = scale;
        const auto w = int (std::ceil (float (box.getWidth()) * scale));
        const auto h = int (std::ceil (float (box.getHeight()) * scale));
        // The ground fills the whole image, so it is kept without alpha: inside the windows the
        // blit copies rows where an image with alpha would blend every pixel.
        contents
            = w > 0 && h > 0 ? juce::Image (juce::Image::RGB, w, h, true, juce::SoftwareImageType()) : juce::Image();
    }
    if ((rendered || repacked) && contents.isValid())
    {
        juce::Graphics cg (contents);
        // Moves the box's corner to the image's origin before scaling, so the painters can use the
        // same coordinates as the target.
        cg.addTransform (juce::AffineTransform::translation (float (-box.getX()), float (-box.getY())).scaled (scale));
        if (rendered)
            n73::tapeReelWindowContents (cg, c, R, packRadius);
        else
            n73::tapeReelWindowRepack (cg, c, R, contentsPackRadius, packRadius, 1.0f / scale);
    }
    contentsPackRadius = packRadius;

    const auto place = juce::AffineTransform::rotation (angle).translated (c);
    if (contents.isValid())
    {
        // Ends the window clip before the edges are drawn, which it would otherwise cut.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (windows, place);
        g.setOpacity (1.0f);
        g.drawImageTransformed (
            contents, juce::AffineTransform::scale (1.0f / scale).translated (float (box.getX()), float (box.getY())));
    }
    n73::tapeReelWindowEdges (g, edges, place);
}
