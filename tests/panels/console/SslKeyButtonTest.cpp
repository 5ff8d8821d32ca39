// SslKeyButton: the lit cap follows the toggle state (inverted for bypass parameters), and the
// label colour follows the lit state.

#include "panels/console/SslKeyButton.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;

namespace
{

// A 40 × 24 key: cap C = (2.5, 2.5, 35, 19), top band 0.42 of it; probe the cap's lower left.
constexpr juce::Point<float> capProbe { 5.0f, 17.0f };
// The band covers 0.42 * 19 = 7.98 px from the cap's top at 2.5 and ends near y = 10.5, so y = 5
// lies in it and y = 17 below it.
constexpr juce::Point<float> bandProbe { 5.0f, 5.0f };

TEST (SslKeyButton, InvertedKeyIsLitWhileItsBypassParameterIsOff)
{
    kol::test::PanelTree tree ({ "eq.ssl9kj." });
    kol::test::GestureCounter gestures (tree.processor());
    SslKeyButton key ("EQ");
    key.inverted = true;
    key.textScale = 0.52f;
    key.setBounds (0, 0, 40, 24);
    // The attachment gives the key the parameter's present state at once and writes clicks back.
    // Being declared last, it lets go of the key and the parameter before they are destroyed.
    juce::ButtonParameterAttachment attachment (tree.param ("eq.ssl9kj.bypass"), key);
    EXPECT_EQ (key.getTooltip(), "EQ");

    // Bypass is off, so the toggle state is false; inverted turns that into a lit key.
    EXPECT_TRUE (key.isLit());
    auto image = kol::test::snapshot (key);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, capProbe), juce::Colour (0xffeee4c4u), 2));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, bandProbe), juce::Colour (0xfffcf4d6u), 2));

    gestures.reset();
    kol::test::Mouse mouse (key);
    mouse.click ({ 20.0f, 12.0f });
    EXPECT_FLOAT_EQ (tree.plain ("eq.ssl9kj.bypass"), 1.0f);
    EXPECT_EQ (gestures.of ("eq.ssl9kj.bypass"), (GestureCounts { 1, 1, 1 }));
    EXPECT_FALSE (key.isLit());
    image = kol::test::snapshot (key);
    // Hovering lays 8 % white over the cap, so the expected colours need it too: a channel of 78
    // becomes about 92.
    const auto veil = juce::Colours::white.withAlpha (0.08f); // the pointer is still over the key
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (image, capProbe), juce::Colour (0xff4e5052u).overlaidWith (veil), 2));
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (image, bandProbe), juce::Colour (0xff606264u).overlaidWith (veil), 2));
}

TEST (SslKeyButton, LabelColourFollowsTheLitStateNotTheToggleState)
{
    // Paints a key in the given state and returns the ink colour of its label, found as the pixel
    // that stands out most from the cap along one row.
    const auto labelInk = [] (bool inverted, bool state)
    {
        SslKeyButton key ("MMMM", inverted);
        key.textScale = 0.52f;
        key.setBounds (0, 0, 60, 24);
        key.setToggleState (state, juce::dontSendNotification);
        // The darkest (lit) or brightest (unlit) pixel across the label's middle row.
        const auto image = kol::test::snapshot (key);
        juce::Colour extreme = image.getPixelAt (30, 13);
        for (int x = 12; x < 48; ++x)
        {
            const auto c = image.getPixelAt (x, 13);
            // A lit cap is light with dark ink and an unlit one the reverse, so the search
            // direction follows isLit().
            if (key.isLit() ? c.getBrightness() < extreme.getBrightness() : c.getBrightness() > extreme.getBrightness())
                extreme = c;
        }
        return extreme;
    };
    for (const auto inverted : { false, true })
    {
        // A key is lit when its state differs from inverted, so the state !inverted expects dark
        // ink and the state equal to inverted expects light ink. The wide tolerance allows for
        // strokes blended with the cap at their edges.
        EXPECT_TRUE (kol::test::colourNear (labelInk (inverted, !inverted), juce::Colour (0xff22201cu), 24))
            << inverted;
        EXPECT_TRUE (kol::test::colourNear (labelInk (inverted, inverted), juce::Colour (0xffc4c4beu), 24)) << inverted;
    }
}

TEST (SslKeyButton, PaintsDeterministicallyWithAndWithoutALabel)
{
    // A scale of 0 is the variant without a label; the unlit picture is rendered only for the
    // labelled one.
    for (const auto scale : { 0.0f, 0.52f })
    {
        SslKeyButton key ("PEAK");
        key.textScale = scale;
        key.setBounds (0, 0, 44, 22);
        key.setToggleState (true, juce::dontSendNotification);
        kol::test::renderPng (key, scale > 0.0f ? "console-sslkey-lit" : "console-sslkey-nolabel");
        // Two snapshots of an unchanged key must match pixel for pixel, here at double scale.
        EXPECT_TRUE (kol::test::identical (kol::test::snapshot (key, 2.0f), kol::test::snapshot (key, 2.0f)));
        key.setToggleState (false, juce::dontSendNotification);
        if (scale > 0.0f)
            kol::test::renderPng (key, "console-sslkey-unlit");
    }
}

} // namespace
