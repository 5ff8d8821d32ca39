// The keys, the toggle and the locked zone: lit looks from the toggle state, inverted binding to
// bypass parameters, the lamp's size, the lever's side, and a zone that swallows clicks.

#include "harness/Harness.h"
#include "panels/kit/La2aToggle.h"
#include "panels/kit/NeveEqButton.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/PlatePainters.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// The two parameters have opposite senses: bypass at 1 takes the section out, compIn at 1 puts it
// in. They drive the inverted and the plain key.
constexpr auto bypassId = "comp.neve2254.bypass";
constexpr auto compInId = "comp.neve2254.compIn";

// The colour under a black veil: at 0.3 a channel of 230 drops to 161.
juce::Colour shaded (juce::uint32 argb, float blackAlpha)
{
    return juce::Colour (argb).overlaidWith (juce::Colours::black.withAlpha (blackAlpha));
}

/** The white veil of a key under the pointer (after a click the pointer is still over it). */
juce::Colour veiled (juce::Colour c)
{
    return c.overlaidWith (juce::Colours::white.withAlpha (0.1f));
}

// Gives each test a fresh parameter tree, a gesture counter on its processor and two probe points
// for a 40 × 16 key.
class KeysTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.neve2254." } };
    // Built from the tree's processor, so it has to stay declared after the tree.
    kol::test::GestureCounter gestures { tree.processor() };

    // A 40 × 16 grey key: e = 1, R = (1, 1, 38, 14), face (2.5, 2.5, 35, 11), lamp (33, 3, 4, 4).
    static constexpr juce::Point<float> faceProbe { 6.0f, 12.0f };
    // The centre of the 4 × 4 lamp at (33, 3). faceProbe lies at the lower left of the face, clear
    // of the lamp.
    static constexpr juce::Point<float> lampProbe { 35.0f, 5.0f };
};

TEST_F (KeysTest, InvertedKeyOnABypassParameterIsLitWhileTheSectionIsIn)
{
    NeveEqButton key ("IN", true);
    key.setBounds (0, 0, 40, 16);
    juce::ButtonParameterAttachment attachment (tree.param (bypassId), key);
    // The counter restarts after the attachment has set up the key, so the counts below belong to
    // the click alone.
    gestures.reset();

    kol::test::renderPng (key, "kit-neveeqbutton-lit");
    auto image = kol::test::snapshot (key);
    EXPECT_TRUE (key.isLit());
    // Nothing has touched the key yet, so the lit face is darkened but carries no white veil.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, faceProbe), shaded (0xffe6e4d8u, 0.3f), 2));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, lampProbe), juce::Colour (0xff50c850u), 2));

    Mouse mouse (key);
    mouse.click ({ 20.0f, 8.0f });
    // The click turns bypass on, which on an inverted key means unlit.
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f);
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
    image = kol::test::snapshot (key);
    kol::test::renderPng (key, "kit-neveeqbutton-unlit");
    EXPECT_FALSE (key.isLit());
    // The pointer still rests on the key, so the face is veiled; the lamp is expected in its plain
    // unlit colour, without the veil.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, faceProbe), veiled (juce::Colour (0xffb0b0a8u)), 2));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, lampProbe), juce::Colour (0xff284628u), 2));

    // The value changes from the host's side this time, with no click, and the key has to follow.
    tree.setPlain (bypassId, 0.0f);
    EXPECT_TRUE (key.isLit()) << "the host's value shows at once";
    EXPECT_EQ (key.getTooltip(), "IN");
}

TEST_F (KeysTest, UnlitKeyDarkensOnlyWhileHeldAndALitKeyStaysDarkened)
{
    NeveEqButton key ("COMP", false);
    key.setBounds (0, 0, 40, 16);
    juce::ButtonParameterAttachment attachment (tree.param (compInId), key);
    tree.setPlain (compInId, 0.0f);

    Mouse mouse (key);
    mouse.press ({ 20.0f, 8.0f });
    // The order of the layers matters: darkening 176 to 123 and then veiling gives about 136,
    // while veiling first would give about 129, outside the tolerance of 2.
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (key), faceProbe), veiled (shaded (0xffb0b0a8u, 0.3f)), 2));
    mouse.release();
    EXPECT_FLOAT_EQ (tree.plain (compInId), 1.0f);
    // The click has switched the key on, so the cream face stays darkened although nothing holds
    // the key down any more.
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (key), faceProbe), veiled (shaded (0xffe6e4d8u, 0.3f)), 2));
}

TEST_F (KeysTest, LampShrinksWithANarrowKeyAndNeverTurnsNegative)
{
    // Finds the lamp by colour instead of position. The lit lamp's green is 200 against a red of
    // 80, well over the margin of 60, while on the cream face green is below red.
    const auto greenPixels = [] (int width)
    {
        NeveEqButton key ("X", false);
        key.setBounds (0, 0, width, 16);
        key.setToggleState (true, juce::dontSendNotification);
        return kol::test::countPixels (kol::test::snapshot (key),
            [] (juce::Colour c) { return c.getAlpha() > 0 && c.getGreen() > c.getRed() + 60; });
    };
    // The lamp covers 4 × 4 = 16 pixels; the slack of 6 allows for its edges.
    EXPECT_NEAR (greenPixels (40), 16, 6) << "a 4 px lamp";
    EXPECT_GT (greenPixels (9), 0) << "7 px wide: a 3 px lamp";
    EXPECT_EQ (greenPixels (6), 0) << "4 px wide: no lamp at all";
    // With a pixel taken off each side this key has no width left, and still it must paint no
    // lamp.
    EXPECT_EQ (greenPixels (2), 0);
}

