// The Studer A80 deck: bindings against the registry tree, the letter-boxed design rectangle at
// several sizes, the layout, the reels and counter moving only while the host plays with the tape
// path in (and repainting only the reels and the counter), the PLAY and STOP keys writing the
// bypass without a gesture, the decorative zones, and a window's picture staying current.

#include "panels/console/StuderA80Panel.h"
#include "DeckRepaint.h"
#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

#include <tuple>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto bypassId = "tape.a80.bypass";
// A choice index, not a tape speed: 1 stands for 30 ips, which winds twice as far per tick as the
// default.
constexpr auto speedId = "tape.a80.speed";

// The tests act as host and clock: they set the playing flag, write parameters and call the ticks
// themselves, so each motion can be counted exactly. The members are declared in order of
// dependence, and the panel is destroyed first.
class StuderA80PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "tape.a80." } };
    kol::test::GestureCounter gestures { tree.processor() };
    // Off at the start, so ticks alone bring the keys up to date without winding the tape until a
    // test sets it.
    std::atomic<bool> playing { false };
    std::unique_ptr<StuderA80Panel> panel;

    void SetUp() override { build (StuderA80Panel::openingWidth, StuderA80Panel::openingHeight); }

    // A new panel has had no tick: its tape is at the start, its counter at zero and STOP shows
    // pressed, whatever the bypass says. The tree and the playing flag keep their values.
    void build (int width, int height)
    {
        panel = std::make_unique<StuderA80Panel> (tree.state(), playing, "tape.a80");
        panel->setBounds (0, 0, width, height);
        panel->setVisible (true);
        gestures.reset();
    }

    // Gives panel coordinates only for direct children, as bounds are relative to the parent.
    static juce::Point<float> centreOf (const juce::Component& c) { return c.getBounds().toFloat().getCentre(); }
};

// The TAPE key has two readings of one parameter: its toggle state equals the bypass, while its
// pressed look is the inverse, so the key looks down when the tape is in.
TEST_F (StuderA80PanelTest, EveryControlFollowsItsParameter)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    kol::test::expectBindings (tree,
        {
            { "tape.a80.inputDrive", Kind::continuous, -6.5f, [&] { return p.inputDrivePot.getValue(); }, -6.5f },
            { "tape.a80.output", Kind::continuous, 4.0f, [&] { return p.outputPot.getValue(); }, 4.0f },
            { "tape.a80.wowFlutter", Kind::continuous, 150.0f, [&] { return p.wowFlutterPot.getValue(); }, 150.0f },
            { "tape.a80.headBump", Kind::continuous, 20.0f, [&] { return p.headBumpPot.getValue(); }, 20.0f },
            { "tape.a80.mix", Kind::continuous, 35.0f, [&] { return p.mixPot.getValue(); }, 35.0f },
            { speedId, Kind::choice, 1.0f, [&] { return float (p.speedSwitch.getIndex()); }, 1.0f },
            { bypassId, Kind::toggle, 1.0f, [&] { return float (p.tapeKey.getToggleState()); }, 1.0f },
            { bypassId, Kind::toggle, 0.0f, [&] { return float (p.tapeKey.looksPressed()); }, 1.0f },
        });

    // Drops what the table's own writes may have counted, leaving only the click.
    gestures.reset();
    Mouse mouse (*panel);
    mouse.click (centreOf (p.tapeKey));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f) << "the TAPE key takes the tape path out";
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (p.tapeKey.getTooltip(), "TAPE");
    // The speed is still at index 1 from the table, hence the 30 in the tooltip.
    EXPECT_EQ (p.speedSwitch.getTooltip(), "Tape Speed  -  30");
    EXPECT_EQ (p.inputDrivePot.getTooltip(), paramTip (tree.param ("tape.a80.inputDrive")));
}

