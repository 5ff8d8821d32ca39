// NeveGainSwitch and NeveEqGainPot: the drive positions and their values, legend clicks, the
// reversed wheel, drags, host values and tooltips of the switch; the press zone, the drag law,
// the wheel anywhere and the faces of the pot.

#include "harness/Harness.h"
#include "panels/kit/Colours.h"
#include "panels/kit/NeveEqGainPot.h"
#include "panels/kit/NeveGainSwitch.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto driveId = "preamp.neve1073.drive"; // 0 … 100 %, step 0.5, default 0
constexpr auto highId = "eq.neve1073.highGainDb"; // −16 … 16 dB, step 0.1

// One tree serves both controls, so it takes the preamp and the equaliser prefix. It must stay
// above the gesture counter, which is built on its processor.
class NeveGainControlsTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "preamp.neve1073.", "eq.neve1073." } };
    kol::test::GestureCounter gestures { tree.processor() };

    // Both controls: 200 × 200, knob at (100, 100) with radius 30.
    static constexpr juce::Point<float> centre { 100.0f, 100.0f };
    static constexpr float r = 30.0f;

    // Tests that need a starting position set the parameter before calling this; the reset at the
    // end keeps that out of the counts.
    std::unique_ptr<NeveGainSwitch> makeSwitch()
    {
        auto s = std::make_unique<NeveGainSwitch> (tree.continuous (driveId));
        s->setBounds (0, 0, 200, 200);
        s->centreOverride = centre;
        s->radius = r;
        gestures.reset();
        return s;
    }

    std::unique_ptr<NeveEqGainPot> makePot()
    {
        // The range of 16 equals the parameter's own limits, so the pot can show all its values
        // and 190 px of arc cover 32 dB.
        auto p = std::make_unique<NeveEqGainPot> (tree.continuous (highId), 16.0f);
        p->setBounds (0, 0, 200, 200);
        p->centreOverride = centre;
        p->radius = r;
        gestures.reset();
        return p;
    }
};

