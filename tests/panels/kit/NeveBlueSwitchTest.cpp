// NeveBlueSwitch: legend angles, the drag law (20 px per step, remainder kept), legend clicks,
// hover, the wheel, host values, tooltips, and legend hit boxes that follow the drawn legends at
// any size.

#include "panels/kit/NeveBlueSwitch.h"
#include "harness/Harness.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Operates a rotary switch bound to a real parameter through simulated mouse and wheel input and
// through host writes, then reads back index, parameter value, gesture counts and tooltip. Input
// travels from the mouse through the switch to the parameter, host values the other way. A test
// usually sets the start value first and builds the switch second, because building it clears the
// gesture counts. Without a start value the ratio begins at index 1. Geometry tests compare the
// legend hit boxes with computed positions and with the painted pixels.
constexpr auto ratioId = "comp.neve2254.compRatio"; // five choices, default 1
// Continuous and wider than five positions, so it can deliver fractions and values outside the
// legends.
constexpr auto thresholdId = "comp.neve2254.compThresholdDb"; // float −20 … 10
// The position in this list equals the parameter's plain value, which lets tests look up the
// expected tooltip by index.
const juce::StringArray ratios { "1.5", "2", "3", "4", "6" };
const juce::Colour knobBlue { 0xff1e2c52u };

class NeveBlueSwitchTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.neve2254.", "eq.neve1073." } };
    // Declared after the tree because it takes the tree's processor; it is also destroyed before
    // it.
    kol::test::GestureCounter gestures { tree.processor() };

    /** A size × size switch on the parameter with the labels. */
    std::unique_ptr<NeveBlueSwitch> makeSwitch (const char* id, juce::StringArray labels = ratios, int size = 90)
    {
        auto s = std::make_unique<NeveBlueSwitch> (tree.param (id), std::move (labels), knobBlue);
        // Centre and knob radius follow from the size: 90 gives (45, 45) and 27 px.
        s->setBounds (0, 0, size, size);
        // Drops whatever a preceding setPlain counted, so the counts start with the user's first
        // action.
        gestures.reset();
        return s;
    }

    // Valid only for the default size of 90; tests with another size ask the switch for its
    // centre.
    static constexpr juce::Point<float> centre { 45.0f, 45.0f };
};

TEST_F (NeveBlueSwitchTest, LegendAnglesFollowStartStepAndList)
{
    struct Case
    {
        int labels;
        float startDeg, stepDeg;
        std::vector<float> list;
        std::vector<float> expected;
    };
    // Without a positive step the legends spread over 240 degrees from the start: five give 240 /
    // 4 = 60 apart, and a start of 30 with four gives 80 apart, ending at 270. A single legend
    // stays at the start. A list wins only for the indices it covers, so the third legend in that
    // case falls back to 180.
    const Case cases[] = {
        { 5, 60.0f, 0.0f, {}, { 60.0f, 120.0f, 180.0f, 240.0f, 300.0f } },
        { 7, 60.0f, 0.0f, {}, { 60.0f, 100.0f, 140.0f, 180.0f, 220.0f, 260.0f, 300.0f } },
        { 2, 60.0f, 0.0f, {}, { 60.0f, 300.0f } },
        { 1, 60.0f, 0.0f, {}, { 60.0f } },
        { 5, 86.0f, 32.0f, {}, { 86.0f, 118.0f, 150.0f, 182.0f, 214.0f } },
        { 5, 60.0f, 0.0f, { 10.0f, 20.0f }, { 10.0f, 20.0f, 180.0f, 240.0f, 300.0f } },
        { 4, 30.0f, -5.0f, {}, { 30.0f, 110.0f, 190.0f, 270.0f } },
    };
    for (const auto& c : cases)
    {
        juce::StringArray labels;
        for (int i = 0; i < c.labels; ++i)
            labels.add (juce::String (i));
        auto s = makeSwitch (ratioId, labels);
        // Set after construction, so angleDegFor has to read these fields when it is called.
        s->startDeg = c.startDeg;
        s->stepDeg = c.stepDeg;
        s->anglesDeg = c.list;
        for (int i = 0; i < c.labels; ++i)
            EXPECT_FLOAT_EQ (s->angleDegFor (i), c.expected[size_t (i)]) << c.labels << " labels, index " << i;
    }
}

