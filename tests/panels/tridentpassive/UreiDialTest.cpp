// The UREI 565 dial: which entry the parameters select, the 66 ms poll that follows the host
// (repainting only on a new entry), the turn law (one entry per step angle, the surplus past
// the ends used up), the wheel, direct writes without gestures, and the selected entry read at
// 9 o'clock.

#include "panels/console/UreiDial.h"
#include "harness/Harness.h"
#include "panels/console/UreiFilterPanel.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto hpfId = "filter.urei565.hpfHz";
constexpr auto hpfOnId = "filter.urei565.hpfOn";
constexpr auto lpfId = "filter.urei565.lpfHz";

// The tree is declared before the gesture counter because the counter is built from the tree's
// processor, and members are constructed in the order of their declaration.
class UreiDialTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "filter.urei565." } };
    kol::test::GestureCounter gestures { tree.processor() };

    /** A 160 × 160 dial of radius 48 (centre (80, 80)). */
    std::unique_ptr<UreiDial> makeDial (
        const char* valueId, const juce::String& onId, std::vector<UreiDial::Entry> entries)
    {
        auto dial = std::make_unique<UreiDial> (tree.state(), valueId, onId, std::move (entries));
        dial->setBounds (0, 0, 160, 160);
        // The radius is set apart from the bounds, and the pointer positions in the tests are
        // worked out from this 48.
        dial->radius = 48.0f;
        // Clears the counts last, so parameter writes a test makes before building its dial are
        // not taken for writes by the dial.
        gestures.reset();
        return dial;
    }

    static constexpr juce::Point<float> centre { 80.0f, 80.0f };
};

// With a switch parameter the off state wins over the frequency; without one the frequency alone
// decides. Ties go to the lower index, and values outside the list go to its nearer end.
TEST_F (UreiDialTest, SelectsTheOffEntryOrTheEntryNearestTheValue)
{
    struct Case
    {
        const char* what;
        bool on;
        float hz;
        int index;
    };
    // Indices count from OFF = 0, so 20 Hz is entry 1 and 125 Hz entry 13. 35 Hz lies 5 Hz from
    // both 30 and 40 and takes entry 3; 37 Hz lies 3 Hz from 40 and takes entry 4.
    const Case cases[] = {
        { "off: the off entry whatever the value", false, 125.0f, 0 },
        { "on: the exact entry", true, 125.0f, 13 },
        { "halfway between 30 and 40: the earlier", true, 35.0f, 3 },
        { "nearest", true, 37.0f, 4 },
        { "the top end", true, 220.0f, 24 },
    };
    auto dial = makeDial (hpfId, hpfOnId, UreiFilterPanel::lowCutEntries());
    for (const auto& c : cases)
    {
        tree.setPlain (hpfOnId, c.on ? 1.0f : 0.0f);
        tree.setPlain (hpfId, c.hz);
        kol::test::tick (*dial->poll);
        EXPECT_EQ (dial->getIndex(), c.index) << c.what;
    }

    // The value is set before the dial exists, so this checks the choice made in the constructor
    // and needs no tick. 12250 is 250 away from both neighbours.
    tree.setPlain (lpfId, 12250.0f);
    auto lpf = makeDial (lpfId, {}, UreiFilterPanel::highCutEntries());
    EXPECT_EQ (lpf->getEntries()[size_t (lpf->getIndex())].label, "12k") << "between 12k and 12.5k: the earlier";

    // Entries that do not span the parameter's range: the nearest end.
    auto narrow = makeDial (hpfId, {}, { { "50", 50.0f, false }, { "100", 100.0f, false } });
    for (const auto& [hz, index] : { std::pair { 20.0f, 0 }, { 220.0f, 1 } })
    {
        tree.setPlain (hpfId, hz);
        kol::test::tick (*narrow->poll);
        EXPECT_EQ (narrow->getIndex(), index) << hz;
    }
}

