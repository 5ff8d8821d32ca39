// The seeded faceplate texture: the generator is read colour, y, x for each dot, so a plate keeps
// its texture on every paint, and the dots stay inside their area.

#include "harness/Harness.h"
#include "panels/kit/PlateTexture.h"

#include <gtest/gtest.h>

namespace
{

TEST (Speckle, EachDotTakesItsColourThenYThenXFromTheSeed)
{
    const juce::Rectangle<float> area { 20.0f, 10.0f, 50.0f, 40.0f };
    for (const int seed : { 436, 1601, 4060 })
    {
        // The test replays the generator in the order colour, y, x; each call takes one step of
        // it, so swapping any two would predict another speck.
        juce::Random random (seed);
        const bool white = random.nextBool();
        const auto y = area.getY() + random.nextFloat() * area.getHeight();
        const auto x = area.getX() + random.nextFloat() * area.getWidth();

        const auto image = kol::test::paintToImage (80, 60,
            [&] (juce::Graphics& g) {
                // One speck, opaque and 3 px square, so x + 1.5, y + 1.5 is its middle and shows
                // the plain colour with no antialiasing.
                n73::speckle (g, area, seed, 1, 1.0f, { 3.0f, 3.0f });
            });
        const auto expected = white ? juce::Colours::white : juce::Colours::black;
        EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { x + 1.5f, y + 1.5f }), expected, 0)) << seed;
        // The extra pixel on each side leaves room for edges that fall between whole pixels.
        EXPECT_TRUE (kol::test::paintedArea (image).expanded (1).contains (
            juce::Rectangle<float> (x, y, 3.0f, 3.0f).getSmallestIntegerContainer()));
    }
}

TEST (Speckle, SameArgumentsGiveTheSamePixelsAndStayInTheArea)
{
    const juce::Rectangle<float> area { 10.0f, 5.0f, 100.0f, 60.0f };
    const auto paint = [&] (int seed)
    {
        return kol::test::paintToImage (
            130, 80, [&] (juce::Graphics& g) { n73::speckle (g, area, seed, 400, 0.5f); }, 2.0f);
    };
    EXPECT_TRUE (kol::test::identical (paint (160), paint (160)));
    EXPECT_FALSE (kol::test::identical (paint (160), paint (161)));
    // The picture is painted at scale 2, so its painted area is halved to compare it with the
    // area, which is widened by one pixel for antialiased edges.
    EXPECT_TRUE (area.expanded (1.0f).toNearestInt().contains (kol::test::paintedArea (paint (160)) / 2));

    // A count of zero must leave the picture untouched.
    const auto none
        = kol::test::paintToImage (130, 80, [&] (juce::Graphics& g) { n73::speckle (g, area, 160, 0, 1.0f); });
    EXPECT_TRUE (kol::test::paintedArea (none).isEmpty());
}

} // namespace