TEST_F (NeveBlueSwitchTest, DragStepsEveryTwentyPixelsAndKeepsTheRemainder)
{
    tree.setPlain (ratioId, 0.0f);
    auto s = makeSwitch (ratioId);
    Mouse mouse (*s);
    // Converts arc length at 30 px from the centre into degrees: 59 px are about 112.7 degrees.
    const auto pxToDeg = [] (float px) { return juce::radiansToDegrees (px / 30.0f); };

    // Twelve o'clock lies in the gap between the legends at 300 and 60 degrees, so this press
    // starts a drag and does not hit a legend.
    mouse.press (Mouse::onArc (centre, 30.0f, 0.0f));
    mouse.arcTo (centre, 30.0f, 0.0f, pxToDeg (59.0f), 1.0f);
    // 59 px make two steps of 20 and leave 19.
    EXPECT_EQ (s->getIndex(), 2);
    EXPECT_FLOAT_EQ (tree.plain (ratioId), 2.0f);
    mouse.arcTo (centre, 30.0f, pxToDeg (59.0f), pxToDeg (60.5f), 1.0f); // the kept 19 px reach 20
    EXPECT_EQ (s->getIndex(), 3);
    mouse.release();
    // Order is begins, ends, changes: the three values 1, 2 and 3 are sent inside one gesture.
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts { 1, 1, 3 })) << "one drag, one gesture";

    mouse.dragArc (centre, 30.0f, 0.0f, -pxToDeg (59.0f), 1.0f);
    EXPECT_EQ (s->getIndex(), 1);
    EXPECT_EQ (tree.plain (ratioId), 1.0f);
}

TEST_F (NeveBlueSwitchTest, DragHoldsTheEndsAndAPressBeyondTheZoneIsIgnored)
{
    tree.setPlain (ratioId, 0.0f);
    auto s = makeSwitch (ratioId); // knob radius 27, press zone 37.8
    Mouse mouse (*s);
    // 300 degrees at 30 px are 157 px, enough for seven steps; the index stops at 4.
    mouse.dragArc (centre, 30.0f, 0.0f, 300.0f, 2.0f);
    EXPECT_EQ (s->getIndex(), 4);
    // 40 degrees are 20.9 px, just one step. Surplus travel kept from the first drag would swallow
    // it.
    mouse.dragArc (centre, 30.0f, 0.0f, -40.0f, 1.0f);
    EXPECT_EQ (s->getIndex(), 3) << "a new drag back moves after 20 px";

    gestures.reset();
    // The arc is about 40 px long and would give two steps if the press counted; the zone ends at
    // 1.4 · 27 = 37.8.
    mouse.dragArc (centre, 38.5f, 0.0f, 60.0f);
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts {})) << "outside 1.4 radii";
}

TEST_F (NeveBlueSwitchTest, LegendClickIsOneGestureAndTheSelectedLegendGivesNone)
{
    tree.setPlain (ratioId, 1.0f);
    auto s = makeSwitch (ratioId);
    Mouse mouse (*s);
    mouse.click (s->legendCentre (3));
    EXPECT_EQ (s->getIndex(), 3);
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts { 1, 1, 1 }));

    gestures.reset();
    // Unlike the wheel at an end stop, a click on the selected legend does not even open a
    // gesture.
    mouse.click (s->legendCentre (3));
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts {}));

    // A legend click starts no drag: moving on does not turn the switch.
    mouse.press (s->legendCentre (0));
    // As a drag this would be about 105 px, or five steps.
    mouse.arcTo (centre, 30.0f, 0.0f, 200.0f);
    mouse.release();
    EXPECT_EQ (s->getIndex(), 0);
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts { 1, 1, 1 }));
}

TEST_F (NeveBlueSwitchTest, HoverFollowsTheLegendUnderThePointer)
{
    auto s = makeSwitch (ratioId);
    Mouse mouse (*s);
    mouse.moveTo (s->legendCentre (1));
    EXPECT_EQ (s->getHover(), 1);
    mouse.moveTo (s->legendCentre (2));
    EXPECT_EQ (s->getHover(), 2);
    mouse.moveTo (centre);
    EXPECT_EQ (s->getHover(), -1);
    // Hover is already -1 here, so the pointer first goes onto a legend to give leave() something
    // to clear.
    mouse.moveTo (s->legendCentre (4));
    mouse.leave();
    EXPECT_EQ (s->getHover(), -1);
}