TEST_F (UreiDialTest, PollsEverySixtySixMillisecondsAndRepaintsOnlyANewEntry)
{
    tree.setPlain (hpfOnId, 1.0f);
    tree.setPlain (hpfId, 40.0f);
    auto dial = makeDial (hpfId, hpfOnId, UreiFilterPanel::lowCutEntries());
    EXPECT_EQ (dial->getIndex(), 4) << "the constructor selects what the parameters hold";
    ASSERT_NE (dial->poll, nullptr);
    EXPECT_TRUE (dial->poll->isTimerRunning());
    EXPECT_EQ (dial->poll->getTimerInterval(), 66);

    // JUCE drops repaints of a component that is not visible, so without this the checks for
    // "nothing repainted" would prove nothing. It comes before the probe so that becoming visible
    // is not recorded.
    dial->setVisible (true);
    kol::test::RepaintProbe probe (*dial);
    kol::test::tick (*dial->poll, 3);
    EXPECT_TRUE (probe.nothingRepainted()) << "unchanged parameters repaint nothing";

    tree.setPlain (hpfId, 150.0f);
    EXPECT_EQ (dial->getIndex(), 4) << "the host reaches the dial only through the poll";
    EXPECT_TRUE (probe.nothingRepainted());
    kol::test::tick (*dial->poll);
    EXPECT_EQ (dial->getIndex(), 17);
    EXPECT_FALSE (probe.nothingRepainted());

    // The probe still holds the repaint for entry 17 and has to be emptied first. 151 Hz is 1 Hz
    // from 150 and 9 Hz from 160, so the index stays at 17.
    probe.clear();
    tree.setPlain (hpfId, 151.0f);
    kol::test::tick (*dial->poll);
    EXPECT_TRUE (probe.nothingRepainted()) << "a value nearest the same entry repaints nothing";
    tree.setPlain (hpfOnId, 0.0f);
    kol::test::tick (*dial->poll);
    EXPECT_EQ (dial->getIndex(), 0) << "switching the cutoff off shows OFF";

    // Returns the dial to a known entry other than OFF: the frequency still holds 151 Hz, so
    // switching on selects entry 17 again. Only then can the next check tell a kept entry from a
    // fall back to 0.
    tree.setPlain (hpfOnId, 1.0f);
    kol::test::tick (*dial->poll);
    ASSERT_EQ (dial->getIndex(), 17);
    // Every ordered comparison with NaN is false, so a search for the nearest entry has no answer
    // and the previous index must survive.
    tree.hostSet (hpfId, std::numeric_limits<float>::quiet_NaN());
    kol::test::tick (*dial->poll);
    EXPECT_EQ (dial->getIndex(), 17) << "a value that is not a number keeps the entry";
}

