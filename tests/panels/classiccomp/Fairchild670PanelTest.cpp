// The Fairchild 670 faceplate: bindings of both rows, reversed input gain, twin controls, the
// time-constant legends, the POWER lever, locked zones, the meter law and ballistics, tooltips
// and renders.

#include "PanelChild.h"
#include "harness/Harness.h"
#include "panels/classic/Fairchild670ModulePanel.h"
#include "panels/kit/ParamTip.h"
#include "panels/kit/PlatePainters.h"

#include <gtest/gtest.h>

#include <limits>

using kol::test::centreOf;
using kol::test::child;
using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Drives a complete Fairchild 670 faceplate with a simulated mouse, parameter changes and timer
// ticks, then reads back parameters, child controls, repaint requests and pixels. The fixture
// builds a fresh panel for each test, with grDb as the reading its meter follows. Both rows work
// on shared parameters, so a change made on one side has to show on the other. A new reading needs
// a tick to reach the needle, while a parameter change reaches the controls without one. Gesture
// counts and repaint areas add up until cleared, so tests clear them just before the action they
// measure.
constexpr auto inputGainId = "comp.fairchild670.inputGainDb";
constexpr auto acThresholdId = "comp.fairchild670.acThresholdDb";
constexpr auto timeConstantId = "comp.fairchild670.timeConstant";
constexpr auto bypassId = "comp.fairchild670.bypass";

// Members are destroyed from last to first, so the panel goes before the reading, the
// look-and-feel and the parameter tree it was built on. Keep it declared last.
class Fairchild670PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.fairchild670." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::atomic<float> grDb { 0.0f };
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<Fairchild670ModulePanel> panel;

    void SetUp() override
    {
        panel = std::make_unique<Fairchild670ModulePanel> (tree.state(), lookAndFeel, grDb);
        panel->setBounds (0, 0, Fairchild670ModulePanel::openingWidth, Fairchild670ModulePanel::openingHeight);
        panel->setVisible (true);
        // Drops whatever building and showing the panel may have counted, so a test starts from
        // zero gestures.
        gestures.reset();
    }

    // The argument is the child's name in the panel, such as inputGainLeft, not a parameter id.
    // Both are plain strings, so a mix-up compiles and shows only at run time.
    NevePot& pot (const char* id) { return child<NevePot> (*panel, id); }
    NeveBlueSwitch& timeConstant (const char* id) { return child<NeveBlueSwitch> (*panel, id); }
};

} // namespace

TEST_F (Fairchild670PanelTest, EveryControlIsBoundToItsParameter)
{
    struct Pot
    {
        const char* child;
        const char* id;
        float lo, hi;
        bool reversed;
    };
    for (const auto& row : { Pot { "inputGainLeft", inputGainId, -20.0f, 10.0f, true },
             Pot { "inputGainRight", inputGainId, -20.0f, 10.0f, true },
             Pot { "acThresholdLeft", acThresholdId, -40.0f, 10.0f, false },
             Pot { "acThresholdRight", acThresholdId, -40.0f, 10.0f, false },
             Pot { "dcThreshold", "comp.fairchild670.dcThresholdDb", -15.0f, 15.0f, false },
             Pot { "output", "comp.fairchild670.outputDb", -20.0f, 10.0f, false } })
    {
        const auto& range = tree.continuous (row.id).range;
        EXPECT_FLOAT_EQ (range.start, row.lo) << row.id;
        EXPECT_FLOAT_EQ (range.end, row.hi) << row.id;
        auto& control = pot (row.child);
        EXPECT_EQ (control.reversed, row.reversed) << row.child;
        tree.setPlain (row.id, row.hi);
        EXPECT_FLOAT_EQ (control.getValue(), row.hi) << row.child;
        // The pointer sweeps 270 degrees, from 225 to 495 (135 plus a full turn). It is read while
        // the parameter is at its maximum: +10 dB puts the output knob at 495 but a reversed input
        // knob at 225, the other stop.
        const auto maxDeg = juce::radiansToDegrees (control.pointerAngle());
        EXPECT_NEAR (maxDeg, row.reversed ? 225.0f : 495.0f, 1.0e-3f) << row.child;
        tree.setPlain (row.id, row.lo);
        EXPECT_FLOAT_EQ (control.getValue(), row.lo) << row.child;
    }

    EXPECT_EQ (tree.choice (timeConstantId).choices.size(), 6);
    for (const auto* id : { "timeConstantLeft", "timeConstantRight" })
    {
        tree.setPlain (timeConstantId, 5.0f);
        EXPECT_EQ (timeConstant (id).getIndex(), 5) << id;
    }

    tree.toggle (bypassId);
    auto& power = child<Fairchild670Toggle> (*panel, "power");
    // The button's toggle state is the bypass value itself: on means bypassed.
    tree.setPlain (bypassId, 1.0f);
    EXPECT_TRUE (power.getToggleState());
    tree.setPlain (bypassId, 0.0f);
    EXPECT_FALSE (power.getToggleState());
}

