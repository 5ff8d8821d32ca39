// A surface cache for a surface that covers its whole area: kept without alpha, it blits the
// same pixels as the blended image, at every scale; a paint clipped to part of the area blits
// there what the whole image blitted through the clip would.

#include "harness/Harness.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/SurfaceCache.h"

#include <gtest/gtest.h>

namespace
{

TEST (SurfaceCache, AnOpaqueSurfaceBlitsThePixelsOfTheBlendedOne)
{
    const juce::Rectangle<float> area { 0.0f, 0.0f, 240.0f, 90.0f };
    const SurfaceCache::Painter wood = [] (juce::Graphics& g, juce::Rectangle<float> a) { n73::wood (g, a, 7, 4.0f); };
    for (const auto scale : { 1.0f, 2.0f })
    {
        SurfaceCache blended, opaque;
        opaque.opaque = true;
        const auto draw = [&] (SurfaceCache& cache)
        {
            return kol::test::paintToImage (
                240, 90, [&] (juce::Graphics& g) { cache.draw (g, area, wood); }, scale);
        };
        const auto expected = draw (blended);
        EXPECT_TRUE (kol::test::identical (draw (opaque), expected)) << scale;
        EXPECT_TRUE (kol::test::identical (draw (opaque), expected)) << "from the image, " << scale;
        EXPECT_FALSE (opaque.lastDrawRendered());
    }
}

TEST (SurfaceCache, APaintClippedToPartOfTheAreaBlitsThePixelsOfTheWholeImageThere)
{
    const juce::Rectangle<float> area { 3.0f, 2.0f, 230.0f, 84.0f };
    const SurfaceCache::Painter wood = [] (juce::Graphics& g, juce::Rectangle<float> a) { n73::wood (g, a, 7, 4.0f); };
    // Inside, on each edge, reaching past the area and the image, and outside the area.
    const juce::Rectangle<int> clips[]
        = { { 40, 20, 70, 30 }, { 0, 0, 50, 40 }, { 200, 60, 60, 40 }, { 3, 2, 1, 84 }, { 234, 0, 6, 90 } };
    const auto paintAt
        = [] (float scale, const juce::Rectangle<int>& clip, const std::function<void (juce::Graphics&)>& p)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (240.0f * scale), juce::roundToInt (90.0f * scale), true,
            juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (clip);
        p (g);
        return image;
    };
    for (const auto opaque : { false, true })
        for (const auto scale : { 1.0f, 2.0f, 1.25f })
        {
            SurfaceCache cache;
            cache.opaque = opaque;
            // The surface's image at the device scale, blitted whole through the clip.
            const auto box = area.getSmallestIntegerContainer();
            juce::Image surface (opaque ? juce::Image::RGB : juce::Image::ARGB,
                int (std::ceil (float (box.getWidth()) * scale)), int (std::ceil (float (box.getHeight()) * scale)),
                true, juce::SoftwareImageType());
            {
                juce::Graphics sg (surface);
                sg.addTransform (
                    juce::AffineTransform::translation (float (-box.getX()), float (-box.getY())).scaled (scale));
                wood (sg, area);
            }
            for (const auto& clip : clips)
            {
                const auto part = paintAt (scale, clip, [&] (juce::Graphics& g) { cache.draw (g, area, wood); });
                const auto whole = paintAt (scale, clip,
                    [&] (juce::Graphics& g)
                    {
                        g.drawImageTransformed (surface,
                            juce::AffineTransform::scale (1.0f / scale)
                                .translated (float (box.getX()), float (box.getY())));
                    });
                EXPECT_TRUE (kol::test::identical (part, whole))
                    << clip.toString() << " at " << scale << (opaque ? ", opaque" : "") << ": "
                    << kol::test::differingArea (part, whole).toString();
            }
            EXPECT_FALSE (cache.lastDrawRendered());
        }
}

} // namespace