// The scale is the smaller of width / 860 and height / 746, and the deck is centred along the
// other direction.
TEST_F (StuderA80PanelTest, TheDeckIsLetterBoxedInItsDesignRectangle)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<float> design;
    };
    // At 430 × 746 the width limits: scale 0.5, height 373 and (746 - 373) / 2 = 186.5 above. The
    // last case is nearly exact, 699 / 746 = 0.9370 against 806 / 860 = 0.9372, so the height
    // limits and some 0.09 px remain at each side.
    const Case cases[] = {
        { 860, 746, { 0.0f, 0.0f, 860.0f, 746.0f } },
        { 1720, 746, { 430.0f, 0.0f, 860.0f, 746.0f } },
        { 430, 746, { 0.0f, 186.5f, 430.0f, 373.0f } },
        { 806, 699,
            { (806.0f - 699.0f * StuderA80Panel::aspect) / 2.0f, 0.0f, 699.0f * StuderA80Panel::aspect, 699.0f } },
    };
    for (const auto& c : cases)
    {
        build (c.width, c.height);
        const auto d = panel->designRect();
        EXPECT_NEAR (d.getX(), c.design.getX(), 0.01f);
        EXPECT_NEAR (d.getY(), c.design.getY(), 0.01f) << c.width << " x " << c.height;
        EXPECT_NEAR (d.getWidth(), c.design.getWidth(), 0.01f);
        EXPECT_NEAR (d.getHeight(), c.design.getHeight(), 0.01f);
        EXPECT_NEAR (panel->scale(), d.getHeight() / 746.0f, 1.0e-6f);
        // The far corner of the design must map to the far corner of the rectangle, which tests
        // offset and scale together.
        EXPECT_NEAR (panel->P (860.0f, 746.0f).getDistanceFrom (d.getBottomRight()), 0.0f, 0.01f);
    }

    build (1720, 746);
    const auto image = kol::test::snapshot (*panel);
    // The deck covers x = 430 to 1290 here, so the samples nearest to it lie 5 px outside its
    // edges.
    for (const auto x : { 5, 200, 425, 1295, 1500, 1715 })
        for (const auto y : { 5, 373, 740 })
            EXPECT_EQ (image.getPixelAt (x, y), juce::Colour (0xff16181au)) << "surround at " << x << ", " << y;
    EXPECT_NE (image.getPixelAt (860, 300), juce::Colour (0xff16181au));

    // The reels reach above the deck; letter-boxed in a tall window they stop at its top edge.
    build (860, 1000);
    const auto tall = kol::test::snapshot (*panel);
    const auto top = juce::roundToInt (panel->designRect().getY());
    // These are the reels' centre lines. At scale 1 the reel tops lie at 150 - 165 = -15 and 148 -
    // 155 = -7 from the deck's edge, so a row 3 px above it would show both reels if they were not
    // clipped.
    for (const auto x : { 252, 618 })
    {
        EXPECT_EQ (tall.getPixelAt (x, top - 3), juce::Colour (0xff16181au)) << x;
        EXPECT_NE (tall.getPixelAt (x, top + 3), juce::Colour (0xff16181au)) << x;
    }
}

