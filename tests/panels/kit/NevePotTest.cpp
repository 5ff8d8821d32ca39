// NevePot: press zone, the drag law (190 px of arc per span, dead band 0.02 units, remainder
// kept, reversed), the wheel law, host values, gestures and tooltips.

#include "panels/kit/NevePot.h"
#include "harness/Harness.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;

namespace
{

// Turns a pot bound to a real parameter by simulated drags, wheel events and host writes, and
// checks the parameter, the shown value, the gestures and the tooltip. Drags are given as arcs
// around the centre because the pot counts arc length; 190 px stand for its whole range, so
// expected values are px / 190 times the span. Building a pot clears the gesture counts, so a
// value set afterwards needs its own reset where counts matter. Value tolerances allow for the
// parameter's rounding to its step.
constexpr auto makeupId = "comp.neve2254.compMakeupDb"; // 0 … 20 dB, step 0.1
// Wider than the range given to the pot in the host test, so values beyond the pot's ends can be
// sent.
constexpr auto thresholdId = "comp.neve2254.compThresholdDb"; // −20 … 10 dB, step 0.1
constexpr auto releaseId = "limiter.altec436c.release"; // 0.3 … 1.3, step 0.01
// One percent of this span is exactly one parameter step, so wheel results can be compared without
// a tolerance.
constexpr auto reductionId = "comp.la2a.peakReduction"; // 0 … 100, step 1

class NevePotTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.neve2254.", "limiter.altec436c.", "comp.la2a." } };
    kol::test::GestureCounter gestures { tree.processor() };

    /** A 100 × 100 pot (centre (50, 50), knob radius 30) on the parameter between min and max. */
    std::unique_ptr<NevePot> makePot (const char* id, float minValue, float maxValue)
    {
        // The range belongs to the pot and may be narrower than the parameter's own.
        auto pot = std::make_unique<NevePot> (tree.param (id), minValue, maxValue, juce::Colour (0xff2a2c30u));
        pot->setBounds (0, 0, 100, 100);
        gestures.reset();
        return pot;
    }

    // Holds only for the 100 × 100 bounds set in makePot.
    static constexpr juce::Point<float> centre { 50.0f, 50.0f };
};

TEST_F (NevePotTest, PressCountsWithinOnePointThreeRadii)
{
    struct Case
    {
        float distance;
        bool starts;
    };
    // The limit is 1.3 · 30 = 39 px and belongs to the zone: 39.0 starts a drag, 39.5 does not.
    for (const auto& c : { Case { 0.0f, true }, Case { 39.0f, true }, Case { 39.5f, false }, Case { 48.0f, false } })
    {
        // The previous case may have raised the value, and the last check needs a start at zero.
        tree.setPlain (makeupId, 0.0f);
        auto pot = makePot (makeupId, 0.0f, 20.0f);
        kol::test::Mouse mouse (*pot);
        mouse.press (kol::test::Mouse::onArc (centre, c.distance, 90.0f));
        // An arc of radius 0 would not move at all, so a press in the middle continues at 20 px,
        // where the quarter turn is 31 px long.
        mouse.arcTo (centre, std::max (c.distance, 20.0f), 90.0f, 180.0f);
        mouse.release();
        const auto expected = c.starts ? 1 : 0;
        EXPECT_EQ (gestures.begins (makeupId), expected) << "press at " << c.distance << " px";
        EXPECT_EQ (gestures.ends (makeupId), expected) << "press at " << c.distance << " px";
        EXPECT_EQ (tree.plain (makeupId) > 0.0f, c.starts) << "press at " << c.distance << " px";
    }
}

TEST_F (NevePotTest, ArcOf190PixelsCrossesTheWholeSpanInOneGesture)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    kol::test::Mouse mouse (*pot);
    // Half the span: 95 px of arc at 30 px from the centre.
    const auto halfTurnDeg = juce::radiansToDegrees (95.0f / 30.0f);
    mouse.dragArc (centre, 30.0f, 200.0f, 200.0f + halfTurnDeg, 1.0f);
    // 95 / 190 · 20 = 10 dB; the tolerance is just over one step of 0.1.
    EXPECT_NEAR (tree.plain (makeupId), 10.0f, 0.11f);
    EXPECT_NEAR (pot->getValue(), 10.0f, 0.11f);
    const auto counts = gestures.of (makeupId);
    EXPECT_EQ (counts.begins, 1);
    EXPECT_EQ (counts.ends, 1);
    // Shows that the value is sent while dragging and not only on release.
    EXPECT_GT (counts.changes, 10);

    // Counter-clockwise back over the same arc returns to the start.
    mouse.dragArc (centre, 30.0f, 200.0f + halfTurnDeg, 200.0f, 1.0f);
    EXPECT_NEAR (tree.plain (makeupId), 0.0f, 0.11f);
}

