// Faces drawn through an image cache: the same picture as the face drawn directly, rendered again
// only when what the face shows changes.

#include "panels/kit/CachedFace.h"
#include "harness/Harness.h"
#include "panels/kit/KnobPainters.h"

#include <gtest/gtest.h>

namespace
{

/** The largest difference of any channel between two images of one size. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    // Both images must have the same size, since the loops run over a and read b at the same
    // place. The channel differences are plain ints, so a negative one survives until std::abs.
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                     p.getAlpha() - q.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}

} // namespace

// Paints one face directly and through the cache, first comparing the pictures and then counting
// how often the cache calls the face.
TEST (CachedFace, PotFaceLooksAsDrawnDirectlyAndRendersOnlyWhenItMoves)
{
    juce::Component control;
    control.setBounds (0, 0, 90, 80);
    // Counts every call of the face, whether it comes from the test itself or from the cache.
    int renders = 0;
    const PotFace direct = [&renders] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        ++renders;
        n73::fairchildKnob (g, c, r, angle);
    };
    const auto cached = cachedPotFace (control, direct);
    const juce::Point<float> c { 45.0f, 40.0f };

    // Scale 2 catches a cache that renders at one pixel per unit and stretches the result, which
    // would blur the edges by more than 2 per channel.
    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto expected = kol::test::paintToImage (
            90, 80, [&] (juce::Graphics& g) { direct (g, c, 30.0f, 1.0f); }, scale);
        const auto drawn = kol::test::paintToImage (
            90, 80, [&] (juce::Graphics& g) { cached (g, c, 30.0f, 1.0f); }, scale);
        EXPECT_LE (largestDifference (expected, drawn), 2) << "scale " << scale;
    }

    // The loop above counted direct and cached calls alike, so counting starts afresh here. The
    // cache was last used at scale 2, so the first paint at scale 1 has to render once and the
    // second must add nothing.
    renders = 0;
    auto image = kol::test::paintToImage (90, 80, [&] (juce::Graphics& g) { cached (g, c, 30.0f, 1.0f); });
    image = kol::test::paintToImage (90, 80, [&] (juce::Graphics& g) { cached (g, c, 30.0f, 1.0f); });
    EXPECT_EQ (renders, 1) << "the second paint is a blit";
    // Only the angle differs from the paint before, 2 instead of 1, and that alone must cost one
    // render.
    const auto turned = kol::test::paintToImage (90, 80, [&] (juce::Graphics& g) { cached (g, c, 30.0f, 2.0f); });
    EXPECT_EQ (renders, 2);
    // The count shows that the face was called; this shows that the new picture also reached the
    // image.
    EXPECT_FALSE (kol::test::identical (image, turned));
    // Centre, radius and angle stay as they were, so the third render can only come from the
    // changed size.
    control.setSize (100, 80);
    kol::test::paintToImage (100, 80, [&] (juce::Graphics& g) { cached (g, c, 30.0f, 2.0f); });
    EXPECT_EQ (renders, 3) << "a new size renders anew";
}

TEST (CachedFace, SwitchFaceRendersAgainForANewSelectionOrHover)
{
    juce::Component control;
    control.setBounds (0, 0, 80, 80);
    int renders = 0;
    // The face ignores its labels and the hover, but the cache cannot know that and has to render
    // again when the hover changes.
    const auto cached = cachedSwitchFace (control,
        [&renders] (juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray&, int selected, int)
        {
            ++renders;
            n73::cylKnob (g, c, r, float (selected), juce::Colour (0xff0c0c0eu), true);
        });
    const juce::StringArray labels { "1", "2", "3" };
    // The image is dropped, as this test looks only at the number of renders. The labels are the
    // same on each call, so selection and hover are all that varies.
    const auto paint = [&] (int selected, int hover)
    {
        kol::test::paintToImage (80, 80,
            [&] (juce::Graphics& g) {
                cached (g, { 40.0f, 40.0f }, 25.0f, labels, selected, hover);
            });
    };

    paint (0, -1);
    paint (0, -1);
    EXPECT_EQ (renders, 1);
    // The new selection brings the count to 2 and the new hover to 3; the repeated last call adds
    // nothing.
    paint (1, -1);
    paint (1, 2);
    paint (1, 2);
    EXPECT_EQ (renders, 3);
}