TEST_F (StuderA80PanelTest, ControlsSitWhereTheDesignPutsThem)
{
    build (1720, 1492);
    const auto s = panel->scale();
    // Stops the test here if the scale is off, because every pixel figure below is a design figure
    // doubled.
    ASSERT_FLOAT_EQ (s, 2.0f);
    const auto ox = 0.0f;
    NevePot* const pots[]
        = { &panel->inputDrivePot, &panel->outputPot, &panel->wowFlutterPot, &panel->headBumpPot, &panel->mixPot };
    const float xs[] = { 110.0f, 250.0f, 390.0f, 530.0f, 670.0f };
    for (int i = 0; i < 5; ++i)
    {
        // The box is 4.8 knob radii wide: 4.8 × 44 = 211.2, rounded to 211. The first pot starts
        // at 220 - 105.6 = 114.4, rounded to 114.
        EXPECT_EQ (pots[i]->getBounds(),
            juce::Rectangle<int> (
                juce::roundToInt (ox + 2.0f * xs[i] - 105.6f), juce::roundToInt (2.0f * 694.0f - 105.6f), 211, 211))
            << i;
        EXPECT_FLOAT_EQ (pots[i]->knobRadius(), 44.0f);
    }
    EXPECT_EQ (panel->speedSwitch.getBounds(), juce::Rectangle<int> (1440, 1014, 240, 240));
    EXPECT_EQ (panel->speedSwitch.centre() + panel->speedSwitch.getPosition().toFloat(),
        juce::Point<float> (1560.0f, 1134.0f));
    EXPECT_FLOAT_EQ (panel->speedSwitch.knobRadius(), 48.0f);
    EXPECT_EQ (panel->tapeKey.getBounds(), juce::Rectangle<int> (1540, 1352, 84, 80));
    // In design units the keys are 43 wide and 47 apart, starting at 66, so key 3 is at 66 + 3 ×
    // 47 = 207. Each decorative zone spans two keys and the gap between them, 90 units, which
    // leaves keys 2 and 3 free for PLAY and STOP.
    EXPECT_EQ (panel->keyRect (3), juce::Rectangle<float> (2.0f * 207.0f, 1096.0f, 86.0f, 96.0f));
    EXPECT_EQ (panel->rewindZone.getBounds(), juce::Rectangle<int> (132, 1096, 180, 96));
    EXPECT_EQ (panel->recEditZone.getBounds(), juce::Rectangle<int> (508, 1096, 180, 96));
    EXPECT_EQ (panel->counterZone.getBounds(), juce::Rectangle<int> (704, 1100, 192, 88));

    // With no height the scale is zero; layout and painting both have to cope with empty
    // rectangles.
    build (800, 0);
    EXPECT_FLOAT_EQ (panel->scale(), 0.0f);
    for (auto* c : panel->getChildren())
        EXPECT_TRUE (c->getBounds().isEmpty());
    kol::test::snapshot (*panel); // paints without a fault
}

