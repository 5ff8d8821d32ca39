// The Ampex ATR-102 deck: pot pairs bound to one parameter each, the speed switch and the
// invisible POWER button against the registry tree; every control reachable through the
// decoration zone, which swallows clicks only on the side fields; the VU law and its smoothing
// (a quarter per tick, repainting only the meter windows); the reels moving only while the host
// plays with the tape in; the letter-boxed design rectangle; a window's picture staying current.

#include "panels/console/AmpexAtr102Panel.h"
#include "DeckRepaint.h"
#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Runs the deck through its three inputs: the parameter tree, the output level and the host's play
// state, the last two being atomics that the tests write. A tick picks up all three, moves the
// needle and the reels, and asks for repaints of what has changed. The tests collect those areas
// through WindowPicture and compare them with the areas the deck reports. The first tick after a
// build repaints the whole deck, so repaint tests have to account for it before they measure
// anything else. Positions are given in the deck's design coordinates and mapped by P() and RF().
constexpr auto bypassId = "tape.atr102.bypass";
constexpr auto speedId = "tape.atr102.speed";

class AmpexAtr102PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "tape.atr102." } };
    // Listens on the tree's processor, so it has to be declared after the tree.
    kol::test::GestureCounter gestures { tree.processor() };
    std::atomic<float> level { 0.0f };
    std::atomic<bool> playing { false };
    // Held by pointer so that build() can replace the panel with one of another size in the middle
    // of a test.
    std::unique_ptr<AmpexAtr102Panel> panel;

    void SetUp() override { build (AmpexAtr102Panel::openingWidth, AmpexAtr102Panel::openingHeight); }

    // The new panel is constructed before the old one is released, so for a moment both are
    // attached to the same tree.
    void build (int width, int height)
    {
        panel = std::make_unique<AmpexAtr102Panel> (tree.state(), level, playing);
        panel->setBounds (0, 0, width, height);
        panel->setVisible (true);
        // Starts the count at zero, so that nothing from the construction is taken for a user's
        // gesture.
        gestures.reset();
    }

    std::vector<juce::Component*> controls() const
    {
        auto& p = *panel;
        return { &p.recordPotL, &p.recordPotR, &p.reproducePotL, &p.reproducePotR, &p.wowFlutterPotL, &p.wowFlutterPotR,
            &p.headBumpPotL, &p.headBumpPotR, &p.mixPotL, &p.mixPotR, &p.speedSwitch, &p.powerButton };
    }

    // In the coordinates of the parent, which for the deck's controls are those the mouse uses.
    static juce::Point<float> centreOf (const juce::Component& c) { return c.getBounds().toFloat().getCentre(); }
};

