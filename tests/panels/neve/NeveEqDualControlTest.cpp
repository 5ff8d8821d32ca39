// NeveEqDualControl: legend angles, the press zones of pot and ring, legend clicks, the ring's
// 20 px steps and the pot's 190 px span, the wheel zones, host values, tooltips, hover and the
// two looks.

#include "panels/kit/NeveEqDualControl.h"
#include "harness/Harness.h"
#include "panels/kit/Colours.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto gainId = "eq.neve1073.midGainDb"; // −18 … 18 dB, step 0.1
constexpr auto freqId = "eq.neve1073.midFrequencyHz"; // seven choices, default 3
// The order matches the parameter's choices, so a legend's index is the plain value of the
// frequency: "1.6" at index 3 is the default, and "OFF" is 0.
const juce::StringArray midLabels { "OFF", ".36", ".7", "1.6", "3.2", "4.8", "7.2" };

// The tree must be declared before the gesture counter, which is built on the tree's processor and
// so has to go first on destruction. GoogleTest builds a new fixture for each test, so parameter
// changes don't carry over from one test to the next.
class NeveEqDualControlTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.neve1073." } };
    kol::test::GestureCounter gestures { tree.processor() };

    // A 200 × 200 control in the 1073 look, knob at (100, 100) with outer radius r = 50: inner
    // radius 31, gain zone out to 32.55, ring zone out to 65, legends at 69 px.
    static constexpr juce::Point<float> centre { 100.0f, 100.0f };
    static constexpr float r = 50.0f;

    // Geometry is set by hand after construction, so the pixel distances in the tests don't depend
    // on a layout. A test that needs a control narrower than its parameters passes its own labels
    // and gain range.
    std::unique_ptr<NeveEqDualControl> makeControl (juce::StringArray labels = midLabels, float gainRange = 18.0f)
    {
        auto c = std::make_unique<NeveEqDualControl> (tree.param (gainId), tree.param (freqId), labels, gainRange);
        c->setBounds (0, 0, 200, 200);
        c->scaledLegends = true;
        c->startDeg = 86.0f;
        c->stepDeg = 32.0f;
        c->centreOverride = centre;
        c->radius = r;
        // The reset comes last, so that parameter values a test sets before calling this don't
        // show up in its counts.
        gestures.reset();
        return c;
    }

    /** The arc in degrees that a path of px pixels makes at distance d. */
    static float degFor (float px, float d) { return juce::radiansToDegrees (px / d); }
};

// An entry in the angle list wins over the start angle. Without one, the angle is start + index ·
// step, e.g. 86 + 3 · 32 = 182. A step of 0 spreads the legends evenly: five labels from 60° end
// at 300°, 60° apart.
TEST_F (NeveEqDualControlTest, LegendAnglesFollowTheListOrStartAndStep)
{
    struct Case
    {
        int labels;
        float startDeg, stepDeg;
        std::vector<float> list;
        std::vector<float> expected;
    };
    // The last case has a list shorter than the labels. Index 0 takes 5° from the list, and the
    // others fall back to the formula with their own index, so index 1 gives 60 + 1 · 10 = 70, not
    // 60.
    const Case cases[] = {
        { 7, 86.0f, 32.0f, {}, { 86.0f, 118.0f, 150.0f, 182.0f, 214.0f, 246.0f, 278.0f } },
        { 5, 60.0f, 0.0f, {}, { 60.0f, 120.0f, 180.0f, 240.0f, 300.0f } },
        { 1, 75.0f, 0.0f, {}, { 75.0f } },
        // The 1081 HF list: "OFF" at 12 o'clock whatever the start angle.
        { 7, 60.0f, 0.0f, { 0.0f, 152.0f, 125.0f, 98.0f, 71.0f, 44.0f, 20.0f },
            { 0.0f, 152.0f, 125.0f, 98.0f, 71.0f, 44.0f, 20.0f } },
        { 4, 60.0f, 10.0f, { 5.0f }, { 5.0f, 70.0f, 80.0f, 90.0f } },
    };
    for (const auto& c : cases)
    {
        juce::StringArray labels;
        for (int i = 0; i < c.labels; ++i)
            labels.add (juce::String (i));
        auto control = makeControl (labels);
        // These overwrite the values makeControl has put in, so they must follow it. The angles
        // are asked for afterwards and have to reflect the new settings.
        control->startDeg = c.startDeg;
        control->stepDeg = c.stepDeg;
        control->anglesDeg = c.list;
        for (int i = 0; i < c.labels; ++i)
            EXPECT_FLOAT_EQ (control->angleDegFor (i), c.expected[size_t (i)]) << c.labels << " labels, index " << i;
    }
}