TEST_F (Fairchild670PanelTest, TurningAnInputKnobClockwiseLowersTheGainAndItsTwinFollows)
{
    tree.setPlain (inputGainId, 0.0f);
    gestures.reset();
    Mouse mouse (*panel);
    auto& right = pot ("inputGainRight");
    // The arc is 40 of the 270 degrees of sweep. Spread evenly over 30 dB that is about 4.4 dB, so
    // the bound of -2 leaves ample room.
    mouse.dragArc (centreOf (right), right.knobRadius(), 200.0f, 240.0f);
    const auto lowered = tree.plain (inputGainId);
    EXPECT_LT (lowered, -2.0f);
    EXPECT_NEAR (pot ("inputGainLeft").getValue(), lowered, 0.26f);
    // The left knob follows without opening a gesture of its own, which would be counted under the
    // same id.
    EXPECT_EQ (gestures.of (inputGainId).begins, 1);
    EXPECT_EQ (gestures.of (inputGainId).ends, 1);

    auto& threshold = pot ("acThresholdRight");
    mouse.dragArc (centreOf (threshold), threshold.knobRadius(), 200.0f, 240.0f);
    EXPECT_GT (tree.plain (acThresholdId), 2.0f) << "the thresholds are not reversed";
    EXPECT_NEAR (pot ("acThresholdLeft").getValue(), tree.plain (acThresholdId), 0.26f);
}

TEST_F (Fairchild670PanelTest, ClickingLegendFiveOfEitherSwitchSelectsIndexFour)
{
    Mouse mouse (*panel);
    for (const auto* id : { "timeConstantRight", "timeConstantLeft" })
    {
        // Back to index 0 in each pass, or the second switch would be clicked with index 4 already
        // selected.
        tree.setPlain (timeConstantId, 0.0f);
        gestures.reset();
        auto& control = timeConstant (id);
        EXPECT_EQ (control.getLabels()[4], "5");
        // legendCentre is in the switch's own coordinates and the mouse works in the panel's, so
        // the switch's position is added.
        mouse.click (control.getPosition().toFloat() + control.legendCentre (4));
        EXPECT_FLOAT_EQ (tree.plain (timeConstantId), 4.0f) << id;
        EXPECT_EQ (gestures.of (timeConstantId), (GestureCounts { 1, 1, 1 })) << id;
        for (const auto* each : { "timeConstantLeft", "timeConstantRight" })
        {
            EXPECT_EQ (timeConstant (each).getIndex(), 4);
            EXPECT_FLOAT_EQ (timeConstant (each).angleDegFor (4), 40.0f);
        }
        EXPECT_NEAR (
            control.legendCentre (4).getDistanceFrom (control.centre()), 1.75f * control.knobRadius(), 1.0e-3f);
    }
    // The gaps between neighbours are 25, 27, 30, 24 and 20 degrees, so a start angle and one
    // fixed step cannot produce them.
    const std::vector<float> angles { -66.0f, -41.0f, -14.0f, 16.0f, 40.0f, 60.0f };
    EXPECT_EQ (timeConstant ("timeConstantLeft").anglesDeg, angles);
}