TEST_F (UreiDialTest, TurningOneStepAngleMovesOneEntryAndWritesWithoutGestures)
{
    tree.setPlain (hpfOnId, 0.0f);
    tree.setPlain (hpfId, 125.0f);
    auto dial = makeDial (hpfId, hpfOnId, UreiFilterPanel::lowCutEntries());
    // The 25 entries leave 24 gaps over 270°, which gives 11.25° per entry.
    const auto stepDeg = 270.0f / 24.0f;
    EXPECT_NEAR (dial->stepAngle(), juce::degreesToRadians (stepDeg), 1.0e-6f);
    Mouse mouse (*dial);

    // The arc goes one hundredth past a step so that rounding cannot leave it just short. The
    // button stays down, because the next move has to continue the same drag with its remainder.
    mouse.dragArc (centre, 30.0f, 0.0f, 1.01f * stepDeg, 2.0f, true);
    EXPECT_EQ (dial->getIndex(), 1);
    EXPECT_FLOAT_EQ (tree.plain (hpfId), 20.0f) << "the entry's value is written";
    EXPECT_FLOAT_EQ (tree.plain (hpfOnId), 1.0f) << "and the cutoff switched on";
    // The first step left 0.01 of a step over. Turning back by 1.03 steps brings the collected
    // turn to -1.02, enough for one entry down.
    mouse.arcTo (centre, 30.0f, 1.01f * stepDeg, -0.02f * stepDeg);
    EXPECT_EQ (dial->getIndex(), 0) << "counter-clockwise back to OFF";
    EXPECT_FLOAT_EQ (tree.plain (hpfOnId), 0.0f);
    EXPECT_FLOAT_EQ (tree.plain (hpfId), 20.0f) << "OFF leaves the value alone";
    mouse.release();
    EXPECT_EQ (gestures.of (hpfId).begins + gestures.of (hpfOnId).begins, 0);
    EXPECT_EQ (gestures.of (hpfId).ends + gestures.of (hpfOnId).ends, 0);
    // Switching on and switching off again are at least two changes, which shows that the writes
    // arrived although no gesture was opened.
    EXPECT_GE (gestures.of (hpfOnId).changes, 2);

    // A full turn and more clockwise from the last entry but one: past the end the surplus is used
    // up in whole steps, and turning back leaves the last entry after one step angle.
    tree.setPlain (hpfOnId, 1.0f);
    tree.setPlain (hpfId, 210.0f);
    kol::test::tick (*dial->poll);
    ASSERT_EQ (dial->getIndex(), 23);
    // The first step goes from 23 to 24 and the others find no further entry. They are still taken
    // off the collected turn, so half a step remains instead of four and a half.
    mouse.dragArc (centre, 30.0f, 0.0f, 5.5f * stepDeg, 2.0f, true);
    EXPECT_EQ (dial->getIndex(), 24);
    // Five steps were taken (one of them used up at the end), half a step remains.
    mouse.arcTo (centre, 30.0f, 5.5f * stepDeg, 4.1f * stepDeg);
    EXPECT_EQ (dial->getIndex(), 24) << "back by less than the remainder and a step";
    // The remainder of 0.5 less the 1.4 steps already turned back is -0.9, which moves nothing.
    // Another 0.2 gives -1.1 and crosses the threshold.
    mouse.arcTo (centre, 30.0f, 4.1f * stepDeg, 3.9f * stepDeg);
    EXPECT_EQ (dial->getIndex(), 23) << "the collected turn reached minus one step";
    mouse.release();

    gestures.reset();
    // The limit is 1.3 × 48 = 62.4 pixels; the click lands at 62.9 and the arc runs at 64.8. Both
    // are inside the 160 pixel bounds, so the dial itself has to turn them down. The 60° arc would
    // otherwise be five steps.
    mouse.click ({ centre.x + 1.31f * 48.0f, centre.y });
    mouse.dragArc (centre, 1.35f * 48.0f, 90.0f, 150.0f);
    EXPECT_EQ (dial->getIndex(), 23) << "a press beyond 1.3 radii is ignored";
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
}

TEST_F (UreiDialTest, WheelMovesOneEntryAndAZeroDeltaIsDown)
{
    tree.setPlain (hpfOnId, 1.0f);
    tree.setPlain ("filter.urei565.np1Hz", 100.0f);
    // The notch list has no OFF entry, so its indices are one lower than in the low cut list: 100
    // Hz is entry 9 here and entry 10 there.
    auto dial = makeDial ("filter.urei565.np1Hz", {}, UreiFilterPanel::notchEntries());
    Mouse mouse (*dial);
    EXPECT_EQ (dial->getIndex(), 9);
    mouse.wheelUp (centre);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.np1Hz"), 110.0f);
    // From 110 Hz the zero delta goes down to 100 and the real wheel step to 90. Had zero been
    // ignored, the value would end at 100 with two changes counted.
    mouse.wheel (centre, 0.0f);
    mouse.wheelDown (centre);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.np1Hz"), 90.0f);
    EXPECT_EQ (gestures.of ("filter.urei565.np1Hz"), (GestureCounts { 0, 0, 3 })) << "direct writes, no gestures";
    EXPECT_EQ (gestures.total(), (GestureCounts { 0, 0, 3 })) << "no on/off parameter to switch";

    tree.setPlain ("filter.urei565.np1Hz", 20.0f);
    kol::test::tick (*dial->poll);
    gestures.reset();
    mouse.wheelDown (centre);
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "at the first entry nothing is written";
}

