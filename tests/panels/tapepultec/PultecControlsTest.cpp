// The Pultec EQP-1A controls: the knob's clickable numerals, its drag law (19 px per unit, a lever
// of at least 14 px, dead band 0.05), wheel steps of 0.5, the brighter numeral; the step switch's
// labels, drag law (20 px per step with the remainder carried, lever of at least 10 px) and wheel;
// the key switch drawn from its toggle state alone.

#include "harness/Harness.h"
#include "panels/console/PultecKeySwitch.h"
#include "panels/console/PultecKnob.h"
#include "panels/console/PultecStepSwitch.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

#include <limits>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Tests each control by itself, without a faceplate: the knob and the step switch sit on
// parameters of a test tree, the key switch on none. The mouse helper presses, drags along arcs
// and turns the wheel, then the control's value, the plain parameter value and the gesture counts
// are compared. Drags are given as pixels of arc and turned into angles for the lever in use, so
// the expected values follow directly from the pixels per unit or per step. The 200 × 200 boxes
// put each centre at (100, 100) and leave room for presses just beyond the accepted radius.
constexpr auto boostId = "eq.pultec.lowBoost"; // 0 … 10, step 0.1
constexpr auto highFreqId = "eq.pultec.highFrequencyHz"; // 7 choices
constexpr float pi = juce::MathConstants<float>::pi;

// The helpers set the parameter first, then build the control and clear the counter, so a control
// starts in step with its parameter and with no gestures counted. The caller owns the control,
// which must go before the fixture's tree.
class PultecControlsTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.pultec." } };
    kol::test::GestureCounter gestures { tree.processor() };
    static constexpr juce::Point<float> centre { 100.0f, 100.0f };

    /** A 200 × 200 knob: radius 0.335 · 200 = 67 about (100, 100). */
    std::unique_ptr<PultecKnob> makeKnob (float value)
    {
        tree.setPlain (boostId, value);
        auto knob = std::make_unique<PultecKnob> (tree.param (boostId));
        knob->setBounds (0, 0, 200, 200);
        gestures.reset();
        return knob;
    }

    /** A 200 × 200 high-frequency switch as the faceplate labels it: radius 48 about (100, 100). */
    std::unique_ptr<PultecStepSwitch> makeSwitch (int index)
    {
        // For a choice parameter the plain value is the index, so index 4 selects the label "10".
        tree.setPlain (highFreqId, float (index));
        // The last two arguments are the angle of the first label and the sweep: seven labels over
        // 180° from -90° stand 30° apart, from 9 o'clock over the top to 3 o'clock.
        auto sw = std::make_unique<PultecStepSwitch> (
            tree.param (highFreqId), juce::StringArray { "3", "4", "5", "8", "10", "12", "16" }, -90.0f, 180.0f);
        sw->setBounds (0, 0, 200, 200);
        gestures.reset();
        return sw;
    }

    // Degrees that cover px of arc at distance d: 19 px at 40 px is 0.475 radians, about 27°.
    static float deg (float px, float d) { return juce::radiansToDegrees (px / d); }
};