TEST_F (AmpexAtr102PanelTest, PotPairsShowOneParameterEach)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    // Each shared parameter is set twice, to different values, once read at the left pot and once
    // at the right. A pot that missed its update would still show the value before.
    kol::test::expectBindings (tree,
        {
            { "tape.atr102.inputDrive", Kind::continuous, 6.5f, [&] { return p.recordPotL.getValue(); }, 6.5f },
            { "tape.atr102.inputDrive", Kind::continuous, -3.0f, [&] { return p.recordPotR.getValue(); }, -3.0f },
            { "tape.atr102.output", Kind::continuous, 2.5f, [&] { return p.reproducePotL.getValue(); }, 2.5f },
            { "tape.atr102.output", Kind::continuous, -12.0f, [&] { return p.reproducePotR.getValue(); }, -12.0f },
            { "tape.atr102.wowFlutter", Kind::continuous, 40.0f, [&] { return p.wowFlutterPotL.getValue(); }, 40.0f },
            { "tape.atr102.wowFlutter", Kind::continuous, 160.0f, [&] { return p.wowFlutterPotR.getValue(); }, 160.0f },
            { "tape.atr102.headBump", Kind::continuous, 10.0f, [&] { return p.headBumpPotL.getValue(); }, 10.0f },
            { "tape.atr102.headBump", Kind::continuous, 190.0f, [&] { return p.headBumpPotR.getValue(); }, 190.0f },
            { "tape.atr102.mix", Kind::continuous, 25.0f, [&] { return p.mixPotL.getValue(); }, 25.0f },
            { "tape.atr102.mix", Kind::continuous, 75.0f, [&] { return p.mixPotR.getValue(); }, 75.0f },
            { speedId, Kind::choice, 1.0f, [&] { return float (p.speedSwitch.getIndex()); }, 1.0f },
            { bypassId, Kind::toggle, 1.0f, [&] { return float (p.powerButton.getToggleState()); }, 1.0f },
        });

    EXPECT_TRUE (p.powerButton.getClickingTogglesState());
    EXPECT_EQ (p.powerButton.getButtonText(), "POWER");
    // The painted area of the button's own snapshot is empty, so the toggle seen on the deck
    // belongs to the panel's picture.
    EXPECT_TRUE (kol::test::paintedArea (kol::test::snapshot (p.powerButton)).isEmpty())
        << "an invisible hit area over the painted toggle";

    // Starting from the bottom gives the drag room to rise, and the reset after it keeps this
    // change out of the gesture count.
    tree.setPlain ("tape.atr102.mix", 0.0f);
    gestures.reset();
    Mouse mouse (*panel);
    mouse.dragArc (centreOf (p.mixPotL), 12.0f, 200.0f, 320.0f, 1.0f);
    EXPECT_GT (p.mixPotL.getValue(), 10.0f);
    EXPECT_FLOAT_EQ (p.mixPotR.getValue(), tree.plain ("tape.atr102.mix")) << "turning the left pot moves the right";
    // One drag is one gesture, although two pots share the parameter: the right pot follows
    // without opening a gesture of its own.
    EXPECT_EQ (gestures.begins ("tape.atr102.mix"), 1);
}

TEST_F (AmpexAtr102PanelTest, TooltipsOfTheButtonAndTheLeftPotsUntilTheirParametersChange)
{
    EXPECT_EQ (panel->powerButton.getTooltip(), "POWER  -  Bandpfad ein / aus (Bypass)");
    EXPECT_EQ (panel->recordPotL.getTooltip(), "RECORD  -  Eingangs-Drive (L/R verlinkt)");
    EXPECT_EQ (panel->reproducePotL.getTooltip(), "REPRODUCE  -  Ausgangspegel (L/R verlinkt)");
    EXPECT_EQ (panel->decorationZone.getTooltip(), "Dekoration  -  dieses Feld des Originals ist nicht modelliert.");
    // The right pot shows the parameter's tip from the start. The left one takes it over with the
    // first change, as the last check shows.
    EXPECT_EQ (panel->recordPotR.getTooltip(), paramTip (tree.param ("tape.atr102.inputDrive")));
    tree.setPlain ("tape.atr102.inputDrive", 3.0f);
    EXPECT_EQ (panel->recordPotL.getTooltip(), paramTip (tree.param ("tape.atr102.inputDrive")));
}