TEST_F (NevePotTest, MovesBelowTheDeadBandAreCollectedUntilTheyPassIt)
{
    // A span of 1: the dead band of 0.02 is 3.8 px of arc.
    auto pot = makePot (releaseId, 0.3f, 1.3f);
    tree.setPlain (releaseId, 0.8f);
    // setPlain above came after makePot had cleared the counts, so they are cleared again.
    gestures.reset();
    kol::test::Mouse mouse (*pot);
    const auto pxToDeg = [] (float px) { return juce::radiansToDegrees (px / 30.0f); };
    mouse.press (kol::test::Mouse::onArc (centre, 30.0f, 90.0f));
    // 3.6 px are 0.0189, just under the dead band, walked in moves of 0.5 px. The value must stay
    // although the parameter's step of 0.01 is finer.
    mouse.arcTo (centre, 30.0f, 90.0f, 90.0f + pxToDeg (3.6f), pxToDeg (0.5f));
    EXPECT_EQ (gestures.changes (releaseId), 0);
    EXPECT_FLOAT_EQ (pot->getValue(), 0.8f);
    // The total reaches 4.0 px, or 0.021, and only now is a value sent. No single move is long
    // enough, so this fails if the earlier travel is thrown away.
    mouse.arcTo (centre, 30.0f, 90.0f + pxToDeg (3.6f), 90.0f + pxToDeg (4.0f), pxToDeg (0.5f));
    mouse.release();
    EXPECT_EQ (gestures.changes (releaseId), 1);
    EXPECT_NEAR (tree.plain (releaseId), 0.82f, 0.001f);
}

TEST_F (NevePotTest, EndsHoldAndAReversalMovesAtOnce)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    tree.setPlain (makeupId, 20.0f);
    kol::test::Mouse mouse (*pot);
    mouse.press (kol::test::Mouse::onArc (centre, 30.0f, 90.0f));
    // 110 degrees are 57.6 px pushed against the upper end. If they were stored, the way back
    // would first have to use them up.
    mouse.arcTo (centre, 30.0f, 90.0f, 200.0f);
    EXPECT_FLOAT_EQ (tree.plain (makeupId), 20.0f);
    // 2 px back: 0.21 dB, past the dead band at once because nothing was kept at the end.
    mouse.arcTo (centre, 30.0f, 200.0f, 200.0f - juce::radiansToDegrees (2.0f / 30.0f), 0.5f);
    mouse.release();
    // 2 / 190 · 20 = 0.21, which the parameter rounds to 0.2; the tolerance is half a step.
    EXPECT_NEAR (tree.plain (makeupId), 19.8f, 0.051f);
}

TEST_F (NevePotTest, ReversedPotRunsCounterClockwise)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    pot->reversed = true;
    tree.setPlain (makeupId, 0.0f);
    // 495 = 225 + 270: the minimum sits at the clockwise end and the maximum at 225.
    EXPECT_NEAR (pot->pointerAngle(), juce::degreesToRadians (495.0f), 1.0e-5f);
    tree.setPlain (makeupId, 20.0f);
    EXPECT_NEAR (pot->pointerAngle(), juce::degreesToRadians (225.0f), 1.0e-5f);

    kol::test::Mouse mouse (*pot);
    // Starts from the 20 dB set above, so a clockwise half span lowers the value to 10.
    mouse.dragArc (centre, 30.0f, 100.0f, 100.0f + juce::radiansToDegrees (95.0f / 30.0f), 1.0f);
    EXPECT_NEAR (tree.plain (makeupId), 10.0f, 0.11f);
    mouse.wheelUp (centre);
    // One percent of 20 dB is 0.2, and up means down on a reversed pot; the two events below add
    // 0.4.
    EXPECT_NEAR (tree.plain (makeupId), 9.8f, 0.11f);
    mouse.wheelDown (centre, 2);
    EXPECT_NEAR (tree.plain (makeupId), 10.2f, 0.11f);
}

TEST_F (NevePotTest, EachWheelEventIsOneGestureOfOnePercent)
{
    auto pot = makePot (reductionId, 0.0f, 100.0f);
    kol::test::Mouse mouse (*pot);
    // Three events are three separate gestures, not one joined gesture with three changes.
    mouse.wheelUp (centre, 3);
    EXPECT_FLOAT_EQ (tree.plain (reductionId), 3.0f);
    EXPECT_EQ (gestures.of (reductionId), (GestureCounts { 3, 3, 3 }));

    mouse.wheel (centre, 0.0f, 0.5f); // horizontal only: down
    EXPECT_FLOAT_EQ (tree.plain (reductionId), 2.0f);

    tree.setPlain (reductionId, 100.0f);
    gestures.reset();
    mouse.wheelUp (centre);
    EXPECT_FLOAT_EQ (tree.plain (reductionId), 100.0f);
    EXPECT_EQ (gestures.of (reductionId), (GestureCounts { 1, 1, 0 })) << "a gesture without a value at the end";
}