TEST_F (NeveEqDualControlTest, PressZonesSplitPotRingAndNothing)
{
    // With r = 50 the edges are 32.55 px and 65 px. The cases lie 0.25 px to either side of them,
    // so a small shift of a zone's edge fails the test.
    const auto gainEdge = 1.05f * 0.62f * r;
    const auto ringEdge = 1.3f * r;
    enum Grab
    {
        pot,
        ring,
        none
    };
    struct Case
    {
        float distance;
        Grab grab;
    };
    for (const auto& c : { Case { 2.0f, pot }, Case { gainEdge - 0.25f, pot }, Case { gainEdge + 0.25f, ring },
             Case { ringEdge - 0.25f, ring }, Case { ringEdge + 0.25f, none }, Case { 90.0f, none } })
    {
        // Both values start at 0 so that a clockwise drag shows as a value above 0. The default
        // frequency index of 3 would satisfy that check without any drag.
        tree.setPlain (gainId, 0.0f);
        tree.setPlain (freqId, 0.0f);
        auto control = makeControl();
        Mouse mouse (*control);
        // At 20° no legend lies near the path (the legends run from 86° to 278°).
        mouse.press (Mouse::onArc (centre, c.distance, 20.0f));
        // The path is at least 15 px from the centre because 40° at 2 px would be only 1.4 px of
        // arc. At 15 px it is about 10.5 px, or 2 dB. Just outside the gain edge it is about 23
        // px, enough for one 20 px ring step.
        mouse.arcTo (centre, std::max (c.distance, 15.0f), 20.0f, 60.0f, 1.0f);
        mouse.release();
        const auto gainGestures = c.grab == pot ? 1 : 0;
        const auto ringGestures = c.grab == ring ? 1 : 0;
        EXPECT_EQ (gestures.begins (gainId), gainGestures) << "press at " << c.distance;
        EXPECT_EQ (gestures.ends (gainId), gainGestures) << "press at " << c.distance;
        EXPECT_EQ (gestures.begins (freqId), ringGestures) << "press at " << c.distance;
        EXPECT_EQ (gestures.ends (freqId), ringGestures) << "press at " << c.distance;
        EXPECT_EQ (control->getFreqIndex() > 0, c.grab == ring) << "press at " << c.distance;
        EXPECT_EQ (control->getGainDb() > 0.0f, c.grab == pot) << "press at " << c.distance;
    }
}

// Where a legend overlaps the ring's grab zone, the legend has to win: the press selects and
// starts no drag.
TEST_F (NeveEqDualControlTest, LegendClickSelectsAtOnceEvenInsideTheRingZone)
{
    auto control = makeControl();
    control->legendRadius = 1.2f; // legends at 60 px: inside the ring's grab zone (65 px)
    Mouse mouse (*control);

    mouse.press (control->legendCentre (5));
    // A quarter turn at 60 px is about 94 px of arc. Had the press grabbed the ring, this would
    // take it four steps down from 5, so the index staying at 5 shows that no drag began.
    mouse.arcTo (centre, 60.0f, control->angleDegFor (5), control->angleDegFor (5) - 90.0f, 1.0f);
    mouse.release();
    EXPECT_EQ (control->getFreqIndex(), 5) << "the click selected; the move after it dragged nothing";
    EXPECT_FLOAT_EQ (tree.plain (freqId), 5.0f);
    // The three counts are begins, ends and changes. The frequency starts at its default of 3, so
    // choosing 5 is a real change and gives one of each.
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (gestures.of (gainId), (GestureCounts {}));

    gestures.reset();
    mouse.click (control->legendCentre (5));
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the selected legend again: no gesture";
}

