// A cached pot face shows what its face draws and draws again only for a new value or geometry;
// a faceplate's lookup of a missing parameter fails loudly.

#include "harness/Harness.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/TreeParam.h"

#include <gtest/gtest.h>

namespace
{

// Two pots share one counting face, one drawing it directly and one through the cache. Each later
// snapshot changes a single thing, so each rise of the counter has one cause.
TEST (CachedPotFace, ShowsItsFaceAndDrawsItAgainOnlyForANewValueOrGeometry)
{
    kol::test::PanelTree tree ({ "comp.la2a." });
    int draws = 0;
    const PotFace knob = [&draws] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        ++draws;
        n73::cylKnob (g, c, r, angle, juce::Colour (0xff0c0c0eu), true);
    };
    NevePot direct (tree.param ("comp.la2a.gainDb"), -20.0f, 40.0f, juce::Colours::black);
    NevePot cached (tree.param ("comp.la2a.gainDb"), -20.0f, 40.0f, juce::Colours::black);
    direct.face = knob;
    cached.face = cachedPotFace (knob, 1.6f);
    direct.setBounds (0, 0, 120, 120);
    cached.setBounds (0, 0, 120, 120);

    const auto reference = kol::test::snapshot (direct);
    // The direct pot has already run the shared lambda, so the count restarts before the cached
    // pot is drawn.
    draws = 0;
    const auto first = kol::test::snapshot (cached);
    EXPECT_EQ (draws, 1);
    int off = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            off += kol::test::near (reference.getPixelAt (x, y), first.getPixelAt (x, y), 2) ? 0 : 1;
    EXPECT_EQ (off, 0) << "the blitted image is the face";

    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 1) << "an unchanged value is blitted";
    // Both pots follow this parameter, but just the cached one is drawn afterwards, so the count
    // rises by one.
    tree.setPlain ("comp.la2a.gainDb", 10.0f);
    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 2) << "a new pointer angle";
    cached.radius = 30.0f;
    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 3) << "a new radius";
    // Reusing the image made for scale 1 would only enlarge it, so a new scale needs a new
    // drawing.
    kol::test::snapshot (cached, 2.0f);
    EXPECT_EQ (draws, 4) << "a new pixel scale";
}

// Compares addresses, so the lookup must return the tree's own parameter object. The failing ID
// keeps a valid prefix and is wrong in its last part.
TEST (TreeParam, AMissingParameterFailsLoudly)
{
    kol::test::PanelTree tree ({ "comp.la2a." });
    EXPECT_EQ (&treeParam (tree.state(), "comp.la2a.gainDb"), &tree.param ("comp.la2a.gainDb"));
    EXPECT_THROW (treeParam (tree.state(), "comp.la2a.noSuchKnob"), std::invalid_argument);
}

} // namespace
