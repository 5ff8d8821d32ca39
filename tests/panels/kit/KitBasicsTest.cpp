// The kit basics: the angle convention, the shared drag model, tooltip text, text repair, the
// text box, fonts and colours.

#include "harness/Harness.h"
#include "panels/kit/Colours.h"
#include "panels/kit/FixUtf8.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/ParamTip.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <gtest/gtest.h>

namespace
{

constexpr float pi = juce::MathConstants<float>::pi;

// Checks both directions of the convention, from angle to point and from point to angle. Since y
// grows downwards, 12 o'clock at radius 20 is y 50 - 20 = 30.
TEST (KitGeometry, PointsAndAnglesRunClockwiseFromTwelve)
{
    const juce::Point<float> c (100.0f, 50.0f);
    const auto up = apiPointOnCircle (c, 0.0f, 20.0f);
    EXPECT_NEAR (up.x, 100.0f, 1.0e-4f);
    EXPECT_NEAR (up.y, 30.0f, 1.0e-4f);
    const auto right = apiPointOnCircle (c, pi / 2.0f, 20.0f);
    EXPECT_NEAR (right.x, 120.0f, 1.0e-4f);
    EXPECT_NEAR (right.y, 50.0f, 1.0e-4f);

    EXPECT_NEAR (n73::angleAt ({ 100.0f, 30.0f }, c), 0.0f, 1.0e-6f);
    EXPECT_NEAR (n73::angleAt ({ 100.0f, 70.0f }, c), pi, 1.0e-6f);
    EXPECT_NEAR (n73::angleAt ({ 80.0f, 50.0f }, c), 1.5f * pi, 1.0e-6f) << "9 o'clock lies in [0, 2π)";

    // The sweep starts at 225° and covers 270°, so the middle is 225 + 135 = 360°. Passing true
    // swaps the ends, so 0 then gives 495°.
    EXPECT_NEAR (n73::potAngle (0.0f), 225.0f * n73::radPerDeg, 1.0e-6f);
    EXPECT_NEAR (n73::potAngle (1.0f), 495.0f * n73::radPerDeg, 1.0e-5f);
    EXPECT_NEAR (n73::potAngle (0.0f, true), 495.0f * n73::radPerDeg, 1.0e-5f);
    EXPECT_NEAR (n73::potAngle (0.5f), 2.0f * pi, 1.0e-5f) << "the middle of the sweep is 12 o'clock";
}

TEST (KitGeometry, ALetterBoxIsTheLargestRectangleOfTheAspectCentredInTheBounds)
{
    struct Case
    {
        juce::Rectangle<float> bounds, box;
    };
    // All cases use an aspect of 2. Bounds of 200 × 300 at y 20 hold a box 100 high, pushed down
    // by (300 - 100) / 2 to y 120; bounds without width give an empty box at half height.
    const Case cases[] = {
        { { 0.0f, 0.0f, 200.0f, 100.0f }, { 0.0f, 0.0f, 200.0f, 100.0f } },
        { { 0.0f, 0.0f, 400.0f, 100.0f }, { 100.0f, 0.0f, 200.0f, 100.0f } },
        { { 10.0f, 20.0f, 200.0f, 300.0f }, { 10.0f, 120.0f, 200.0f, 100.0f } },
        { { 0.0f, 0.0f, 0.0f, 50.0f }, { 0.0f, 25.0f, 0.0f, 0.0f } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (n73::letterBox (c.bounds, 2.0f), c.box) << c.bounds.toString();
}

// The expected arc is the angle in radians times the distance from the centre, with the distance
// taken as at least 10 pixels.
TEST (KitRotaryDrag, TurnsCountTheirShortestSignedArcWithALeverOfAtLeastTenPixels)
{
    const juce::Point<float> c (50.0f, 50.0f);
    const auto at = [&] (float deg, float d) { return kol::test::Mouse::onArc (c, d, deg); };
    struct Case
    {
        const char* what;
        float fromDeg, toDeg, distance, arc;
    };
    // From 350° to 10° counts as +20° and not -340°, about 10.5 pixels at distance 30. At 5 pixels
    // the lever of 10 applies, so a quarter turn gives 15.7. The gap at the bottom of a pot's
    // sweep does not stop the arc.
    const Case cases[] = {
        { "across 12 o'clock clockwise", 350.0f, 10.0f, 30.0f, 30.0f * 20.0f * n73::radPerDeg },
        { "across 12 o'clock counter-clockwise", 10.0f, 350.0f, 30.0f, -30.0f * 20.0f * n73::radPerDeg },
        { "quarter turn 5 px from the centre", 0.0f, 90.0f, 5.0f, 10.0f * pi / 2.0f },
        { "quarter turn 40 px from the centre", 0.0f, 90.0f, 40.0f, 40.0f * pi / 2.0f },
        { "through the bottom gap", 170.0f, 190.0f, 30.0f, 30.0f * 20.0f * n73::radPerDeg },
    };
    for (const auto& k : cases)
    {
        // A fresh drag for each case, so that no arc is carried over from the one before.
        RotaryDrag drag;
        drag.begin (at (k.fromDeg, k.distance), c);
        EXPECT_NEAR (drag.follow (at (k.toDeg, k.distance), c), k.arc, 1.0e-3f) << k.what;
    }

    RotaryDrag drag;
    EXPECT_EQ (drag.follow (at (90.0f, 30.0f), c), 0.0f) << "no arc without a press";
    drag.begin (at (0.0f, 30.0f), c);
    // The angle is chosen so that the arc is 59 pixels at distance 30, about 113° and so still the
    // shortest way round. Steps of 20 take out 40 and leave 19 for the next move.
    drag.follow (at (59.0f * 180.0f / (pi * 30.0f), 30.0f), c);
    EXPECT_EQ (drag.takeSteps (20.0f), 2);
    EXPECT_NEAR (drag.arc(), 19.0f, 1.0e-3f) << "the remainder stays";
    // Ending the drag also drops the remainder, so the next press starts from zero.
    drag.end();
    EXPECT_FALSE (drag.isDragging());
    EXPECT_EQ (drag.arc(), 0.0f);
}

TEST (KitRotaryDrag, TurnCountsTheAngleAloneAndLeavesTheArc)
{
    const juce::Point<float> c (50.0f, 50.0f);
    const auto at = [&] (float deg, float d) { return kol::test::Mouse::onArc (c, d, deg); };
    RotaryDrag drag;
    EXPECT_EQ (drag.turn (at (90.0f, 30.0f), c), 0.0f) << "no turn without a press";
    drag.begin (at (350.0f, 5.0f), c);
    // The distance grows from 5 to 40 pixels, yet only the 30° between the two points count.
    EXPECT_NEAR (drag.turn (at (20.0f, 40.0f), c), 30.0f * n73::radPerDeg, 1.0e-5f) << "across 12 o'clock";
    // From 20° to 270° is 250° clockwise or 110° back, and the shorter way wins.
    EXPECT_NEAR (drag.turn (at (270.0f, 12.0f), c), -110.0f * n73::radPerDeg, 1.0e-5f) << "the shortest way back";
    EXPECT_EQ (drag.arc(), 0.0f);
    // turn moved the reference angle to 270°, so follow sees just the last 10°, at a lever of 20
    // pixels.
    EXPECT_NEAR (drag.follow (at (280.0f, 20.0f), c), 20.0f * 10.0f * n73::radPerDeg, 1.0e-4f)
        << "a drag goes on from the last turn";
}

TEST (KitRotaryDrag, WheelDirectionComesFromTheVerticalDeltaAlone)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.1f;
    EXPECT_TRUE (isWheelUp (wheel));
    // A purely sideways movement is not up. False therefore stands for no vertical movement as
    // well as for down.
    wheel.deltaY = 0.0f;
    wheel.deltaX = 1.0f;
    EXPECT_FALSE (isWheelUp (wheel));
    wheel.deltaY = -0.5f;
    EXPECT_FALSE (isWheelUp (wheel));
}

TEST (KitParamTip, NameTwoBlanksHyphenTwoBlanksAndTheValueText)
{
    kol::test::PanelTree tree ({ "comp.neve2254.", "comp.la2a." });
    struct Case
    {
        const char* id;
        float plain;
        const char* expected;
    };
    // The tip shows the parameter's own value text and not the raw number: index 3 of the ratio
    // reads 4, and a switch at 0 reads Off.
    const Case cases[] = {
        { "comp.neve2254.compThresholdDb", 2.5f, "2254 Comp Threshold  -  2.5" },
        { "comp.neve2254.compRatio", 3.0f, "2254 Comp Ratio  -  4" },
        { "comp.neve2254.compIn", 0.0f, "2254 Comp In  -  Off" },
        { "comp.la2a.peakReduction", 37.0f, "LA-2A Peak Reduction  -  37" },
        { "comp.la2a.mode", 1.0f, "LA-2A Mode  -  Limit" },
    };
    for (const auto& c : cases)
    {
        tree.setPlain (c.id, c.plain);
        EXPECT_EQ (paramTip (tree.param (c.id)), c.expected);
    }

    // An empty name leaves the separator in place. The value text is taken from the parameter
    // itself, so the test does not depend on how it formats 0.25.
    juce::AudioParameterFloat unnamed (juce::ParameterID { "unnamed", 1 }, "", 0.0f, 1.0f, 0.25f);
    EXPECT_EQ (paramTip (unnamed), "  -  " + unnamed.getCurrentValueAsText());
}

TEST (KitFixUtf8, RepairsDoublyEncodedTextAndLeavesWideTextAlone)
{
    const auto utf8 = [] (const char* s) { return juce::String::fromUTF8 (s); };
    struct Case
    {
        juce::String input, expected;
    };
    // The characters c3 and bc, read as two bytes, are the UTF-8 form of ü and become that one
    // character. The text with the euro sign holds the same pair but stays as it is, because the
    // euro sign does not fit in one byte. A lone fc is no valid UTF-8, so its expected value is
    // whatever JUCE makes of that byte.
    const Case cases[] = {
        { "Grossansicht", "Grossansicht" },
        { {}, {} },
        { juce::String::charToString (0xc3) + juce::String::charToString (0xbc), utf8 ("\xc3\xbc") },
        { "M" + juce::String::charToString (0xc3) + juce::String::charToString (0xbc) + "ller",
            utf8 ("M\xc3\xbcller") },
        { utf8 ("\xe2\x82\xac \xc3\x83\xc2\xbc"), utf8 ("\xe2\x82\xac \xc3\x83\xc2\xbc") },
        { juce::String::charToString (0xfc), juce::String::fromUTF8 ("\xfc", 1) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fixUtf8 (c.input), c.expected) << c.input;
}

// At size 10 the least width is 5 × 10 = 50 and the height 12. A longer text gets its own width
// plus 10.
TEST (KitText, BoxIsAtLeastFiveSizesWideAndCentredOnTheAnchor)
{
    const juce::Point<float> anchor (100.0f, 40.0f);
    const auto narrow = n73::textBox ("A", anchor, 10.0f, juce::Justification::centred);
    EXPECT_FLOAT_EQ (narrow.getWidth(), 50.0f);
    EXPECT_FLOAT_EQ (narrow.getCentreX(), 100.0f);
    EXPECT_FLOAT_EQ (narrow.getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (narrow.getCentreY(), 40.0f);

    const juce::String wide ("A LONG ENGRAVED LEGEND");
    const auto box = n73::textBox (wide, anchor, 10.0f, juce::Justification::centred);
    EXPECT_FLOAT_EQ (box.getWidth(), n73::textWidth (n73::font (10.0f), wide) + 10.0f);
    // The justification decides what sits on the anchor: the left edge, the right edge or, as
    // above, the centre.
    EXPECT_FLOAT_EQ (n73::textBox (wide, anchor, 10.0f, juce::Justification::centredLeft).getX(), 100.0f);
    EXPECT_FLOAT_EQ (n73::textBox (wide, anchor, 10.0f, juce::Justification::centredRight).getRight(), 100.0f);
}

TEST (KitFonts, NamedFacesCarryTheGlyphsThePanelsPrint)
{
    EXPECT_EQ (n73::typefaceName(), "DejaVu Sans");
    EXPECT_EQ (n73::monoTypefaceName(), "DejaVu Sans Mono");
    for (const auto style : { n73::FontStyle::plain, n73::FontStyle::bold, n73::FontStyle::italic,
             n73::FontStyle::boldItalic, n73::FontStyle::mono, n73::FontStyle::monoBold })
    {
        const auto font = n73::font (14.0f, style);
        // Each style needs the check, since each may come from a different font file. An empty
        // outline would mean that nothing is printed for the character.
        for (const auto* glyph : { "\xe2\x88\x9e", "\xc3\x98", "\xc2\xb5" }) // ∞ Ø µ
        {
            juce::GlyphArrangement arrangement;
            arrangement.addLineOfText (font, n73::utf8 (glyph), 0.0f, 20.0f);
            juce::Path outline;
            arrangement.createPath (outline);
            EXPECT_FALSE (outline.isEmpty()) << "style " << int (style) << ", " << glyph;
        }
    }
    // With no style given the font is bold; plain has to be asked for.
    EXPECT_TRUE (n73::font (10.0f).isBold());
    EXPECT_FALSE (n73::font (10.0f, n73::FontStyle::plain).isBold());
    EXPECT_TRUE (n73::font (10.0f, n73::FontStyle::italic).isItalic());
    const auto boldItalic = n73::font (10.0f, n73::FontStyle::boldItalic);
    EXPECT_TRUE (boldItalic.isBold() && boldItalic.isItalic()) << boldItalic.getTypefaceStyle();
    EXPECT_EQ (n73::font (10.0f, n73::FontStyle::mono).getTypefaceName(), "DejaVu Sans Mono");
    EXPECT_FLOAT_EQ (n73::font (12.0f).getHeight(), 12.0f);
    EXPECT_GT (n73::textWidth (n73::font (12.0f), "MMMM"), n73::textWidth (n73::font (12.0f), "iiii"));
    // Three bytes of UTF-8 must arrive as one character.
    EXPECT_EQ (n73::utf8 ("\xe2\x88\x9e").length(), 1);
}

// A top byte of zero is read as a missing alpha, so 0x000000 is opaque black and not transparent.
// With any other top byte in the table the value is kept, even where the rest is zero as in
// 0x1a000000.
TEST (KitColours, ValueWithoutAnAlphaByteIsOpaque)
{
    struct Case
    {
        juce::uint32 written, argb;
    };
    for (const auto& c :
        { Case { 0xe8e8e2u, 0xffe8e8e2u }, Case { 0x000000u, 0xff000000u }, Case { 0x28b0eeu, 0xff28b0eeu },
            Case { 0xffecece4u, 0xffecece4u }, Case { 0x80112233u, 0x80112233u }, Case { 0x1a000000u, 0x1a000000u } })
        EXPECT_EQ (n73::argb (c.written).getARGB(), c.argb) << std::hex << c.written;
    EXPECT_EQ (n73::ink.getARGB(), 0xffecece4u);
}

TEST (KitTreeValue, PollsThePlainValueAndFailsLoudlyForAMissingParameter)
{
    kol::test::PanelTree tree ({ "tape.a80." });
    // The references are fetched once and read again after the changes below, so they must follow
    // the live value and not hold a copy.
    const auto& speed = treeValue (tree.state(), "tape.a80.speed");
    const auto& bypass = treeValue (tree.state(), "tape.a80.bypass");
    EXPECT_EQ (speed.load(), 0.0f);
    tree.setPlain ("tape.a80.speed", 1.0f);
    tree.setPlain ("tape.a80.bypass", 1.0f);
    EXPECT_EQ (speed.load(), 1.0f) << "a choice reads as its index";
    EXPECT_EQ (bypass.load(), 1.0f);
    // A misspelt ID must throw at the lookup, because a reference cannot stand for a missing
    // value.
    EXPECT_THROW (treeValue (tree.state(), "tape.a80.noSuchKey"), std::invalid_argument);
}

} // namespace