TEST_F (AmpexAtr102PanelTest, EveryControlIsReachableAndOnlyTheSideFieldsSwallowClicks)
{
    // The zone spans both fields and everything between them, but takes the mouse only on the fields.
    const auto zone = panel->decorationZone.getBounds();
    int between = 0;
    for (auto* control : controls())
    {
        const auto at = centreOf (*control).toInt();
        auto* hit = panel->getComponentAt (at);
        // getComponentAt returns the deepest component at the point, so a child of the control
        // counts as a hit too.
        EXPECT_TRUE (hit == control || control->isParentOf (hit)) << control->getName() << " at " << at.toString();
        between += zone.contains (at) ? 1 : 0;
    }
    // The eight are one button, one switch and three pairs of pots. Without this count the test
    // would still pass if the zone shrank and no longer covered any control.
    EXPECT_GE (between, 8) << "POWER, the speed switch and the six lower pots lie inside the zone's bounds";

    // Each field is probed at its centre and 4 pixels inside two opposite corners, clear of
    // rounding at the edges.
    for (const auto& field : { panel->RF (80.0f, 425.0f, 146.0f, 247.0f), panel->RF (603.0f, 425.0f, 142.0f, 247.0f) })
        for (const auto p : { field.getCentre(), field.getTopLeft() + juce::Point<float> (4.0f, 4.0f),
                 field.getBottomRight() - juce::Point<float> (4.0f, 4.0f) })
            EXPECT_EQ (panel->getComponentAt (p.toInt()), &panel->decorationZone) << p.toString();

    Mouse mouse (*panel);
    mouse.click (panel->RF (80.0f, 425.0f, 146.0f, 247.0f).getCentre());
    mouse.click (panel->RF (603.0f, 425.0f, 142.0f, 247.0f).getCentre());
    // Checked before the next clicks, because those do open gestures.
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the fields only show their tooltip";

    mouse.click (centreOf (panel->powerButton));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f) << "POWER switches the tape path out";
    // One notch moves the speed switch by one position, from 0 to 1.
    mouse.wheelUp (centreOf (panel->speedSwitch));
    EXPECT_FLOAT_EQ (tree.plain (speedId), 1.0f);
    mouse.wheelDown (centreOf (panel->headBumpPotR));
    EXPECT_FLOAT_EQ (tree.plain ("tape.atr102.headBump"), 98.0f);
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
}