TEST_F (NeveBlueSwitchTest, WheelStepsOnePositionAndStopsAtTheEnds)
{
    tree.setPlain (ratioId, 3.0f);
    auto s = makeSwitch (ratioId);
    Mouse mouse (*s);
    mouse.wheelUp (centre);
    EXPECT_EQ (s->getIndex(), 4);
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts { 1, 1, 1 }));
    mouse.wheelUp (centre);
    EXPECT_EQ (s->getIndex(), 4);
    EXPECT_EQ (gestures.of (ratioId), (GestureCounts { 2, 2, 1 })) << "at the end: a gesture without a value";
    // A vertical delta of zero counts as down, even though the horizontal delta is positive.
    mouse.wheel (centre, 0.0f, 1.0f); // horizontal only: down
    EXPECT_EQ (s->getIndex(), 3);

    tree.setPlain (ratioId, 0.0f);
    mouse.wheelDown (centre);
    EXPECT_EQ (s->getIndex(), 0);
    EXPECT_EQ (s->getTooltip(), "2254 Comp Ratio  -  1.5");
}

TEST_F (NeveBlueSwitchTest, HostValuesShowAtOnceRoundedAndClamped)
{
    auto s = makeSwitch (thresholdId);
    struct Case
    {
        float plain;
        int index;
    };
    // The index is the plain value rounded and held to 0 … 4. The last case leaves index 1, which
    // the check for a value that is not a number relies on.
    for (const auto& c : { Case { 2.6f, 3 }, Case { -3.0f, 0 }, Case { 9.0f, 4 }, Case { 1.4f, 1 } })
    {
        tree.setPlain (thresholdId, c.plain);
        EXPECT_EQ (s->getIndex(), c.index) << c.plain;
        EXPECT_EQ (s->getTooltip(), "2254 Comp Threshold  -  " + ratios[c.index]) << c.plain;
    }
    tree.hostSet (thresholdId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (s->getIndex(), 1) << "a value that is not a number changes nothing";
    // Written before the switch exists, so its first reading of the parameter must clamp too.
    tree.hostSet (ratioId, 7.5f);
    auto ratio = makeSwitch (ratioId);
    EXPECT_EQ (ratio->getIndex(), 4);
    EXPECT_TRUE (kol::test::snapshot (*ratio).isValid());
}

TEST_F (NeveBlueSwitchTest, TooltipReturnsToNameAndLegendAfterEveryChange)
{
    auto s = makeSwitch (ratioId);
    EXPECT_EQ (s->getTooltip(), "2254 Comp Ratio  -  2");
    Mouse mouse (*s);
    using Step = std::function<void()>;
    // One step each for the host, the wheel and a drag. Each really changes the value: 1 to 3, to
    // 2, and back to 3, as 60 degrees are 31.4 px.
    const Step steps[] = {
        [&] { tree.setPlain (ratioId, 3.0f); },
        [&] { mouse.wheelDown (centre); },
        [&] { mouse.dragArc (centre, 30.0f, 0.0f, 60.0f); },
    };
    for (const auto& step : steps)
    {
        // A foreign text first, so a tooltip that was simply never touched cannot pass.
        s->setTooltip ("ein Hinweis");
        step();
        EXPECT_EQ (s->getTooltip(), "2254 Comp Ratio  -  " + ratios[s->getIndex()]);
    }
}

TEST_F (NeveBlueSwitchTest, DefaultLegendHitBoxesFollowTheDrawnLegendsAtAnySize)
{
    for (const auto size : { 45, 90, 135 })
    {
        tree.setPlain (ratioId, 0.0f);
        auto s = makeSwitch (ratioId, ratios, size);
        // Default legends are laid out for 45 px and grow with the size: at 90 they sit 27 + 16 =
        // 43 px from the centre.
        const auto unit = float (size) / 45.0f;
        const auto c = s->centre();
        const auto r = s->knobRadius();
        for (int i = 0; i < ratios.size(); ++i)
            EXPECT_NEAR (s->legendCentre (i).getDistanceFrom (c), r + 8.0f * unit, 1.0e-3f) << size;

        // Every legend pixel (all that is painted outside the knob) lies in its legend's hit box.
        const auto image = kol::test::snapshot (*s);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const juce::Point<float> p (float (x) + 0.5f, float (y) + 0.5f);
                // Skips faint edge pixels and the knob with a 2 px margin; what is left belongs to
                // the legends.
                if (image.getPixelAt (x, y).getAlpha() < 40 || p.getDistanceFrom (c) < r + 2.0f)
                    continue;
                EXPECT_GE (s->legendAt (p), 0) << "size " << size << ": legend pixel at " << x << ", " << y;
            }

        const auto legend = s->legendCentre (2);
        // The box reaches 11 units sideways and 6 up or down, bracketed by half a unit on either
        // side. legendAt is pure geometry: at size 90 the lower probe lies outside the component
        // and still hits.
        const auto hits = [&] (float dx, float dy) { return s->legendAt (legend + juce::Point<float> (dx, dy)) == 2; };
        EXPECT_TRUE (hits (10.5f * unit, 0.0f)) << size;
        EXPECT_FALSE (hits (11.5f * unit, 0.0f)) << size;
        EXPECT_TRUE (hits (0.0f, 5.5f * unit)) << size;
        EXPECT_FALSE (hits (0.0f, 6.5f * unit)) << size;

        Mouse mouse (*s);
        // Near a corner of the box instead of its middle. At size 90 this point is about 23.5 px
        // from the centre, over the knob, so legends must be tested before a drag starts.
        mouse.click (s->legendCentre (1) - juce::Point<float> (9.0f * unit, 4.0f * unit));
        EXPECT_EQ (s->getIndex(), 1) << "a click on the drawn legend selects it at size " << size;
    }
}