// Ring travel is collected until it reaches 20 px, and what is left over counts toward the next
// step. Steps past the last position are dropped instead of stored, so turning back takes effect
// after 20 px.
TEST_F (NeveEqDualControlTest, RingStepsEveryTwentyPixelsAndUsesUpStepsBeyondTheEnd)
{
    tree.setPlain (freqId, 0.0f);
    auto control = makeControl();
    Mouse mouse (*control);
    const auto d = 45.0f;

    mouse.press (Mouse::onArc (centre, d, 0.0f));
    // 59 px make two steps and leave 19 px. The 1.5 px of the next move bring the remainder to
    // 20.5, which gives the third step and leaves 0.5 px.
    mouse.arcTo (centre, d, 0.0f, degFor (59.0f, d), 0.5f);
    EXPECT_EQ (control->getFreqIndex(), 2) << "59 px: two steps";
    mouse.arcTo (centre, d, degFor (59.0f, d), degFor (60.5f, d), 0.5f);
    EXPECT_EQ (control->getFreqIndex(), 3) << "the kept 19 px reached 20";

    // On to three steps beyond the last position, then 20 px back: one step down at once.
    mouse.arcTo (centre, d, degFor (60.5f, d), degFor (60.5f + 20.0f * 6.0f, d), 0.5f);
    EXPECT_EQ (control->getFreqIndex(), 6);
    // The way back is 21.5 px: 0.5 px cancels the remainder, 20 px make one step down from 6 to 5,
    // and 1 px is left. If the three surplus steps had been stored, the index would still be 6.
    mouse.arcTo (centre, d, degFor (180.5f, d), degFor (159.0f, d), 0.5f);
    EXPECT_EQ (control->getFreqIndex(), 5);
    mouse.release();
    EXPECT_FLOAT_EQ (tree.plain (freqId), 5.0f);
    // The whole drag, with its stop at the end and its reversal, must be one gesture, so there is
    // one begin and one end.
    const auto counts = gestures.of (freqId);
    EXPECT_EQ (counts.begins, 1);
    EXPECT_EQ (counts.ends, 1);
    EXPECT_EQ (gestures.of (gainId), (GestureCounts {}));
}

TEST_F (NeveEqDualControlTest, PotCoversItsSpanPer190PixelsAndCollectsSlowMoves)
{
    auto control = makeControl();
    Mouse mouse (*control);
    const auto d = 20.0f;

    // A quarter of the 190 px span: 47.5 px of arc, a quarter of 36 dB.
    mouse.dragArc (centre, d, 200.0f, 200.0f + degFor (47.5f, d), 0.5f);
    EXPECT_NEAR (control->getGainDb(), 9.0f, 0.05f);
    // The parameter has a step of 0.1 dB, so its stored value may lie up to 0.05 dB from the
    // control's. The tolerance adds a little for float rounding.
    EXPECT_NEAR (tree.plain (gainId), 9.0f, 0.051f);
    EXPECT_EQ (gestures.begins (gainId), 1);
    EXPECT_EQ (gestures.ends (gainId), 1);

    // Moves of 0.1 px (0.019 dB) each: nothing until two of them pass 0.02 dB.
    gestures.reset();
    // This press is at another angle than the last drag's end, yet the gain must stay at 9 dB: a
    // drag counts the movement from the press, not the pointer's absolute angle.
    mouse.press (Mouse::onArc (centre, d, 90.0f));
    mouse.arcTo (centre, d, 90.0f, 90.0f + degFor (0.1f, d), 1.0f);
    EXPECT_EQ (gestures.changes (gainId), 0);
    EXPECT_NEAR (control->getGainDb(), 9.0f, 0.05f);
    // The second 0.1 px brings the sum to 0.2 · 36 / 190 = 0.038 dB, past the threshold. If small
    // moves were thrown away instead of added up, a slow drag would get nowhere.
    mouse.arcTo (centre, d, 90.0f + degFor (0.1f, d), 90.0f + degFor (0.2f, d), 1.0f);
    EXPECT_NEAR (control->getGainDb(), 9.038f, 0.06f);
    mouse.release();

    // Far past the top end: held at +18, and the first move back moves at once.
    mouse.press (Mouse::onArc (centre, d, 0.0f));
    // 300 px at 20 px from the centre is more than two full turns, so the arc has to add up across
    // the 0° line. From about 9 dB the top is reached after some 47 px; the rest must not be
    // stored.
    mouse.arcTo (centre, d, 0.0f, degFor (300.0f, d), 2.0f);
    EXPECT_FLOAT_EQ (control->getGainDb(), 18.0f);
    mouse.arcTo (centre, d, degFor (300.0f, d), degFor (290.0f, d), 2.0f);
    mouse.release();
    // 10 px back from the limit is 10 · 36 / 190 = 1.9 dB, which leaves about 16.1 dB.
    EXPECT_NEAR (control->getGainDb(), 18.0f - 10.0f * 36.0f / 190.0f, 0.05f);
    EXPECT_FALSE (gestures.anyOpen());
}