TEST_F (KeysTest, WhiteKeyWithAGlyphShowsTheGlyphInPlaceOfItsLabel)
{
    const auto whiteKey = [] (const juce::String& label, int glyph)
    {
        // Held by pointer because a JUCE component can be neither copied nor moved out of the
        // lambda.
        auto key = std::make_unique<NeveEqButton> (label, false);
        key->setBounds (0, 0, 36, 24);
        key->whiteKeyStyle = true;
        key->glyph = glyph;
        return key;
    };
    auto hf = whiteKey ("HF", int (n73::Glyph::highShelf));
    auto lf = whiteKey ("LF", int (n73::Glyph::highShelf));
    // Two keys with different labels but the same glyph must match byte for byte, which they could
    // not if a label were painted.
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*hf), kol::test::snapshot (*lf)));
    EXPECT_EQ (hf->getTooltip(), "HF");
    // A glyph of -1 brings the label back. The comparison that follows makes sure the glyph key
    // does not just look like the labelled one.
    auto plain = whiteKey ("HF", -1);
    EXPECT_FALSE (kol::test::identical (kol::test::snapshot (*hf), kol::test::snapshot (*plain)));
    kol::test::renderPng (*hf, "kit-whitekey-glyph");
    kol::test::renderPng (*plain, "kit-whitekey-label");

    hf->setToggleState (true, juce::dontSendNotification);
    kol::test::renderPng (*hf, "kit-whitekey-glyph-down");
}

TEST_F (KeysTest, ToggleLeansRightWhenSetAndInvertedTogglesTheOtherWay)
{
    // Returns how far the ball lies from the middle of the image, positive to the right. If the
    // row is painted from x 38 to 45 in an image 60 wide, the centre is 42 and the result 12.
    const auto ballSide = [] (La2aToggle& toggle)
    {
        // The ball is the topmost part: the row just below the top of the drawing shows which side it leans to.
        const auto image = kol::test::snapshot (toggle);
        const auto top = kol::test::paintedArea (image).getY() + 2;
        const auto row = juce::Rectangle<int> (0, top, image.getWidth(), 1);
        // The clipped row starts at x 0, so its coordinates are still those of the whole image.
        return kol::test::paintedArea (image.getClippedImage (row)).getCentreX() - image.getWidth() / 2;
    };
    for (const auto inverted : { false, true })
    {
        La2aToggle toggle ("LIMIT", inverted);
        toggle.setBounds (0, 0, 60, 60);
        juce::ButtonParameterAttachment attachment (tree.param (compInId), toggle);
        tree.setPlain (compInId, 1.0f);
        kol::test::renderPng (toggle, inverted ? "kit-la2atoggle-inverted-on" : "kit-la2atoggle-on");
        // At 1 the plain toggle leans right and the inverted one left; at 0 both change sides.
        EXPECT_EQ (ballSide (toggle) > 0, !inverted);
        tree.setPlain (compInId, 0.0f);
        EXPECT_EQ (ballSide (toggle) > 0, inverted);
        EXPECT_EQ (toggle.getTooltip(), juce::String());
    }

    // The ball centre of n73::toggle: 1.25 r at ±28° from 12 o'clock.
    const auto image = kol::test::paintToImage (100, 100,
        [] (juce::Graphics& g) {
            n73::toggle (g, { 50.0f, 60.0f }, 20.0f, true);
        });
    // The cosine of 28° times 1.25 is 1.104, so the centre lies 22.1 above y 60, and the ball's
    // 0.26 r adds 5.2: the top edge is expected near 32.7.
    EXPECT_NEAR (float (kol::test::paintedArea (image).getY()), 60.0f - 1.104f * 20.0f - 0.26f * 20.0f, 1.5f);
}

TEST_F (KeysTest, LockedZoneSwallowsTheClicksOnAControlAndPaintsNothing)
{
    juce::Component plate;
    plate.setBounds (0, 0, 200, 120);
    NevePot pot (tree.param ("comp.neve2254.compMakeupDb"), 0.0f, 20.0f, juce::Colour (0xff2a2c30u));
    pot.setBounds (0, 0, 120, 120);
    plate.addAndMakeVisible (pot);
    const auto without = kol::test::snapshot (plate);

    NeveLockedZone zone ("LIMITER  -  im Slot \"Neve 2254\" waehlen");
    zone.setBounds (0, 0, 120, 120);
    // Added after the pot, the zone lies in front of it and meets the pointer first.
    plate.addAndMakeVisible (zone);
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (plate), without));
    EXPECT_EQ (zone.getTooltip(), "LIMITER  -  im Slot \"Neve 2254\" waehlen");
    gestures.reset();

    // The mouse works on the plate and not on the pot, so each event goes to whichever child is in
    // front at that point.
    Mouse mouse (plate);
    mouse.dragArc ({ 60.0f, 60.0f }, 30.0f, 200.0f, 320.0f);
    mouse.click ({ 60.0f, 60.0f });
    mouse.wheelUp ({ 60.0f, 60.0f });
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_FLOAT_EQ (tree.plain ("comp.neve2254.compMakeupDb"), 0.0f);

    // With the zone hidden the same wheel step reaches the pot. This shows that the zero counts
    // above came from the zone and not from a badly aimed pointer.
    zone.setVisible (false);
    mouse.wheelUp ({ 60.0f, 60.0f });
    EXPECT_EQ (gestures.of ("comp.neve2254.compMakeupDb"), (GestureCounts { 1, 1, 1 })) << "the pot itself answers";
}

} // namespace
