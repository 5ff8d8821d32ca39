// The still parts of a knob drawn once per centre, radius and scale: the same picture as drawn
// directly, with the pointer live over them.

#include "panels/console/KnobBodyCache.h"
#include "harness/Harness.h"
#include "panels/console/AnalogLimiterBase.h"

#include <gtest/gtest.h>

namespace
{

TEST (KnobBodyCache, DrawsTheBodyOncePerSizeAndLooksAsDrawnDirectly)
{
    // One cache serves all the drawings below, so the render count shows when it has to draw the
    // body again.
    KnobBodyCache cache;
    int renders = 0;
    const juce::Colour face { 0xffc82824u };
    // The cache calls this when it needs a new picture. The direct route draws through
    // drawKnurledKnob and so does not raise the count.
    const KnobBodyCache::Body body = [&] (juce::Graphics& g, juce::Point<float> c, float r)
    {
        ++renders;
        AnalogLimiterBase::drawKnurledBody (g, c, r, face);
    };
    // Draws the same knob in two ways: cached body with a live pointer on top, or everything
    // directly.
    const auto knob = [&] (juce::Point<float> c, float r, float angle, float scale, bool cached)
    {
        return kol::test::paintToImage (
            120, 120,
            [&] (juce::Graphics& g)
            {
                // The same opaque ground under both, so that soft edges blend to comparable
                // colours.
                g.fillAll (juce::Colour (0xff121214u));
                if (cached)
                {
                    cache.draw (g, c, r, body);
                    AnalogLimiterBase::drawKnurledPointer (g, c, r, angle, juce::Colours::white);
                }
                else
                    AnalogLimiterBase::drawKnurledKnob (g, c, r, angle, face, juce::Colours::white);
            },
            scale);
    };

    // A centre between pixels tests that the cached picture is not shifted to a whole pixel.
    const juce::Point<float> c { 60.3f, 59.6f };
    for (const auto angle : { 3.9f, 5.0f, 7.5f })
    {
        const auto cached = knob (c, 30.0f, angle, 1.0f, true);
        const auto direct = knob (c, 30.0f, angle, 1.0f, false);
        int far = 0;
        // Compares all pixels with a tolerance of 3, which leaves room for rounding in the extra
        // blending step.
        for (int y = 0; y < cached.getHeight(); ++y)
            for (int x = 0; x < cached.getWidth(); ++x)
                far += kol::test::near (cached.getPixelAt (x, y), direct.getPixelAt (x, y), 3) ? 0 : 1;
        EXPECT_EQ (far, 0) << angle;
    }
    EXPECT_EQ (renders, 1) << "the pointer turned, the body stayed";

    // Each call changes one thing against the call before: radius, scale, then centre. That adds
    // three renders to the first one.
    knob (c, 31.0f, 3.9f, 1.0f, true);
    knob (c, 31.0f, 3.9f, 2.0f, true);
    knob (c + juce::Point<float> (1.0f, 0.0f), 31.0f, 3.9f, 2.0f, true);
    EXPECT_EQ (renders, 4) << "a new radius, scale or centre renders anew";
}

} // namespace