// The wheel has no dead area: outside the ring zone it moves the gain, even where a press would do
// nothing or would select a legend.
TEST_F (NeveEqDualControlTest, WheelStepsTheRingOnlyInTheRingZone)
{
    tree.setPlain (freqId, 6.0f);
    auto control = makeControl();
    Mouse mouse (*control);
    struct Case
    {
        juce::Point<float> where;
        const char* name;
    };
    // The legend lies at 69 px, just beyond the ring's 65 px, and the corner about 139 px out.
    // Both must turn the gain, as the centre does.
    const Case gainPlaces[] = {
        { centre, "the centre" },
        { control->legendCentre (2), "a legend" },
        { { 2.0f, 2.0f }, "a corner outside the knob" },
    };
    float expectedGain = 0.0f;
    for (const auto& c : gainPlaces)
    {
        gestures.reset();
        mouse.wheelUp (c.where);
        // The same control is used for all three places, so the 0.5 dB notches add up to 0.5, 1.0
        // and 1.5 dB.
        expectedGain += 0.5f;
        EXPECT_NEAR (tree.plain (gainId), expectedGain, 1.0e-4f) << c.name;
        EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 1, 1 })) << c.name;
        EXPECT_EQ (gestures.of (freqId), (GestureCounts {})) << c.name;
    }

    gestures.reset();
    // 45 px lies between the gain edge at 32.55 px and the ring edge at 65 px.
    const auto onRing = Mouse::onArc (centre, 45.0f, 30.0f);
    mouse.wheelDown (onRing);
    EXPECT_EQ (control->getFreqIndex(), 5);
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 1, 1, 1 }));
    // Two notches up from 5: the first reaches 6, the second finds the end. Together with the
    // notch down before, that makes three gestures but only two changes.
    mouse.wheelUp (onRing, 2);
    EXPECT_EQ (control->getFreqIndex(), 6);
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 3, 3, 2 })) << "at the end: a gesture without a value";
    mouse.wheel (onRing, 0.0f, 1.0f);
    EXPECT_EQ (control->getFreqIndex(), 5) << "a horizontal wheel counts as down";
    EXPECT_EQ (gestures.of (gainId), (GestureCounts {}));
}