TEST_F (AmpexAtr102PanelTest, TheMeterLawMapsTheOutputLevelToMinus20ToPlus3)
{
    struct Case
    {
        float level, db;
    };
    // The law is 20 · log10 (level) + 18, held between −20 and 3. A level of 0.01 is −40 dB and
    // would read −22, so it stops at −20; 1.0 would read 18 and stops at 3. Zero, negative and NaN
    // levels, which have no usable logarithm, read as rest.
    const Case cases[] = {
        { 0.0f, -20.0f },
        { -0.5f, -20.0f },
        { std::numeric_limits<float>::quiet_NaN(), -20.0f },
        { std::pow (10.0f, -18.0f / 20.0f), 0.0f },
        { std::pow (10.0f, -21.0f / 20.0f), -3.0f },
        { 0.01f, -20.0f },
        { 1.0f, 3.0f },
        { std::numeric_limits<float>::infinity(), 3.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (AmpexAtr102Panel::vuTarget (c.level), c.db, 0.01f) << c.level;
}

TEST_F (AmpexAtr102PanelTest, TheNeedleClosesAQuarterPerTickAndRepaintsOnlyTheMeterWindows)
{
    kol::test::tick (*panel); // the tape-path change repaints everything once
    EXPECT_FLOAT_EQ (panel->getVuDb(), -20.0f);
    // This level is −18 dB, which the meter law puts at 0 dB, 20 dB above the needle's rest.
    level = std::pow (10.0f, -18.0f / 20.0f);
    // Created after the first tick, so the picture starts from a deck that has its full repaint
    // behind it.
    kol::test::WindowPicture window (*panel);
    auto areas = window.after ([&] { kol::test::tick (*panel); });
    // A quarter of the 20 dB gives −15; the second tick takes a quarter of the remaining 15 and
    // gives −11.25.
    EXPECT_NEAR (panel->getVuDb(), -15.0f, 1.0e-3f);
    // Fatal on failure, because the list is indexed next.
    ASSERT_EQ (areas.size(), 2u);
    EXPECT_EQ (areas[0], panel->meterArea (0));
    EXPECT_EQ (areas[1], panel->meterArea (1));
    const auto s = panel->scale();
    // The window grows by 6 design units on each side, scaled with the deck.
    EXPECT_EQ (areas[0], panel->RF (92.0f, 95.0f, 130.0f, 58.0f).expanded (6.0f * s).toNearestInt());

    window.after ([&] { kol::test::tick (*panel); });
    EXPECT_NEAR (panel->getVuDb(), -11.25f, 1.0e-3f);
    // Starts at 2 for the two ticks already taken. The loop ends at the first tick that repaints
    // nothing, and the limit of 200 keeps a needle that never settles from hanging the test.
    int moving = 2;
    for (; moving < 200; ++moving)
        if (window.after ([&] { kol::test::tick (*panel); }).empty())
            break;
    EXPECT_LT (moving, 40);
    // A step is a quarter of the distance, so steps fall below 0.01 dB once the needle is within
    // 0.04 dB. From 20 dB away that takes about 22 ticks, well under the 40 allowed.
    EXPECT_NEAR (panel->getVuDb(), 0.0f, 0.04f) << "settled within the last step of 0.01 dB";
    EXPECT_TRUE (window.after ([&] { kol::test::tick (*panel, 5); }).empty())
        << "a tick with an unchanged reading repaints nothing";
    EXPECT_TRUE (window.isCurrent());

    level = 0.0f;
    window.after ([&] { kol::test::tick (*panel, 100); });
    // On the way down the needle also stops just short of its target, hence the tolerance of 0.05.
    EXPECT_NEAR (panel->getVuDb(), -20.0f, 0.05f) << "silence lets the needle fall back to rest";
    EXPECT_TRUE (window.isCurrent());
}

TEST_F (AmpexAtr102PanelTest, ReelsTurnOnlyWhileTheHostPlaysWithTheTapeInAndRepaintOnlyTheirBand)
{
    kol::test::WindowPicture window (*panel);
    // The first tick therefore finds a change from out to in and repaints the whole deck once,
    // even with the host stopped.
    EXPECT_FALSE (panel->getLastTapeIn()) << "POWER is drawn off until the first tick";
    auto areas = window.after ([&] { kol::test::tick (*panel); });
    ASSERT_EQ (areas.size(), 1u);
    EXPECT_EQ (areas[0], panel->getLocalBounds());
    EXPECT_TRUE (window.after ([&] { kol::test::tick (*panel, 3); }).empty()) << "the host is stopped";

    playing = true;
    areas = window.after ([&] { kol::test::tick (*panel); });
    ASSERT_EQ (areas.size(), 1u);
    EXPECT_EQ (areas[0], panel->reelArea());
    EXPECT_EQ (areas[0], panel->RF (68.0f, 205.0f, 692.0f, 240.0f).toNearestInt());
    // One tick of playing moves the tape by 0.0007.
    EXPECT_NEAR (panel->motion().tapePosition, 0.0007f, 1.0e-7f);
    // Long enough for each window to pass under the side fields' edges.
    for (int i = 0; i < 400; ++i)
        window.after ([&] { kol::test::tick (*panel); });
    EXPECT_TRUE (window.isCurrent()) << "the band was all that changed, side fields included";

    const auto lamp = panel->P (415.0f, 478.0f);
    const auto green = [&] { return kol::test::pixelAt (kol::test::snapshot (*panel), lamp).getGreen(); };
    // Read while the tape is in, to be compared with the lamp after the bypass.
    const auto lit = green();
    tree.setPlain (bypassId, 1.0f);
    areas = window.after ([&] { kol::test::tick (*panel); });
    ASSERT_EQ (areas.size(), 1u);
    EXPECT_EQ (areas[0], panel->getLocalBounds()) << "POWER and its lamp follow the tape path";
    // The lamp has to lose more than 60 of 255 levels of green, so a slight shift in shade is not
    // enough.
    EXPECT_LT (green(), lit - 60);
    // The host is still playing here, so the bypass alone must hold the reels. The position is
    // compared for equality, as no step at all may be added.
    const auto position = panel->motion().tapePosition;
    EXPECT_TRUE (window.after ([&] { kol::test::tick (*panel, 5); }).empty());
    EXPECT_EQ (panel->motion().tapePosition, position);
    EXPECT_TRUE (window.isCurrent());
}

TEST_F (AmpexAtr102PanelTest, TheDeckIsLetterBoxedInItsDesignRectangle)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<float> design;
    };
    // The scale is the smaller of width / 692 and height / 683, and the rest is split evenly. At
    // 1384 × 683 it is 1, which leaves (1384 − 692) / 2 = 346 on each side. At 346 × 683 it is
    // 0.5, which leaves (683 − 341.5) / 2 = 170.75 above and below.
    const Case cases[] = {
        { 692, 683, { 0.0f, 0.0f, 692.0f, 683.0f } },
        { 1384, 683, { 346.0f, 0.0f, 692.0f, 683.0f } },
        { 346, 683, { 0.0f, 170.75f, 346.0f, 341.5f } },
        { 1384, 1366, { 0.0f, 0.0f, 1384.0f, 1366.0f } },
    };
    for (const auto& c : cases)
    {
        build (c.width, c.height);
        const auto d = panel->designRect();
        EXPECT_NEAR (d.getX(), c.design.getX(), 0.01f) << c.width << " x " << c.height;
        EXPECT_NEAR (d.getY(), c.design.getY(), 0.01f);
        EXPECT_NEAR (d.getWidth(), c.design.getWidth(), 0.01f);
        EXPECT_NEAR (d.getHeight(), c.design.getHeight(), 0.01f);
        // Design coordinates don't start at zero: the rectangle runs from (68, 72) to (760, 755),
        // which is 692 × 683.
        EXPECT_NEAR (panel->P (68.0f, 72.0f).getDistanceFrom (d.getTopLeft()), 0.0f, 1.0e-3f);
        EXPECT_NEAR (panel->P (760.0f, 755.0f).getDistanceFrom (d.getBottomRight()), 0.0f, 0.01f);
    }

    build (1384, 1366);
    const auto s = panel->scale();
    EXPECT_FLOAT_EQ (s, 2.0f);
    // At scale 2 the pot's bounds are four knob radii wide, 4 · 44 = 176, so the component reaches
    // well beyond the knob itself.
    EXPECT_EQ (panel->recordPotL.getBounds(), juce::Rectangle<int> (336, 22, 176, 176));
    EXPECT_FLOAT_EQ (panel->recordPotL.knobRadius(), 44.0f);
    EXPECT_EQ (panel->mixPotR.getBounds(), juce::Rectangle<int> (952, 1092, 88, 88));
    EXPECT_EQ (panel->speedSwitch.getBounds(), juce::Rectangle<int> (778, 744, 120, 120));
    EXPECT_FLOAT_EQ (panel->speedSwitch.knobRadius(), 36.0f);
    EXPECT_EQ (panel->powerButton.getBounds(), juce::Rectangle<int> (516, 756, 80, 112));
    // The zone spans both side fields: x is (80 − 68) · 2 = 24, and the width (603 + 142 − 80) · 2
    // = 1330.
    EXPECT_EQ (panel->decorationZone.getBounds(), juce::Rectangle<int> (24, 706, 1330, 494));

    build (1384, 683);
    const auto image = kol::test::snapshot (*panel);
    // The deck covers x from 346 to 1038 here, so two points lie to the left of it and two to the
    // right.
    for (const auto x : { 5, 340, 1045, 1380 })
        EXPECT_EQ (image.getPixelAt (x, 300), juce::Colour (0xff121214u)) << "surround at " << x;
    build (700, 0);
    for (auto* c : panel->getChildren())
        EXPECT_TRUE (c->getBounds().isEmpty());
    // Nothing is read from this picture; painting a deck without height just has to come to an
    // end.
    kol::test::snapshot (*panel);
}

} // namespace