TEST_F (UreiDialTest, WithoutAnOnOffParameterAnOffEntryMovesOnlyTheIndexUntilThePoll)
{
    tree.setPlain (hpfId, 60.0f);
    // Both ids must give the same behaviour: the dial works on the frequency alone and OFF has
    // nothing to write to.
    for (const auto* onId : { "", "filter.urei565.noSuchSwitch" })
    {
        auto dial = makeDial (hpfId, onId, UreiFilterPanel::lowCutEntries());
        Mouse mouse (*dial);
        ASSERT_EQ (dial->getIndex(), 1 + 5);
        // Six steps lead from 60 through 50, 40, 30, 25 and 20 to OFF. The last one moves only the
        // index, which is why the parameter still reads 20 afterwards.
        for (int i = 0; i < 6; ++i)
            mouse.wheelDown (centre);
        EXPECT_EQ (dial->getIndex(), 0);
        EXPECT_FLOAT_EQ (tree.plain (hpfId), 20.0f);
        // Restores the starting value for the poll check and also for the second pass of the loop,
        // whose new dial has to begin at entry 6.
        tree.setPlain (hpfId, 60.0f);
        kol::test::tick (*dial->poll);
        EXPECT_EQ (dial->getIndex(), 6) << "the poll goes back to the entry nearest the value";
    }
}

TEST_F (UreiDialTest, SelectedEntryIsReadAtNineOClockAndASingleEntryStepsTwoSeventyDegrees)
{
    tree.setPlain ("filter.urei565.np1Hz", 125.0f);
    auto dial = makeDial ("filter.urei565.np1Hz", {}, UreiFilterPanel::notchEntries());
    const auto index = dial->getIndex();
    const auto stepDeg = 270.0f / 23.0f;
    // Angles count clockwise from 12 o'clock, so -90° is 9 o'clock. The scale turns under a fixed
    // reading point: the selected entry has this angle whichever index it is.
    EXPECT_FLOAT_EQ (dial->entryDeg (index), -90.0f);
    EXPECT_FLOAT_EQ (dial->entryDeg (index + 1), -90.0f + stepDeg) << "later entries follow clockwise";
    EXPECT_FLOAT_EQ (dial->entryDeg (index - 2), -90.0f - 2.0f * stepDeg);

    // The label at 9 o'clock prints dark on the scale; the knob covers the centre.
    const auto image = kol::test::snapshot (*dial);
    // Counts dark pixels in a window turned to the given angle, 17 samples along the radius by 7
    // across it, centred 0.8 × 1.62 × 48 = 62.2 pixels from the middle. At 9 o'clock the window
    // lies level, like the label.
    const auto darkAlong = [&] (float deg)
    {
        int dark = 0;
        for (float along = -8.0f; along <= 8.0f; along += 1.0f)
            for (float across = -3.0f; across <= 3.0f; across += 1.0f)
            {
                const auto a = juce::degreesToRadians (deg);
                const auto p = apiPointOnCircle (centre, a, 0.8f * 1.62f * 48.0f)
                    + juce::Point<float> (std::cos (a) * across, std::sin (a) * across)
                    + juce::Point<float> (std::sin (a) * along, -std::cos (a) * along);
                // The alpha test is needed because an unpainted, transparent pixel also has a
                // brightness of 0 and would count as print.
                dark += kol::test::pixelAt (image, p).getBrightness() < 0.3f
                        && kol::test::pixelAt (image, p).getAlpha() > 200
                    ? 1
                    : 0;
            }
        return dark;
    };
    EXPECT_GT (darkAlong (-90.0f), 6) << "the selected label \"125\" at 9 o'clock";

    // One entry has no gaps, so dividing 270° by the entry count less one would divide by zero;
    // the full 270° is the step instead.
    std::unique_ptr<UreiDial> single = makeDial (hpfId, {}, { { "ONE", 100.0f, false } });
    EXPECT_NEAR (single->stepAngle(), juce::degreesToRadians (270.0f), 1.0e-6f) << "one entry: a step of 270°";
}

} // namespace