TEST_F (NeveEqDualControlTest, HostValuesAreLimitedForDisplayOnly)
{
    tree.setPlain (gainId, 15.0f);
    // Three legends and ±12 dB are narrower than the parameters' seven choices and ±18 dB, so host
    // values can lie outside what the control can show. The 15 dB set beforehand must already be
    // limited when the control is built.
    auto narrow = makeControl (juce::StringArray { "OFF", "A", "B" }, 12.0f);
    EXPECT_FLOAT_EQ (narrow->getGainDb(), 12.0f);
    EXPECT_FLOAT_EQ (tree.plain (gainId), 15.0f) << "the parameter keeps the host's value";
    tree.setPlain (gainId, -17.0f);
    EXPECT_FLOAT_EQ (narrow->getGainDb(), -12.0f);

    tree.setPlain (freqId, 5.0f);
    EXPECT_EQ (narrow->getFreqIndex(), 2) << "beyond the legends: the last one";
    // The two halves of the tip differ here: the gain is the parameter's own -17.0, although the
    // control shows -12, while the frequency is the limited index 2, "B".
    EXPECT_EQ (narrow->getTooltip(), "1073 Mid Gain  -  -17.0 @ B");

    tree.hostSet (gainId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (narrow->getGainDb(), -12.0f) << "a value that is not a number changes nothing";
    // Painting after the NaN checks that the control can still draw its face from the values it
    // kept.
    EXPECT_TRUE (kol::test::snapshot (*narrow).isValid());
}

TEST_F (NeveEqDualControlTest, TooltipIsTheGainTipAtTheFrequencyLegend)
{
    auto control = makeControl();
    EXPECT_EQ (control->getTooltip(), "1073 Mid Gain  -  0.0 @ 1.6");
    Mouse mouse (*control);
    using Step = std::function<void()>;
    // The steps build on one another and must run in this order. The 21 px drag, for instance,
    // makes one ring step, from the "OFF" clicked just before to ".36".
    const std::pair<Step, const char*> steps[] = {
        { [&] { mouse.wheelUp (centre); }, "1073 Mid Gain  -  0.5 @ 1.6" },
        { [&] { tree.setPlain (freqId, 4.0f); }, "1073 Mid Gain  -  0.5 @ 3.2" },
        { [&] { mouse.click (control->legendCentre (0)); }, "1073 Mid Gain  -  0.5 @ OFF" },
        { [&] { mouse.dragArc (centre, 45.0f, 0.0f, degFor (21.0f, 45.0f), 1.0f); }, "1073 Mid Gain  -  0.5 @ .36" },
        { [&] { tree.setPlain (gainId, -3.2f); }, "1073 Mid Gain  -  -3.2 @ .36" },
    };
    for (const auto& [step, expected] : steps)
    {
        // An unrelated text is put in before the step, so the check passes only if that step
        // itself writes the tooltip anew, whether it came from the mouse or the host.
        control->setTooltip ("ein Hinweis");
        step();
        EXPECT_EQ (control->getTooltip(), expected);
    }
}

TEST_F (NeveEqDualControlTest, HoverFollowsTheLegendUnderThePointer)
{
    auto control = makeControl();
    Mouse mouse (*control);
    mouse.moveTo (control->legendCentre (1));
    EXPECT_EQ (control->getHover(), 1);
    // 0.3 r is 15 px, inside the half width of 16 px. Below, 0.21 r is 10.5 px, just beyond the
    // half height of 10 px.
    mouse.moveTo (control->legendCentre (6) + juce::Point<float> (0.3f * r, 0.0f));
    EXPECT_EQ (control->getHover(), 6) << "the hit box is 0.32 r wide on each side";
    mouse.moveTo (control->legendCentre (6) + juce::Point<float> (0.0f, 0.21f * r));
    EXPECT_EQ (control->getHover(), -1) << "and 0.2 r high";
    // Hover is -1 after the previous move, so the pointer goes onto a legend first; otherwise
    // leaving would have nothing to clear.
    mouse.moveTo (control->legendCentre (3));
    mouse.leave();
    EXPECT_EQ (control->getHover(), -1);
}

TEST_F (NeveEqDualControlTest, LooksDrawTheirRingsAndDots)
{
    auto control = makeControl();
    // The sample point is 58.5 px straight above the centre, on a dot of the ring. With the dot
    // ring off, the same pixel must be fully transparent, which shows that nothing else paints
    // there.
    const auto top = centre + juce::Point<float> (0.0f, -1.17f * r);
    control->dotRing = true;
    auto image = kol::test::snapshot (*control);
    kol::test::renderPng (*control, "neve-dual-1073");
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, top), n73::ink.withAlpha (0.85f), 3));
    control->dotRing = false;
    image = kol::test::snapshot (*control);
    EXPECT_EQ (kol::test::pixelAt (image, top).getAlpha(), 0) << "no dot ring";

    // The plain look: a light outer disc 0xffb0b2ac between the inner knob and the knurl.
    control->scaledLegends = false;
    // A radius of 0 makes the control work out its own from its size. The sample at 56 px
    // therefore lies outside the inner knob but well inside the 80 px radius.
    control->radius = 0.0f; // r = 0.4 · 200 = 80, inner knob 46.4
    image = kol::test::snapshot (*control);
    kol::test::renderPng (*control, "neve-dual-plain");
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (image, Mouse::onArc (centre, 56.0f, 4.5f)), juce::Colour (0xffb0b2acu), 2));
}

TEST_F (NeveEqDualControlTest, TheFaceKeptAsAnImageFollowsEveryChange)
{
    // The first picture is the reference for the whole test, so each change is undone before the
    // next one. Otherwise a difference could come from an earlier step.
    auto control = makeControl();
    const auto first = kol::test::snapshot (*control);
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (*control)));

    tree.setPlain (gainId, 6.0f);
    EXPECT_FALSE (kol::test::identical (first, kol::test::snapshot (*control))) << "a new gain";
    tree.setPlain (gainId, 0.0f);
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (*control))) << "back to the first picture";

    tree.setPlain (freqId, 5.0f);
    EXPECT_FALSE (kol::test::identical (first, kol::test::snapshot (*control))) << "a new frequency";
    tree.setPlain (freqId, 3.0f);

    // The setting is assigned directly, with no call that announces it, so the control has to
    // notice at the next paint that its kept image is out of date.
    control->ringColour = juce::Colour (0xff303030u);
    EXPECT_FALSE (kol::test::identical (first, kol::test::snapshot (*control))) << "a setting changed after a paint";
    control->ringColour = juce::Colour (0xffb0b2acu);

    Mouse mouse (*control);
    mouse.moveTo (control->legendCentre (1));
    EXPECT_FALSE (kol::test::identical (first, kol::test::snapshot (*control))) << "a hovered legend";
    mouse.leave();
    // This last comparison also covers the restored frequency and ring colour: a leftover from
    // either would make the picture differ.
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (*control)));
}

} // namespace
