// A surface cache for a surface that covers its whole area: kept without alpha, it blits the
// same pixels as the blended image, at every scale.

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

} // namespace