TEST_F (NeveGainControlsTest, DriveValuesShowTheNearestPositionAndOffOutsideThem)
{
    struct Case
    {
        float drive;
        int index;
    };
    // The positions stand for 25, 50, 75, 100 and 0; OFF below 12.5 and from 112.5 up.
    const Case table[] = { { -40.0f, 4 }, { 0.0f, 4 }, { 12.4f, 4 }, { 12.6f, 0 }, { 25.0f, 0 }, { 37.4f, 0 },
        { 37.6f, 1 }, { 62.0f, 1 }, { 63.0f, 2 }, { 75.0f, 2 }, { 88.0f, 3 }, { 100.0f, 3 }, { 112.4f, 3 },
        { 112.6f, 4 }, { 1.0e9f, 4 }, { -1.0e9f, 4 } };
    // Index i from 0 to 3 stands for 25 · (i + 1), and borders lie halfway between neighbours:
    // 37.4 is nearer to 25 and gives 0, 37.6 is nearer to 50 and gives 1. Values far outside the
    // range must end at OFF, not at an index off the table.
    for (const auto& c : table)
        EXPECT_EQ (NeveGainSwitch::indexForDrive (c.drive), c.index) << c.drive;

    auto s = makeSwitch();
    struct HostCase
    {
        float drive;
        int index;
        const char* tooltip;
    };
    // The values jump between distant positions, so the index and tooltip have to follow the
    // parameter itself and can't rely on neighbouring steps.
    for (const auto& c : { HostCase { 0.0f, 4, "1073 Drive  -  OFF" }, HostCase { 100.0f, 3, "1073 Drive  -  +10 dB" },
             HostCase { 12.0f, 4, "1073 Drive  -  OFF" }, HostCase { 13.0f, 0, "1073 Drive  -  -20 dB" },
             HostCase { 70.0f, 2, "1073 Drive  -  0 dB" }, HostCase { 40.0f, 1, "1073 Drive  -  -10 dB" } })
    {
        tree.setPlain (driveId, c.drive);
        EXPECT_EQ (s->getIndex(), c.index) << c.drive;
        EXPECT_EQ (s->getTooltip(), c.tooltip) << c.drive;
    }
    // Index 1 is what the last host value, 40, had selected.
    tree.hostSet (driveId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (s->getIndex(), 1) << "a value that is not a number changes nothing";
}

TEST_F (NeveGainControlsTest, LegendClicksSendTheirDriveValuesAndMicLegendsDoNothing)
{
    // 50 is index 1, which the loop doesn't click, so the first click is sure to be a change.
    tree.setPlain (driveId, 50.0f);
    auto s = makeSwitch();
    Mouse mouse (*s);
    const float expected[] = { 25.0f, 50.0f, 75.0f, 100.0f, 0.0f };
    // No index follows itself, so each click must give exactly one gesture with one change. The
    // order ends on 3, which the repeated click after the loop relies on.
    for (int i : { 4, 2, 0, 3 })
    {
        gestures.reset();
        mouse.click (s->legendCentre (i));
        EXPECT_FLOAT_EQ (tree.plain (driveId), expected[i]) << NeveGainSwitch::labelFor (i);
        EXPECT_EQ (s->getIndex(), i);
        EXPECT_EQ (gestures.of (driveId), (GestureCounts { 1, 1, 1 })) << NeveGainSwitch::labelFor (i);
    }
    gestures.reset();
    mouse.click (s->legendCentre (3));
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the selected legend again";

    // The MIC legends stand at 1.97 r, outside the 1.5 r grab circle, and are not hit-tested.
    for (const float micDeg : { 165.0f, 195.0f, 225.0f, 250.0f, 275.0f, 300.0f, 325.0f, 355.0f })
        mouse.click (Mouse::onArc (centre, 1.97f * r, micDeg));
    // The clicks land at 59.1 px and the grab circle ends at 45 px, so neither a drag nor a
    // selection may begin.
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_EQ (s->getIndex(), 3);
}

// Up lowers the index, which also lowers the drive from 75 to 50. OFF is the last index although
// its drive is 0, so the drive doesn't fall steadily along the legends.
TEST_F (NeveGainControlsTest, WheelUpSelectsThePreviousLegendAndTheEndsHold)
{
    tree.setPlain (driveId, 75.0f); // "0"
    auto s = makeSwitch();
    Mouse mouse (*s);
    mouse.wheelUp ({ 5.0f, 5.0f }); // anywhere on the switch
    EXPECT_EQ (s->getIndex(), 1);
    EXPECT_FLOAT_EQ (tree.plain (driveId), 50.0f);
    EXPECT_EQ (gestures.of (driveId), (GestureCounts { 1, 1, 1 }));
    // The first notch goes from 1 to 0, the second is held there. With the earlier notch that
    // makes three gestures and two changes.
    mouse.wheelUp (centre, 2);
    EXPECT_EQ (s->getIndex(), 0) << "\"-20\" holds";
    EXPECT_EQ (gestures.of (driveId), (GestureCounts { 3, 3, 2 }));

    // Four notches lead from 0 to 4; the fifth must stay there instead of wrapping round to "-20".
    mouse.wheelDown (centre, 5);
    EXPECT_EQ (s->getIndex(), 4) << "\"OFF\" holds";
    EXPECT_FLOAT_EQ (tree.plain (driveId), 0.0f);
    EXPECT_EQ (s->getTooltip(), "1073 Drive  -  OFF");
}

TEST_F (NeveGainControlsTest, DragWalksClockwiseTowardOffTwentyPixelsAStep)
{
    tree.setPlain (driveId, 25.0f); // "-20"
    auto s = makeSwitch();
    Mouse mouse (*s);
    const auto d = 40.0f;
    const auto degFor = [d] (float px) { return juce::radiansToDegrees (px / d); };

    mouse.press (Mouse::onArc (centre, d, 0.0f));
    // 59 px are two full steps with 19 px left over, so the index goes from 0 to 2.
    mouse.arcTo (centre, d, 0.0f, degFor (59.0f), 0.5f);
    EXPECT_EQ (s->getIndex(), 2);
    EXPECT_FLOAT_EQ (tree.plain (driveId), 75.0f);
    EXPECT_EQ (s->getTooltip(), "1073 Drive  -  0 dB");
    // 141 px more, with the 19 px kept, would be eight steps. The index stops at 4, the last
    // position.
    mouse.arcTo (centre, d, degFor (59.0f), degFor (200.0f), 0.5f);
    EXPECT_EQ (s->getIndex(), 4);
    mouse.release();
    EXPECT_FLOAT_EQ (tree.plain (driveId), 0.0f);
    EXPECT_EQ (gestures.begins (driveId), 1);
    EXPECT_EQ (gestures.ends (driveId), 1);

    gestures.reset();
    // The path runs counter-clockwise from 0° because the legends stand between 40° and 140°; a
    // press there could select one instead of testing the grab circle.
    mouse.dragArc (centre, 1.5f * r + 0.5f, 0.0f, -90.0f, 1.0f);
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "outside 1.5 r";
    // degFor works for 40 px, so the angle is scaled by 40 / 44.5 to keep the arc at 41 px on this
    // wider circle. That is two steps, from 4 back to 2.
    mouse.dragArc (centre, 1.5f * r - 0.5f, 0.0f, -degFor (41.0f) * d / (1.5f * r - 0.5f), 0.5f);
    EXPECT_EQ (s->getIndex(), 2) << "within 1.5 r: two steps back";
}

TEST_F (NeveGainControlsTest, GainPotTakesPressesWithinItsZoneAndTheWheelAnywhere)
{
    auto pot = makePot();
    Mouse mouse (*pot);
    // 39.5 px is half a pixel outside the zone. The drag further down uses 38.5 px, so the two
    // enclose the edge at 39 px.
    mouse.dragArc (centre, 1.3f * r + 0.5f, 200.0f, 260.0f, 1.0f);
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "outside 1.3 r";

    // 190 px of arc cross the whole 32 dB: 47.5 px are 8 dB.
    const auto d = 1.3f * r - 0.5f;
    mouse.dragArc (centre, d, 200.0f, 200.0f + juce::radiansToDegrees (47.5f / d), 0.5f);
    EXPECT_NEAR (pot->getGainDb(), 8.0f, 0.05f);
    EXPECT_NEAR (tree.plain (highId), 8.0f, 0.051f);
    EXPECT_EQ (gestures.begins (highId), 1);
    EXPECT_EQ (gestures.ends (highId), 1);

    // 15.8 is less than one 0.5 dB notch below the top, so the next notch would give 16.3 and has
    // to be cut to 16. That is still a change; the notch after it opens and closes a gesture
    // without one.
    tree.setPlain (highId, 15.8f);
    gestures.reset();
    mouse.wheelUp ({ 3.0f, 197.0f });
    EXPECT_FLOAT_EQ (pot->getGainDb(), 16.0f) << "wheel events count anywhere on the pot, held at +16";
    EXPECT_EQ (gestures.of (highId), (GestureCounts { 1, 1, 1 }));
    mouse.wheelUp (centre);
    EXPECT_EQ (gestures.of (highId), (GestureCounts { 2, 2, 1 }));
    mouse.wheelDown (centre, 3);
    // Three notches down from exactly 16 give 14.5. Had the pot stored the part cut off at the
    // top, the result would be higher.
    EXPECT_NEAR (tree.plain (highId), 14.5f, 1.0e-4f);
    EXPECT_EQ (pot->getTooltip(), "1073 High Gain  -  14.5");

    tree.hostSet (highId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR (pot->getGainDb(), 14.5f, 1.0e-4f);
}

TEST_F (NeveGainControlsTest, FacesPointZeroStraightDownAndScaleWithTheirRadius)
{
    // The pointer stands at 180° + 135° · gain / range, so full boost is at 315° and full cut at
    // 45° whatever the range.
    EXPECT_FLOAT_EQ (EqGainBinding::pointerDeg (0.0f, 16.0f), 180.0f);
    EXPECT_FLOAT_EQ (EqGainBinding::pointerDeg (16.0f, 16.0f), 315.0f);
    EXPECT_FLOAT_EQ (EqGainBinding::pointerDeg (-18.0f, 18.0f), 45.0f);
    for (int i = 0; i < NeveGainSwitch::positions; ++i)
        EXPECT_FLOAT_EQ (NeveGainSwitch::legendDeg (i), 40.0f + 25.0f * float (i));

    // The pot face's scale: 19 dots of radius 0.26·l at 5.3·l, l = radius / 3.6, from 45° to 315°.
    const auto l = r / 3.6f;
    const auto image = kol::test::paintToImage (
        200, 200, [] (juce::Graphics& g) { NeveEqGainPot::drawFace (g, centre, r, 0.0f, 16.0f); });
    // 19 dots over 270° are 15° apart, so these three are the first, the middle and the last. The
    // empty spot at 30° is one spacing before the first and shows that the scale doesn't run on.
    for (const float deg : { 45.0f, 180.0f, 315.0f })
        EXPECT_TRUE (kol::test::colourNear (
            kol::test::pixelAt (image, Mouse::onArc (centre, 5.3f * l, deg)), n73::ink.withAlpha (0.9f), 4))
            << deg;
    EXPECT_EQ (kol::test::pixelAt (image, Mouse::onArc (centre, 5.3f * l, 30.0f)).getAlpha(), 0) << "no dot at 30°";

    // The picture is only written out for viewing; no expectation is tied to it.
    kol::test::renderPainterPng (
        "neve-gainswitch-face", 200, 200, [] (juce::Graphics& g) { NeveGainSwitch::drawFace (g, centre, r, 2, 1); });
    auto pot = makePot();
    // With a radius of 0 the pot has to find one from its bounds. The check asks only for a valid
    // image, not for a certain size.
    pot->radius = 0.0f;
    kol::test::renderPng (*pot, "neve-gainpot-fallback");
    EXPECT_TRUE (kol::test::snapshot (*pot).isValid());
}

} // namespace
