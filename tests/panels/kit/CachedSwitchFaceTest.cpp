// A cached switch face shows what its face draws and draws again only for a new position, hover or
// geometry.

#include "panels/kit/CachedSwitchFace.h"
#include "harness/Harness.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NeveBlueSwitch.h"

#include <gtest/gtest.h>

// Two switches on one parameter differ only in their face, one direct and one cached. Their
// pictures are compared first; after that each step changes one thing and checks that it costs
// exactly one draw.
TEST (CachedSwitchFace, ShowsItsFaceAndDrawsItAgainOnlyWhenItChanges)
{
    kol::test::PanelTree tree ({ "comp.fairchild670." });
    constexpr auto id = "comp.fairchild670.timeConstant";
    int draws = 0;
    const SwitchFace knob
        = [&draws] (juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray&, int selected, int)
    {
        ++draws;
        // The position is turned into 0.7 per step, so position 4 passes 2.8 and a stale image
        // would show the wrong knob.
        n73::cylKnob (g, c, r, 0.7f * float (selected), juce::Colour (0xff0c0c0eu), true);
    };
    const juce::StringArray labels { "1", "2", "3", "4", "5", "6" };
    NeveBlueSwitch direct (tree.param (id), labels, juce::Colours::black);
    NeveBlueSwitch cached (tree.param (id), labels, juce::Colours::black);
    direct.face = knob;
    cached.face = cachedSwitchFace (knob, 1.6f);
    direct.setBounds (0, 0, 100, 100);
    cached.setBounds (0, 0, 100, 100);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto reference = kol::test::snapshot (direct, scale);
        const auto drawn = kol::test::snapshot (cached, scale);
        int off = 0;
        // Counts the pixels with a channel more than 2 off, so a failure tells how much of the
        // face is wrong.
        for (int y = 0; y < reference.getHeight(); ++y)
            for (int x = 0; x < reference.getWidth(); ++x)
                off += kol::test::near (reference.getPixelAt (x, y), drawn.getPixelAt (x, y), 2) ? 0 : 1;
        EXPECT_EQ (off, 0) << "the blitted image is the face at scale " << scale;
    }

    // The last cached picture was made at scale 2, so the snapshot at scale 1 has to draw once
    // more before repeats are free.
    draws = 0;
    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 1) << "back at scale 1";
    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 1) << "an unchanged position is blitted";
    tree.setPlain (id, 4.0f);
    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 2) << "a new position";
    {
        kol::test::Mouse mouse (cached);
        mouse.moveTo (cached.legendCentre (1));
        // Without a registered hover the count below would prove nothing, so the test stops here
        // if the pointer missed the legend.
        ASSERT_EQ (cached.getHover(), 1);
        kol::test::snapshot (cached);
        EXPECT_EQ (draws, 3) << "a new hover";
    }
    // Radius and centre change before the one snapshot that follows, so together they cost a
    // single draw.
    cached.radius = 20.0f;
    cached.centreOverride = { 50.0f, 50.0f };
    kol::test::snapshot (cached);
    EXPECT_EQ (draws, 4) << "a new radius";
}