TEST_F (StuderA80PanelTest, ReelsAndCounterMoveOnlyWhileTheHostPlaysWithTheTapeIn)
{
    // Keeps a picture that is renewed only where the panel asks for a repaint, so a change painted
    // outside the returned areas makes it out of date.
    kol::test::WindowPicture window (*panel);
    EXPECT_FALSE (panel->getLastTapeIn()) << "STOP shows pressed until the first tick";

    auto areas = window.after ([&] { kol::test::tick (*panel); });
    EXPECT_TRUE (panel->getLastTapeIn());
    // The count is asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ (areas.size(), 1u) << "the first tick with the tape in repaints the whole deck";
    EXPECT_EQ (areas[0], panel->getLocalBounds());
    EXPECT_EQ (panel->motion().tapePosition, 0.0f) << "the host is stopped";
    EXPECT_TRUE (window.isCurrent());

    areas = window.after ([&] { kol::test::tick (*panel, 5); });
    EXPECT_TRUE (areas.empty()) << "nothing moves while the host is stopped";

    playing = true;
    areas = window.after ([&] { kol::test::tick (*panel); });
    // One tick is 1/30 s, which the counter does not show yet, so only the reels need painting.
    ASSERT_EQ (areas.size(), 1u) << "the reels; the counter still reads 0:00.00";
    EXPECT_EQ (areas[0], panel->reelArea());
    const auto s = panel->scale();
    // Each square is 1.812 radii wide, reaching 0.906 radii from the reel's centre, and is cut to
    // the panel because no repaint can lie outside it.
    for (const auto& [x, y, r] : { std::tuple { 252.0f, 150.0f, 165.0f }, { 618.0f, 148.0f, 155.0f } })
        EXPECT_TRUE (areas[0].contains (juce::Rectangle<float> (1.812f * r * s, 1.812f * r * s)
                                            .withCentre (panel->P (x, y))
                                            .toNearestInt()
                                            .getIntersection (panel->getLocalBounds())))
            << "the windows of the reel at " << x;
    EXPECT_NEAR (panel->motion().tapePosition, 0.0007f, 1.0e-7f);
    EXPECT_LT (panel->motion().reelAngleLeft, 0.0f);
    int counterRepaints = 0;
    for (int i = 0; i < 300; ++i)
    {
        const auto before = panel->counterText();
        areas = window.after ([&] { kol::test::tick (*panel); });
        const auto counterChanged = panel->counterText() != before;
        counterRepaints += counterChanged ? 1 : 0;
        // The order counts as well: the reels come first and the counter, when its text changed,
        // second.
        ASSERT_EQ (areas.size(), counterChanged ? 2u : 1u) << "tick " << i;
        if (counterChanged)
        {
            EXPECT_EQ (areas[1], panel->counterArea());
        }
    }
    // One tick ran before the loop, so it covers ticks 2 to 301, and the text changes at 30, 60
    // and so on up to 300.
    EXPECT_EQ (counterRepaints, 10) << "a new whole second every 30 ticks";
    EXPECT_TRUE (window.isCurrent()) << "repainting the reels and the counter was all that changed";

    tree.setPlain (bypassId, 1.0f);
    areas = window.after ([&] { kol::test::tick (*panel); });
    ASSERT_EQ (areas.size(), 1u);
    EXPECT_EQ (areas[0], panel->getLocalBounds()) << "the keys change with the tape path";
    // The host still plays from here on, so only the bypass can be holding the tape; the position
    // must stay exactly equal, without any drift.
    const auto position = panel->motion().tapePosition;
    areas = window.after ([&] { kol::test::tick (*panel, 10); });
    EXPECT_TRUE (areas.empty()) << "a bypassed tape stands still";
    EXPECT_EQ (panel->motion().tapePosition, position);
    EXPECT_TRUE (window.isCurrent());

    tree.setPlain (bypassId, 0.0f);
    tree.setPlain (speedId, 1.0f);
    // The tick that notices the tape is back in also winds it, at the new speed: 0.0014 instead of
    // 0.0007.
    window.after ([&] { kol::test::tick (*panel); });
    EXPECT_NEAR (panel->motion().tapePosition - position, 0.0014f, 1.0e-6f) << "30 ips winds twice as fast";
    EXPECT_TRUE (window.isCurrent());
}

TEST_F (StuderA80PanelTest, TheCounterRunsAtOneThirtiethOfASecondPerTickAndShowsItsMagnitude)
{
    EXPECT_EQ (panel->counterText(), "0:00.00");
    playing = true;
    // 45 ticks make 1.5 s. The last field shows whole seconds and drops the fraction, so it reads
    // 01.
    kol::test::tick (*panel, 45);
    EXPECT_NEAR (panel->getCounterSeconds(), 1.5f, 1.0e-4f);
    EXPECT_EQ (panel->counterText(), "0:00.01");

    tree.setPlain (speedId, 1.0f);
    // The first 45 ticks wound as far as 22.5 at double speed, and the integer division takes off
    // 22. The remaining 693 would carry the position from 0.0315 to 1.0017, so the tape has just
    // turned.
    kol::test::tick (*panel, 715 - 45 / 2);
    EXPECT_EQ (panel->motion().direction, -1) << "turned round at the end";
    EXPECT_EQ (panel->counterText(), "0:00.47");
    kol::test::tick (*panel, 30);
    // The counter also runs at double rate at this speed, so 30 ticks take off two seconds.
    EXPECT_EQ (panel->counterText(), "0:00.45") << "counting down while the tape winds back";
}