TEST_F (Fairchild670PanelTest, PowerLeverSwingsLeftWhenBypassed)
{
    auto& power = child<Fairchild670Toggle> (*panel, "power");
    // Paints the expected picture straight from the shared painter at the button's size. The
    // comparison is pixel for pixel, so a new centre or radius in the button has to be repeated
    // here.
    const auto lever = [&power] (bool flag)
    {
        const auto w = float (power.getWidth()), h = float (power.getHeight());
        return kol::test::paintToImage (power.getWidth(), power.getHeight(),
            [&] (juce::Graphics& g) {
                n73::toggle (g, { 0.5f * w, 0.6f * h }, 0.34f * std::min (w, h), flag);
            });
    };
    const auto drawn = [&power]
    {
        return kol::test::paintToImage (
            power.getWidth(), power.getHeight(), [&] (juce::Graphics& g) { power.paintButton (g, false, false); });
    };
    // The painter's flag is true while the bypass is off, the reverse of the button's toggle
    // state.
    EXPECT_TRUE (kol::test::identical (drawn(), lever (true))) << "in circuit: leaning right";
    Mouse mouse (*panel);
    mouse.click (centreOf (power));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f);
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
    EXPECT_TRUE (kol::test::identical (drawn(), lever (false))) << "bypassed: leaning left";
}

TEST_F (Fairchild670PanelTest, MeterScaleIsLinearInAmplitude)
{
    struct Case
    {
        float levelDb, degrees;
    };
    // The values fit an angle of -38 degrees at zero amplitude, rising by 72 degrees up to the
    // amplitude of +3 dB, 1.4125. For 0 dB: 1 / 1.4125 = 0.708, times 72 is 50.97, less 38 is
    // 12.97. For -20 dB: 0.1 / 1.4125 * 72 - 38 = -32.9.
    for (const auto& c : { Case { -20.0f, -32.9f }, Case { -10.0f, -21.88f }, Case { -3.0f, -1.91f },
             Case { 0.0f, 12.97f }, Case { 3.0f, 34.0f } })
        EXPECT_NEAR (juce::radiansToDegrees (Fairchild670ModulePanel::scaleAngle (c.levelDb)), c.degrees, 0.02f)
            << c.levelDb << " dB";

    struct Reading
    {
        float grDb, shownDb;
    };
    // Reduction is shown as a negative level and held at the scale's ends: 25 dB stops at -20, and
    // a reduction of -5 stops at +3.
    for (const auto& c :
        { Reading { 0.0f, 0.0f }, Reading { 3.0f, -3.0f }, Reading { 25.0f, -20.0f }, Reading { -5.0f, 3.0f } })
        EXPECT_FLOAT_EQ (Fairchild670ModulePanel::needleLevelDb (c.grDb), c.shownDb) << c.grDb;
}