TEST_F (NevePotTest, HostValuesShowAtOnceClampedToTheKnobsRangeAndNonNumbersAreIgnored)
{
    // Only −10 … 5 of the parameter's −20 … 10, so pot and host can disagree.
    auto pot = makePot (thresholdId, -10.0f, 5.0f);
    auto& param = tree.param (thresholdId);
    tree.setPlain (thresholdId, 2.5f);
    EXPECT_FLOAT_EQ (pot->getValue(), 2.5f);
    EXPECT_EQ (pot->getTooltip(), "2254 Comp Threshold  -  2.5");

    tree.setPlain (thresholdId, -20.0f); // beyond the knob's own range: shown at its end
    EXPECT_FLOAT_EQ (pot->getValue(), -10.0f);
    // Writing the clamped value back would overwrite what the host has set.
    EXPECT_FLOAT_EQ (tree.plain (thresholdId), -20.0f) << "the pot does not write back";

    tree.hostSet (thresholdId, 1.7f); // a normalised value out of range
    EXPECT_FLOAT_EQ (pot->getValue(), 5.0f);

    // Gives the pot a known value that the following NaN must leave in place.
    tree.setPlain (thresholdId, 1.0f);
    tree.hostSet (thresholdId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (pot->getValue(), 1.0f);
    auto image = kol::test::snapshot (*pot);
    EXPECT_TRUE (image.isValid());
    param.setValueNotifyingHost (0.5f);
    // Half of the parameter's range, −20 + 15, not half of the pot's, which would be −2.5. It also
    // shows that the pot follows again after the NaN.
    EXPECT_FLOAT_EQ (pot->getValue(), -5.0f);
}

TEST_F (NevePotTest, TooltipReturnsToTheValueTextAfterEveryChange)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    EXPECT_EQ (pot->getTooltip(), "2254 Comp Makeup  -  0.0");
    kol::test::Mouse mouse (*pot);
    using Step = std::function<void()>;
    const Step steps[] = {
        [&] { tree.setPlain (makeupId, 4.0f); },
        [&] { mouse.wheelUp (centre); },
        [&] { mouse.dragArc (centre, 30.0f, 90.0f, 150.0f); },
    };
    for (const auto& step : steps)
    {
        // Replaces the text before each step, so that a step which does not refresh it fails.
        pot->setTooltip ("ein Hinweis");
        step();
        // Compared with paramTip because the dragged value is rounded by the parameter and not
        // known in advance as text.
        EXPECT_EQ (pot->getTooltip(), paramTip (tree.param (makeupId)));
    }
}

TEST_F (NevePotTest, FaceReplacesTheWholeDefaultLook)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    juce::Point<float> seenCentre;
    float seenRadius = 0.0f, seenAngle = -1.0f;
    pot->radius = 22.0f;
    pot->face = [&] (juce::Graphics&, juce::Point<float> c, float r, float a)
    {
        seenCentre = c;
        seenRadius = r;
        seenAngle = a;
    };
    tree.setPlain (makeupId, 5.0f);
    const auto image = kol::test::snapshot (*pot);
    // The face only records its arguments, so any painted pixel would come from the default look.
    EXPECT_TRUE (kol::test::paintedArea (image).isEmpty());
    EXPECT_EQ (seenCentre, centre);
    EXPECT_FLOAT_EQ (seenRadius, 22.0f);
    // 5 of 20 dB is a quarter of the 270 degree sweep: 225 + 67.5 = 292.5.
    EXPECT_NEAR (seenAngle, juce::degreesToRadians (225.0f + 270.0f * 0.25f), 1.0e-5f);
}

TEST_F (NevePotTest, RadiusOverrideScalesThePressZone)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    pot->radius = 10.0f;
    kol::test::Mouse mouse (*pot);
    // The zone shrinks to 1.3 · 10 = 13 px. 14 px would still count with the default radius of 30,
    // so the override must be in effect.
    mouse.press (kol::test::Mouse::onArc (centre, 14.0f, 90.0f));
    mouse.release();
    EXPECT_EQ (gestures.begins (makeupId), 0);
    mouse.press (kol::test::Mouse::onArc (centre, 12.5f, 90.0f));
    mouse.release();
    // The gesture opens with the press itself; the mouse has not moved.
    EXPECT_EQ (gestures.begins (makeupId), 1);
}

TEST_F (NevePotTest, EndValuesRoundToWholeNumbers)
{
    EXPECT_EQ (NevePot::endValueText (-20.0f), "-20");
    EXPECT_EQ (NevePot::endValueText (10.0f), "10");
    // Halves go away from zero, on the negative side too; rounding halves to even would give 0 in
    // both cases.
    EXPECT_EQ (NevePot::endValueText (0.5f), "1");
    EXPECT_EQ (NevePot::endValueText (-0.5f), "-1");
}

TEST_F (NevePotTest, Renders)
{
    auto pot = makePot (makeupId, 0.0f, 20.0f);
    tree.setPlain (makeupId, 7.0f);
    kol::test::renderPng (*pot, "kit-nevepot");
    const auto a = kol::test::snapshot (*pot, 2.0f);
    const auto b = kol::test::snapshot (*pot, 2.0f);
    // Two snapshots with nothing changed in between must match, so painting may not alter what the
    // next painting shows.
    EXPECT_TRUE (kol::test::identical (a, b));
}

} // namespace