TEST_F (StuderA80PanelTest, PlayAndStopWriteTheBypassWithoutAGestureAndTheOtherKeysAreDecoration)
{
    // Starts bypassed so that PLAY has something to change; the reset then drops this write from
    // the counts.
    tree.setPlain (bypassId, 1.0f);
    gestures.reset();
    Mouse mouse (*panel);
    mouse.click (panel->keyRect (2).getCentre());
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 0.0f);
    // One value change with no gesture around it, unlike a click on the TAPE key, which counts 1,
    // 1, 1.
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 0, 0, 1 }));
    EXPECT_FALSE (panel->tapeKey.getToggleState()) << "the TAPE key follows";
    kol::test::tick (*panel);
    EXPECT_TRUE (panel->getLastTapeIn()) << "PLAY shows pressed from the next tick";

    // A quarter pixel inside the corner, to show that the key responds over its whole rectangle
    // and not just near the middle.
    mouse.click (panel->keyRect (3).getTopLeft() + juce::Point<float> (0.25f, 0.25f));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f) << "STOP";
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 0, 0, 2 }));

    gestures.reset();
    for (const auto i : { 0, 1, 4, 5 })
    {
        EXPECT_EQ (panel->getComponentAt (panel->keyRect (i).getCentre().toInt()),
            i < 2 ? static_cast<juce::Component*> (&panel->rewindZone) : &panel->recEditZone);
        mouse.click (panel->keyRect (i).getCentre());
    }
    mouse.click (centreOf (panel->counterZone));
    // A point on the right-hand reel, which must not take clicks either.
    mouse.click (panel->P (600.0f, 200.0f));
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f);
    EXPECT_EQ (
        panel->recEditZone.getTooltip(), "REC/EDIT sind Dekoration  -  PLAY/STOP schalten den Bandpfad (TAPE) direkt.");
    EXPECT_EQ (panel->rewindZone.getTooltip(), "Rueckspulen ist Dekoration  -  laeuft automatisch am Bandende.");
    EXPECT_EQ (panel->counterZone.getTooltip(), "Tape-Counter  -  Laufzeit des Bandes");
}

TEST_F (StuderA80PanelTest, TransportKeysAndCounterArePaintedFromTheLastTick)
{
    // Below the label of the PLAY key: raised grey until the first tick, then pressed and lit.
    const auto playKey
        = panel->keyRect (2).getCentre() + juce::Point<float> (0.0f, 0.3f * panel->keyRect (2).getHeight());
    // Red well above blue tells the lit key from a grey one, whose channels are nearly equal.
    const auto yellowish = [] (juce::Colour c) { return c.getRed() - c.getBlue() > 30; };
    EXPECT_FALSE (yellowish (kol::test::pixelAt (kol::test::snapshot (*panel), playKey)));
    kol::test::tick (*panel);
    EXPECT_TRUE (yellowish (kol::test::pixelAt (kol::test::snapshot (*panel), playKey)));

    // The seconds stay readable: at 26 units the digits would be cut to "0:00...", so 0:00.00 and
    // 0:00.01 would look alike.
    const auto counter = panel->counterArea();
    // The clipped image shares its pixels with the snapshot, so the copy makes it independent. Its
    // coordinates start at the counter's corner, and so do those of the difference below.
    const auto before = kol::test::snapshot (*panel).getClippedImage (counter).createCopy();
    playing = true;
    // 1.5 s lies midway between two changes of the text, so a small rounding error in the sum
    // cannot alter the digit.
    kol::test::tick (*panel, 45);
    ASSERT_EQ (panel->counterText(), "0:00.01");
    const auto after = kol::test::snapshot (*panel).getClippedImage (counter).createCopy();
    const auto changed = kol::test::differingArea (before, after);
    EXPECT_FALSE (changed.isEmpty());
    // A difference that starts right of the middle also shows that the text kept its place when
    // the digit changed.
    EXPECT_GT (changed.getX(), counter.getWidth() / 2) << "only the last digit changed";
    const auto red = [] (juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 120; };
    // Sets a least amount of red, so that a counter with hardly any visible digits fails.
    EXPECT_GT (kol::test::countPixels (after, red), 60);
}

} // namespace
