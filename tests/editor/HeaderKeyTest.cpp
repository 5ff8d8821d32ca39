// HeaderKey's face: the status LED lit and dark, the dark key cap up and down, the power symbol
// in amber while lit; and the light cap the strip's nodes use.

#include "editor/HeaderKey.h"
#include "editor/RackPalette.h"
#include "editor/TasterPad.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

// Calls paintButton directly, so no window or mouse is needed; the image takes the key's own size,
// which is why setSize has to come before the first call.
juce::Image face (HeaderKey& key, bool down = false)
{
    return kol::test::paintToImage (
        key.getWidth(), key.getHeight(), [&] (juce::Graphics& g) { key.paintButton (g, false, down); });
}

int countNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
{
    return kol::test::countPixels (
        image, [colour] (juce::Colour c) { return kol::test::near (c, colour, 10); }, area);
}

TEST (HeaderKey, LedFollowsTheLitTestAndThePadSitsBelowIt)
{
    // The key's lit test captures this flag by reference, so changing it alters the next painting
    // without a call to the key. It is declared first so that it outlives the key.
    bool on = true;
    HeaderKey key (
        "A", [&on] { return on; }, false, true);
    key.setSize (36, 26);

    auto image = face (key);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 18.0f, 4.0f }), kol::ui::accent, 3));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 6.0f, 20.0f }), juce::Colour (0xff565760u), 3));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 18.0f, 7.8f }), juce::Colour (0xff0c0c0eu), 3))
        << "the recess under the LED";

    on = false;
    image = face (key);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 18.0f, 4.0f }), juce::Colour (0xff443a22u), 3));

    image = face (key, true);
    // The flag is still false here, so the darker cap, 0xff35363a instead of 0xff565760, comes
    // from the down argument alone.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 6.0f, 20.0f }), juce::Colour (0xff35363au), 3));
}

TEST (HeaderKey, KeyWithoutLedUsesItsWholeHeightAndFollowsItsToggleWithoutATest)
{
    // With an empty function there is no test to ask, and lit() has to fall back on the button's
    // toggle state.
    HeaderKey key ("PATH", {}, false, false);
    key.setSize (78, 42);
    EXPECT_FALSE (key.lit());
    key.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (key.lit());
    const auto image = face (key);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 8.0f, 6.0f }), juce::Colour (0xff565760u), 3));
}

TEST (HeaderKey, PowerSymbolIsAmberWhileLit)
{
    bool on = true;
    HeaderKey key (
        "POWER", [&on] { return on; }, true, true);
    key.setSize (40, 26);
    // The area starts at row 8, below the LED, because the lit LED has the same accent colour and
    // would otherwise be counted as part of the symbol.
    const juce::Rectangle<int> pad { 0, 8, 40, 18 };

    auto image = face (key);
    EXPECT_GT (countNear (image, kol::ui::accent, pad), 4);
    on = false;
    image = face (key);
    EXPECT_EQ (countNear (image, kol::ui::accent, pad), 0);
    EXPECT_GT (countNear (image, juce::Colour (0xffe6e6eau), pad), 4);
}

TEST (TasterPad, LightCapOfTheStripNodes)
{
    const auto image = kol::test::paintToImage (60, 40,
        [] (juce::Graphics& g) {
            kol::ui::drawTasterPad (g, { 5.0f, 5.0f, 50.0f, 30.0f }, false, true);
        });
    // Near the top of the cap the gradient starts at 0xffe4e6e9 (under a faint line pattern).
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 30.0f, 8.0f }), juce::Colour (0xffe4e6e9u), 16));
    // The cap's rectangle starts at y = 5, so this point lies just above it: the dark recess is
    // drawn outside the rectangle that was passed in.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 30.0f, 4.3f }), juce::Colour (0xff0c0c0eu), 3));
    const auto lower = kol::test::pixelAt (image, { 30.0f, 30.0f });
    EXPECT_LT (lower.getBrightness(), kol::test::pixelAt (image, { 30.0f, 8.0f }).getBrightness());
}

} // namespace