TEST_F (PultecControlsTest, KnobGeometryAndBinding)
{
    auto knob = makeKnob (6.3f);
    EXPECT_FLOAT_EQ (knob->knobRadius(), 67.0f);
    EXPECT_EQ (knob->knobCentre(), centre);
    EXPECT_FLOAT_EQ (knob->getValue(), 6.3f);
    EXPECT_EQ (knob->getTooltip(), paramTip (tree.param (boostId)));
    EXPECT_NEAR (PultecKnob::angleFor (5.0f), 2.0f * pi, 1.0e-5f) << "5 stands at 12 o'clock";
    // Together with the value at 5 this fixes the scale: 135° for six units, so 22.5° per unit.
    // The angle keeps growing past 12 o'clock instead of wrapping to 0.
    EXPECT_NEAR (PultecKnob::angleFor (-1.0f), 225.0f * n73::radPerDeg, 1.0e-6f);

    // A radius and centre set from outside take the place of those derived from the bounds, and
    // the numerals must move with them: 1.3 · 20 = 26 px above the new centre.
    knob->radius = 20.0f;
    knob->centre = { 40.0f, 60.0f };
    EXPECT_EQ (knob->knobCentre(), juce::Point<float> (40.0f, 60.0f));
    EXPECT_NEAR (knob->numeralCentre (5).y, 60.0f - 26.0f, 1.0e-4f) << "numerals 1.3 radii out";

    tree.setPlain (boostId, 10.0f);
    EXPECT_FLOAT_EQ (knob->getValue(), 10.0f);
    // Bypasses the plain-value helper to deliver a broken host value. The knob has to keep the 10
    // it showed before.
    tree.hostSet (boostId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (knob->getValue(), 10.0f) << "a value that is not a number is ignored";
}

TEST_F (PultecControlsTest, ClickingANumeralSetsItInOneGestureAndNothingWhenAlreadyThere)
{
    struct Case
    {
        float start;
        int numeral;
        GestureCounts counts;
    };
    // The last case clicks the numeral the knob already stands on and expects empty counts: not
    // even a begin and end without a change.
    const Case cases[] = {
        { 6.3f, 0, { 1, 1, 1 } },
        { 0.0f, 7, { 1, 1, 1 } },
        { 10.0f, 10, {} },
    };
    for (const auto& c : cases)
    {
        auto knob = makeKnob (c.start);
        Mouse mouse (*knob);
        // Aims 12.7 px right of and 10 px above the numeral's centre, close to the edge of the
        // area that answers. The check at 0.21 radii further down falls just outside it, which
        // puts the half width at about 0.2 radii.
        const auto p = knob->numeralCentre (c.numeral) + juce::Point<float> (0.19f * 67.0f, -0.15f * 67.0f);
        EXPECT_EQ (knob->numeralAt (p), c.numeral);
        mouse.click (p);
        EXPECT_FLOAT_EQ (tree.plain (boostId), float (c.numeral)) << c.start << " -> " << c.numeral;
        EXPECT_EQ (gestures.of (boostId), c.counts) << c.start << " -> " << c.numeral;
        EXPECT_FALSE (knob->isDragging()) << "a numeral click starts no drag";
    }

    auto knob = makeKnob (3.0f);
    EXPECT_EQ (knob->numeralAt (knob->numeralCentre (4) + juce::Point<float> (0.21f * 67.0f, 0.0f)), -1);
    Mouse mouse (*knob);
    // 1.41 · 67 = 94.5 px is still inside the 200 px box, so the press does arrive and the knob
    // itself has to turn it down.
    mouse.dragArc (centre, 1.41f * 67.0f, 160.0f, 200.0f);
    EXPECT_EQ (gestures.of (boostId), (GestureCounts {})) << "beyond 1.4 radii a press is ignored";
}

TEST_F (PultecControlsTest, KnobDragLawNineteenPixelsPerUnitWithALeverOfAtLeastFourteen)
{
    // The arc in px at the lever max(14, distance); a drag keeps less than the dead band
    // (0.05 of a unit) uncollected at its end.
    struct Case
    {
        float distance, px, expected;
    };
    const Case cases[] = {
        { 40.0f, 19.0f, 6.0f }, // one unit of arc
        { 40.0f, 95.0f, 10.0f }, // five units, clamped at 10
        { 40.0f, -38.0f, 3.0f }, // counter-clockwise lowers
        { 5.0f, 19.0f, 6.0f }, // 5 px from the centre counts as 14: a third of the turn for a unit
    };
    for (const auto& c : cases)
    {
        auto knob = makeKnob (5.0f);
        Mouse mouse (*knob);
        const auto lever = std::max (14.0f, c.distance);
        // The angle is worked out for the lever, but the mouse travels at the real distance. At 5
        // px, 19 px of counted arc is 78°, for which the pointer moves only about 7 px.
        mouse.dragArc (centre, c.distance, 60.0f, 60.0f + deg (c.px, lever), 0.5f);
        EXPECT_NEAR (knob->getValue(), c.expected, 0.05f) << c.px << " px at " << c.distance;
        // Twice the knob's tolerance, because the parameter also rounds to its step of 0.1, which
        // can add another 0.05.
        EXPECT_NEAR (tree.plain (boostId), c.expected, 0.1f);
        EXPECT_EQ (gestures.begins (boostId), 1);
        EXPECT_EQ (gestures.ends (boostId), 1);
    }
}

TEST_F (PultecControlsTest, KnobCollectsArcBelowTheDeadBandAndCrossesTwelveSmoothly)
{
    auto knob = makeKnob (0.0f);
    {
        // The mouse helper holds on to this knob, so the block ends its life before the knob is
        // replaced below.
        Mouse mouse (*knob);
        mouse.press (Mouse::onArc (centre, 40.0f, 90.0f));
        mouse.arcTo (centre, 40.0f, 90.0f, 90.0f + deg (0.9f, 40.0f), deg (0.3f, 40.0f));
        EXPECT_FLOAT_EQ (knob->getValue(), 0.0f) << "0.9 px is below 0.05 of a unit";
        EXPECT_EQ (gestures.changes (boostId), 0);
        // Another 0.1 px brings the sum to 1.0 px, or 0.0526 of a unit, just over the dead band.
        // Before it stood at 0.9 / 19 = 0.047.
        mouse.arcTo (centre, 40.0f, 90.0f + deg (0.9f, 40.0f), 90.0f + deg (1.0f, 40.0f), deg (0.2f, 40.0f));
        EXPECT_NEAR (knob->getValue(), 1.0f / 19.0f, 1.0e-4f) << "the whole collected arc at once";
        // Unlike the step switch, the knob spends the entire arc when it moves and carries nothing
        // over.
        EXPECT_NEAR (knob->pendingArc(), 0.0f, 1.0e-4f);
        mouse.release();
    }

    knob = makeKnob (2.0f);
    Mouse second (*knob);
    // 20° at 40 px is 14 px of arc, so the value rises by 0.73. Taking the plain difference of the
    // angles at 360° would give nearly a full turn backwards and drive the knob to 0.
    second.dragArc (centre, 40.0f, 350.0f, 370.0f, 5.0f);
    EXPECT_NEAR (knob->getValue(), 2.0f + 40.0f * 20.0f * pi / 180.0f / 19.0f, 0.002f)
        << "crossing 12 o'clock clockwise turns on, not back by a whole turn";
}

TEST_F (PultecControlsTest, KnobWheelStepsHalfAUnitEachAsItsOwnGesture)
{
    auto knob = makeKnob (9.8f);
    Mouse mouse (*knob);
    // 9.8 + 0.5 is held at 10. The two steps down then count from 10, not from 10.3, and give 9.0.
    // With the sideways event below, that makes four wheel events and four gestures.
    mouse.wheelUp (centre);
    EXPECT_FLOAT_EQ (tree.plain (boostId), 10.0f);
    mouse.wheelDown (centre, 2);
    EXPECT_FLOAT_EQ (knob->getValue(), 9.0f);
    mouse.wheel (centre, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ (knob->getValue(), 8.5f) << "a horizontal-only wheel steps down";
    EXPECT_EQ (gestures.of (boostId), (GestureCounts { 4, 4, 4 }));
    EXPECT_EQ (knob->getTooltip(), paramTip (tree.param (boostId)));
}

TEST_F (PultecControlsTest, TheNumeralNearestTheValueAndTheHoveredOneAreDrawnBrighter)
{
    auto knob = makeKnob (2.5f);
    // Numeral "3" stands bright (2.5 rounds half away from zero), "2" and "4" at 0.9.
    const auto brightest = [&] (int j)
    {
        const auto image = kol::test::snapshot (*knob);
        const auto box = juce::Rectangle<float> (0.4f * 67.0f, 0.32f * 67.0f).withCentre (knob->numeralCentre (j));
        int best = 0;
        for (int y = int (box.getY()); y < int (box.getBottom()); ++y)
            for (int x = int (box.getX()); x < int (box.getRight()); ++x)
                best = std::max (best, int (image.getPixelAt (x, y).getAlpha()));
        return best;
    };
    EXPECT_GT (brightest (3), brightest (4));
    EXPECT_GT (brightest (3), brightest (2));

    Mouse mouse (*knob);
    mouse.moveTo (knob->numeralCentre (8));
    EXPECT_EQ (knob->getHover(), 8);
    EXPECT_EQ (knob->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_GT (brightest (8), brightest (7));
    // Leaving the numeral for the middle of the knob must clear the hover and bring the normal
    // cursor back.
    mouse.moveTo (centre);
    EXPECT_EQ (knob->getHover(), -1);
    EXPECT_EQ (knob->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (PultecControlsTest, SwitchPositionsLabelsAndTooltip)
{
    auto sw = makeSwitch (4);
    EXPECT_FLOAT_EQ (sw->knobRadius(), 48.0f);
    EXPECT_EQ (sw->getSelected(), 4);
    EXPECT_EQ (sw->getTooltip(), "Pul High Freq  -  10") << "the printed label, not the choice text";
    for (int j = 0; j < 7; ++j)
        EXPECT_NEAR (sw->angleDegFor (j), -90.0f + 30.0f * float (j), 1.0e-4f);
    // The first label stands at 9 o'clock, 1.45 · 48 = 69.6 px left of the centre.
    EXPECT_NEAR (sw->labelCentre (0).x, 100.0f - 1.45f * 48.0f, 1.0e-3f);

    // The host value is normalised, so 1.0 means the last of the seven choices, index 6. The
    // plain-value helper further down takes the index itself.
    tree.hostSet (highFreqId, 1.0f);
    EXPECT_EQ (sw->getSelected(), 6);
    // For a value that is not a number the test accepts any valid index; what matters is that the
    // selection can still be used to look up a label.
    tree.hostSet (highFreqId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_GE (sw->getSelected(), 0);
    EXPECT_LE (sw->getSelected(), 6);
    // The choice after the broken value is left open, so a known position is set before the clicks
    // are counted.
    tree.setPlain (highFreqId, 6.0f);
    gestures.reset();

    Mouse mouse (*sw);
    // 18.7 px right and 13 px down from the label's centre must still hit it: the switch's labels
    // answer over a wider area than the knob's numerals.
    mouse.click (sw->labelCentre (2) + juce::Point<float> (0.39f * 48.0f, 0.27f * 48.0f));
    EXPECT_FLOAT_EQ (tree.plain (highFreqId), 2.0f);
    EXPECT_EQ (gestures.of (highFreqId), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (sw->getTooltip(), "Pul High Freq  -  5");
    mouse.click (sw->labelCentre (2));
    EXPECT_EQ (gestures.of (highFreqId), (GestureCounts { 1, 1, 1 })) << "the same label sends nothing";

    // The parameter stands at 2 here, yet with an empty label list there is no position to show,
    // so the selection has to stay at 0 and no point may hit a label.
    PultecStepSwitch bare (tree.param (highFreqId), {}, 0.0f, 90.0f);
    EXPECT_EQ (bare.labelAt ({ 0.0f, 0.0f }), -1);
    EXPECT_EQ (bare.getSelected(), 0) << "a switch without labels stays at 0";
}

TEST_F (PultecControlsTest, SwitchDragStepsPerTwentyPixelsAndCarriesTheRemainder)
{
    auto sw = makeSwitch (2);
    Mouse mouse (*sw);
    mouse.press (Mouse::onArc (centre, 40.0f, 180.0f));
    EXPECT_TRUE (sw->isDragging());
    mouse.arcTo (centre, 40.0f, 180.0f, 180.0f + deg (39.0f, 40.0f), 1.0f);
    EXPECT_EQ (sw->getSelected(), 3) << "39 px move one position";
    EXPECT_NEAR (sw->pendingArc(), 19.0f, 1.0e-3f);
    // The 19 px left over plus 2 more make 21 px: one further step, with 1 px remaining. Without
    // the carried rest, 2 px would do nothing.
    mouse.arcTo (centre, 40.0f, 180.0f + deg (39.0f, 40.0f), 180.0f + deg (41.0f, 40.0f), 1.0f);
    EXPECT_EQ (sw->getSelected(), 4) << "the remainder carries over";
    // Goes back 141 px, enough for seven steps from position 4, so the surplus has to be absorbed
    // at 0. It is still the same press, hence the single begin and end below.
    mouse.arcTo (centre, 40.0f, 180.0f + deg (41.0f, 40.0f), 180.0f - deg (100.0f, 40.0f), 1.0f);
    EXPECT_EQ (sw->getSelected(), 0) << "counter-clockwise lowers and stops at 0";
    mouse.release();
    EXPECT_EQ (gestures.begins (highFreqId), 1);
    EXPECT_EQ (gestures.ends (highFreqId), 1);
    EXPECT_FLOAT_EQ (tree.plain (highFreqId), 0.0f);

    auto near = makeSwitch (2);
    Mouse second (*near);
    // 25 px counted at the lever of 10 is one step of 20 px. Measured at the real distance of 5 px
    // it would be 12.5 px and no step at all.
    second.dragArc (centre, 5.0f, 180.0f, 180.0f + deg (25.0f, 10.0f), 1.0f);
    EXPECT_EQ (near->getSelected(), 3) << "5 px from the centre counts as 10";
    // 82 px from the centre is inside the box, and 60° there is 86 px of arc, enough for four
    // steps if the press were accepted.
    second.dragArc (centre, 1.71f * 48.0f, 180.0f, 240.0f);
    EXPECT_EQ (near->getSelected(), 3) << "beyond 1.7 radii a press is ignored";
}

TEST_F (PultecControlsTest, SwitchWheelStepsOncePerEventAndStaysAtTheEnds)
{
    auto sw = makeSwitch (0);
    Mouse mouse (*sw);
    mouse.wheelDown (centre);
    EXPECT_EQ (sw->getSelected(), 0);
    EXPECT_EQ (gestures.of (highFreqId), (GestureCounts { 1, 1, 0 })) << "a gesture is still sent at the end";
    // Six events reach the last position; the other two must leave it there instead of wrapping
    // round to the first.
    mouse.wheelUp (centre, 8);
    EXPECT_EQ (sw->getSelected(), 6);
    EXPECT_FLOAT_EQ (tree.plain (highFreqId), 6.0f);
    EXPECT_EQ (sw->getTooltip(), "Pul High Freq  -  16");
}

TEST_F (PultecControlsTest, KeySwitchLeverFollowsOnlyItsToggleState)
{
    PultecKeySwitch key ("eqInOut");
    key.setBounds (0, 0, 40, 80);
    EXPECT_TRUE (key.getClickingTogglesState());
    EXPECT_FLOAT_EQ (key.leverDeg(), 20.0f);
    // Taken before the click, because the off position is needed for comparison once the key has
    // been switched.
    const auto up = kol::test::snapshot (key);

    // Calls the paint routine directly with the hover and press flags chosen by hand. The pictures
    // must match, so that neither flag can change how the key looks.
    const auto painted = [&] (bool highlighted, bool down)
    { return kol::test::paintToImage (40, 80, [&] (juce::Graphics& g) { key.paintButton (g, highlighted, down); }); };
    EXPECT_TRUE (kol::test::identical (painted (true, false), painted (false, false)));
    EXPECT_TRUE (kol::test::identical (painted (false, true), painted (false, false)));

    Mouse mouse (key);
    mouse.click ({ 20.0f, 40.0f });
    EXPECT_TRUE (key.getToggleState());
    EXPECT_FLOAT_EQ (key.leverDeg(), 160.0f);
    const auto down = kol::test::snapshot (key);
    // The handle's tip: 2.4 r = 28.8 px out, up and right while off, down and right while on.
    const juce::Point<float> c (20.0f, 40.0f);
    // Samples at 2.2 · 12 = 26.4 px, a little short of the tip, so the point lies on the handle.
    // The two points mirror each other about the middle, near y = 15 and y = 65.
    const auto tipUp = apiPointOnCircle (c, 20.0f * n73::radPerDeg, 2.2f * 12.0f);
    const auto tipDown = apiPointOnCircle (c, 160.0f * n73::radPerDeg, 2.2f * 12.0f);
    EXPECT_GT (kol::test::pixelAt (up, tipUp).getAlpha(), 200);
    // Alpha 0 at the opposite point shows that only one lever is drawn and that the key leaves the
    // area around it clear.
    EXPECT_EQ (kol::test::pixelAt (up, tipDown).getAlpha(), 0);
    EXPECT_GT (kol::test::pixelAt (down, tipDown).getAlpha(), 200);
    EXPECT_EQ (kol::test::pixelAt (down, tipUp).getAlpha(), 0);
}

} // namespace