TEST_F (Fairchild670PanelTest, MeterBallisticsAndRepaints)
{
    kol::test::RepaintProbe probe (*panel);
    kol::test::tick (*panel, 2);
    EXPECT_TRUE (probe.nothingRepainted());

    grDb = 10.0f;
    kol::test::tick (*panel);
    // A rising needle covers 42 % of the gap in one tick: 0.42 * 10 = 4.2. A falling one covers 12
    // %, which leaves the factor 0.88 checked below.
    EXPECT_NEAR (panel->shownReduction(), 4.2f, 1.0e-5f);
    EXPECT_TRUE (probe.allInside (panel->meterRepaintArea()));
    EXPECT_FALSE (probe.nothingRepainted());
    kol::test::tick (*panel, 80);
    grDb = 0.0f;
    const auto from = panel->shownReduction();
    EXPECT_NEAR (from, 10.0f, 0.004f);
    kol::test::tick (*panel);
    EXPECT_NEAR (panel->shownReduction(), 0.88f * from, 1.0e-4f);

    // Shrinking by 0.88 a tick, the fall from 10 needs about 60 ticks to come under 0.004, so 200
    // leave the needle at rest. Their repaints are cleared before the next check.
    kol::test::tick (*panel, 200);
    probe.clear();
    // The reading is set relative to where the needle stopped, since that can be slightly above 0.
    // A gap of 0.0035 dB is too small to move it, so the value stays exactly equal.
    grDb = panel->shownReduction() + 0.0035f;
    const auto rest = panel->shownReduction();
    kol::test::tick (*panel, 2);
    EXPECT_TRUE (probe.nothingRepainted());
    EXPECT_EQ (panel->shownReduction(), rest);

    // A NaN taken into the smoothing would stay there, because a sum with NaN is NaN and later
    // readings could not bring the needle back.
    grDb = std::numeric_limits<float>::quiet_NaN();
    kol::test::tick (*panel, 2);
    EXPECT_TRUE (probe.nothingRepainted()) << "a reading that is not a number is ignored";
    EXPECT_EQ (panel->shownReduction(), rest);
}

TEST_F (Fairchild670PanelTest, ZonesOverTheMeteringKnobsAndMetersTakeTheClicks)
{
    Mouse mouse (*panel);
    for (const auto* id : { "meteringZone", "vuZone", "linkZone" })
        mouse.click (centreOf (child<NeveLockedZone> (*panel, id)));
    // All counts at zero: the clicks on the zones started no gesture on a parameter.
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    auto& metering = child<NeveLockedZone> (*panel, "meteringZone");
    EXPECT_EQ (
        metering.getTooltip(), "METERING ZERO/BAL  -  VU-Kalibrierung beim Original, keine Audio-Funktion (dekorativ)");
    EXPECT_EQ (child<NeveLockedZone> (*panel, "vuZone").getBounds(), panel->meterRepaintArea().reduced (3));
    EXPECT_EQ (child<NeveLockedZone> (*panel, "vuZone").getTooltip(), "VU  -  Gain Reduction der Vari-Mu-Zelle");
}

TEST_F (Fairchild670PanelTest, LeftRowCarriesTheTooltipsAndTheRightRowTheValues)
{
    // The fixed texts are checked before a parameter moves, because they give way to the value, as
    // the end of this test shows.
    EXPECT_EQ (pot ("inputGainLeft").getTooltip(), "INPUT GAIN  -  Pegel in die Vari-Mu-Zelle");
    EXPECT_EQ (pot ("acThresholdLeft").getTooltip(), "AC THRESHOLD  -  setzt den 10-dB-Limiting-Punkt");
    EXPECT_EQ (
        timeConstant ("timeConstantLeft").getTooltip(), "TIME CONSTANT  -  1-4 feste Kurven, 5/6 programmabhaengig");
    EXPECT_EQ (child<juce::Button> (*panel, "power").getTooltip(), "POWER  -  670 in circuit / bypass");
    EXPECT_EQ (pot ("inputGainRight").getTooltip(), paramTip (tree.param (inputGainId)));
    EXPECT_EQ (timeConstant ("timeConstantRight").getTooltip(), "670 Time Constant  -  3");

    tree.setPlain (inputGainId, -5.0f);
    // After the move to -5 dB the left knob gives the same value tip as the right one.
    EXPECT_EQ (pot ("inputGainLeft").getTooltip(), paramTip (tree.param (inputGainId)));
}

TEST_F (Fairchild670PanelTest, Renders)
{
    kol::test::renderPng (*panel, "670-rest");
    grDb = 7.0f;
    tree.setPlain (timeConstantId, 4.0f);
    tree.setPlain (bypassId, 1.0f);
    // At 42 % of the gap per tick the needle needs about 14 ticks to settle on 7 dB, so it is at
    // rest in the picture.
    kol::test::tick (*panel, 80);
    kol::test::renderPng (*panel, "670-gr7-bypassed");
}