TEST_F (NeveBlueSwitchTest, ScaledLegendHitBoxesSitAtTheLegendRadius)
{
    auto s = makeSwitch (ratioId, ratios, 200);
    s->scaledLegends = true;
    s->radius = 20.0f;
    s->centreOverride = { 90.0f, 110.0f };
    s->startDeg = 86.0f;
    s->stepDeg = 32.0f;
    EXPECT_EQ (s->centre(), juce::Point<float> (90.0f, 110.0f));
    // Legend 1 stands at 86 + 32 = 118 degrees, 41.4 px out. Its box reaches 11 px sideways and 7
    // px up or down here.
    const auto legend = apiPointOnCircle (s->centre(), juce::degreesToRadians (118.0f), 2.07f * 20.0f);
    EXPECT_EQ (s->legendAt (legend + juce::Point<float> (10.9f, 6.9f)), 1);
    EXPECT_EQ (s->legendAt (legend + juce::Point<float> (11.1f, 0.0f)), -1);
    EXPECT_EQ (s->legendAt (legend + juce::Point<float> (0.0f, 7.1f)), -1);

    s->legendRadius = 0.0f; // every box on the centre: the first wins
    Mouse mouse (*s);
    // Starts away from 0 so that choosing the first legend is a visible change.
    tree.setPlain (ratioId, 3.0f);
    mouse.click (s->centre());
    EXPECT_EQ (s->getIndex(), 0);
    kol::test::renderPng (*s, "kit-neveblueswitch-73");
}

TEST_F (NeveBlueSwitchTest, FaceReplacesTheLookAndGetsIndexAndHover)
{
    auto s = makeSwitch (ratioId);
    // -2 cannot come from the switch by accident, since -1 already means no hover.
    int seenIndex = -2, seenHover = -2;
    s->face = [&] (juce::Graphics&, juce::Point<float>, float, const juce::StringArray& labels, int index, int hover)
    {
        EXPECT_EQ (labels, ratios);
        seenIndex = index;
        seenHover = hover;
    };
    Mouse mouse (*s);
    mouse.moveTo (s->legendCentre (4));
    // Taking the snapshot is what calls the face. The face paints nothing, so an empty area proves
    // the default look is not drawn beneath it.
    EXPECT_TRUE (kol::test::paintedArea (kol::test::snapshot (*s)).isEmpty());
    EXPECT_EQ (seenIndex, 1);
    EXPECT_EQ (seenHover, 4);
}

TEST_F (NeveBlueSwitchTest, Renders)
{
    tree.setPlain (ratioId, 2.0f);
    auto s = makeSwitch (ratioId, ratios, 120);
    kol::test::renderPng (*s, "kit-neveblueswitch");
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*s, 2.0f), kol::test::snapshot (*s, 2.0f)));
}

} // namespace
