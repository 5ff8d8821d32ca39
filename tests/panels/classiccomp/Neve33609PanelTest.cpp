// The 33609 faceplate: both strips bound to one parameter set, the twin controls, the attack
// key's legends, the locked zones, the meter law and ballistics, tooltips and renders.

#include "PanelChild.h"
#include "harness/Harness.h"
#include "panels/classic/Neve33609ModulePanel.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

#include <limits>

using kol::test::centreOf;
using kol::test::child;
using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto limAttackId = "comp.neve33609.limAttackMs";
constexpr auto compThresholdId = "comp.neve33609.compThresholdDb";
constexpr auto compRecoveryId = "comp.neve33609.compRecoveryMs";

// Decides which class a row's control is looked up as: pot means NevePot, choice means
// NeveBlueSwitch and key means juce::Button.
enum class Kind
{
    pot,
    choice,
    key
};

// Ties one control of a strip to its parameter. The control name carries no strip number, because
// strip() appends it. For a choice the value is an index, for a key it is 0 or 1.
struct Binding
{
    const char* control;
    const char* id;
    Kind kind;
    float value; ///< a plain value to send from the host
};

// The values of the key rows also set the start of the click loop in the first test: limIn and
// bypass begin at 1, attack and compIn at 0, so clicks are tried from both states.
constexpr Binding bindings[] = {
    { "limLevel", "comp.neve33609.limLevelDb", Kind::pot, 9.5f },
    { "limRecovery", "comp.neve33609.limRecoveryMs", Kind::choice, 4.0f },
    { "limInKey", "comp.neve33609.limIn", Kind::key, 1.0f },
    { "attackKey", limAttackId, Kind::key, 0.0f },
    { "compThreshold", compThresholdId, Kind::pot, -12.0f },
    { "compRecovery", compRecoveryId, Kind::choice, 5.0f },
    { "compMakeup", "comp.neve33609.compMakeupDb", Kind::pot, 14.0f },
    { "compRatio", "comp.neve33609.compRatio", Kind::choice, 3.0f },
    { "compInKey", "comp.neve33609.compIn", Kind::key, 0.0f },
    { "bypassKey", "comp.neve33609.bypass", Kind::key, 1.0f },
};

// Builds a fresh panel on its own parameter tree for each test. Parameter changes go in through
// the tree, gain reduction through grDb, and mouse clicks through the panel; gestures records what
// reaches the processor.
class Neve33609PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.neve33609." } };
    kol::test::GestureCounter gestures { tree.processor() };
    // The panel reads this value when it is ticked, so a test stores a reduction here and then
    // calls tick() to see it move the meters.
    std::atomic<float> grDb { 0.0f };
    juce::LookAndFeel_V4 lookAndFeel;
    // Declared last so that it is destroyed first, while the tree, the atomic and the look and
    // feel it was built on still exist.
    std::unique_ptr<Neve33609ModulePanel> panel;

    // Bounds have to be set before a test computes mouse positions, since these come from the
    // children's bounds. The gesture reset comes last, so whatever building the panel reports does
    // not count against the test.
    void SetUp() override
    {
        panel = std::make_unique<Neve33609ModulePanel> (tree.state(), lookAndFeel, grDb);
        panel->setBounds (0, 0, Neve33609ModulePanel::openingWidth, Neve33609ModulePanel::openingHeight);
        panel->setVisible (true);
        gestures.reset();
    }

    // Finds a control by its component ID, the name followed by the strip number: "limLevel" and 2
    // give "limLevel2". Strip 1 is the upper one and 2 the lower. A wrong name or class throws out
    // of the test through child().
    template <typename Control> Control& strip (const char* control, int strip)
    {
        return child<Control> (*panel, juce::String (control) + juce::String (strip));
    }
};

} // namespace

// Works in two passes: first the host sends a value and both strips must show it, then the keys of
// both strips are clicked and the parameter must follow.
TEST_F (Neve33609PanelTest, BothStripsShowTheSameTenParameters)
{
    for (const auto& row : bindings)
    {
        // The returned parameters are dropped here; the lookup itself is what counts. The attack
        // key needs its own branch because it is a button standing on a choice parameter, where
        // the other keys stand on toggles.
        if (row.kind == Kind::pot)
            tree.continuous (row.id);
        else if (row.kind == Kind::choice)
            tree.choice (row.id);
        else if (juce::String (row.id) != limAttackId)
            tree.toggle (row.id);
        else
            EXPECT_EQ (tree.choice (row.id).choices.size(), 2) << "the attack key stands for a choice of two";

        tree.setPlain (row.id, row.value);
        for (const auto s : { 1, 2 })
        {
            // The tolerance lets a pot settle up to about a quarter of a unit from the value sent.
            if (row.kind == Kind::pot)
                EXPECT_NEAR (strip<NevePot> (row.control, s).getValue(), row.value, 0.26f) << row.control << s;
            else if (row.kind == Kind::choice)
                EXPECT_EQ (strip<NeveBlueSwitch> (row.control, s).getIndex(), int (row.value)) << row.control << s;
            else
                EXPECT_EQ (strip<juce::Button> (row.control, s).getToggleState(), row.value > 0.5f) << row.control << s;
        }
    }

    // A key of either strip writes the parameter as one complete gesture.
    Mouse mouse (*panel);
    // The lower key is clicked first and the upper one undoes it, so a parameter ends where it
    // started: limIn goes 1, 0, 1. This also shows that the second key toggles from the shared
    // state and not from one of its own.
    for (const auto& row : bindings)
        if (row.kind == Kind::key)
            for (const auto s : { 2, 1 })
            {
                const auto before = tree.plain (row.id);
                gestures.reset();
                mouse.click (centreOf (strip<juce::Button> (row.control, s)));
                EXPECT_FLOAT_EQ (tree.plain (row.id), 1.0f - before) << row.control << s;
                EXPECT_EQ (gestures.of (row.id), (GestureCounts { 1, 1, 1 })) << row.control << s;
                // 3 - s names the other strip (2 gives 1, 1 gives 2), whose key must already show
                // the new state.
                EXPECT_EQ (strip<juce::Button> (row.control, 3 - s).getToggleState(), before < 0.5f);
            }
}

TEST_F (Neve33609PanelTest, DraggingTheLowerStripTurnsTheUpperOneThroughTheParameter)
{
    Mouse mouse (*panel);
    auto& lower = strip<NevePot> ("compThreshold", 2);
    const auto centre = centreOf (lower);
    mouse.dragArc (centre, lower.knobRadius(), 200.0f, 260.0f);
    const auto value = tree.plain (compThresholdId);
    EXPECT_GT (value, 2.0f);
    // The parameter may lie between two steps while the twin shows a whole step, so they can
    // differ by half of 2 dB; 1.01 adds a little for rounding.
    EXPECT_NEAR (strip<NevePot> ("compThreshold", 1).getValue(), value, 1.01f) << "the twin follows (2 dB steps)";
    EXPECT_EQ (gestures.begins (compThresholdId), 1);
    EXPECT_EQ (gestures.ends (compThresholdId), 1);

    auto& lowerSwitch = strip<NeveBlueSwitch> ("compRecovery", 2);
    // The switch turns about its own centre(), which is given in the control's coordinates, so its
    // position is added to reach the faceplate's. centreOf() would take the middle of the bounds
    // instead.
    const auto switchCentre = lowerSwitch.getPosition().toFloat() + lowerSwitch.centre();
    gestures.reset();
    mouse.dragArc (switchCentre, lowerSwitch.knobRadius(), 180.0f, 240.0f);
    EXPECT_GT (tree.plain (compRecoveryId), 2.0f);
    EXPECT_EQ (strip<NeveBlueSwitch> ("compRecovery", 1).getIndex(), int (tree.plain (compRecoveryId)));
    EXPECT_EQ (gestures.begins (compRecoveryId), 1);
    EXPECT_EQ (gestures.ends (compRecoveryId), 1);
}

TEST_F (Neve33609PanelTest, AClickOnALegendSelectsItsPosition)
{
    Mouse mouse (*panel);
    auto& control = strip<NeveBlueSwitch> ("compRecovery", 2);
    // Takes in the first position and index 5, and jumps several positions at a time, so a click
    // that only stepped the switch by one would fail.
    for (const auto i : { 4, 0, 5 })
    {
        mouse.click (control.getPosition().toFloat() + control.legendCentre (i));
        EXPECT_FLOAT_EQ (tree.plain (compRecoveryId), float (i));
        EXPECT_EQ (strip<NeveBlueSwitch> ("compRecovery", 1).getIndex(), i);
    }
    // Legends sit on a circle of 1.8 knob radii around the switch centre; the clicks above rely on
    // that geometry.
    EXPECT_NEAR (control.legendCentre (0).getDistanceFrom (control.centre()), 1.8f * control.knobRadius(), 1.0e-3f);
}

TEST_F (Neve33609PanelTest, AttackKeyReadsSlowWhileItsCapIsUp)
{
    const auto& legends = Neve33609ModulePanel::stripLegends();
    // Matches the text together with the exact x of the attack key's column, so the same word
    // elsewhere on the strip is not taken. On a miss it records a failure and returns the first
    // legend, which lets the remaining checks run. The legend is returned as a copy.
    const auto find = [&] (const char* text)
    {
        for (const auto& legend : legends)
            if (juce::String (legend.text) == text && legend.x == 0.26f)
                return legend;
        ADD_FAILURE() << "no legend " << text << " beside the attack key";
        return legends.front();
    };
    const auto slow = find ("slow"), fast = find ("fast");
    EXPECT_FALSE (slow.onTitleRow);
    EXPECT_FALSE (fast.onTitleRow);
    EXPECT_LT (slow.dy, -6.5f) << "above the key";
    EXPECT_GT (fast.dy, 6.5f) << "below the key";

    // On means the second choice, 4 ms: the cap stands at the top of its slot, beside "slow".
    auto& key = strip<juce::Button> ("attackKey", 1);
    // Tells where the cap stands by counting its bright pixels in the two halves of the key: -1
    // for up, 1 for down or a tie. With an odd height the lower half takes the spare row, so 21
    // rows split into 10 and 11.
    const auto capRow = [&]
    {
        const auto image = kol::test::snapshot (key);
        const auto white = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() > 0.7f; };
        const auto upper = kol::test::countPixels (image, white, { 0, 0, image.getWidth(), image.getHeight() / 2 });
        const auto lower = kol::test::countPixels (
            image, white, { 0, image.getHeight() / 2, image.getWidth(), image.getHeight() - image.getHeight() / 2 });
        return upper > lower ? -1 : 1;
    };
    tree.setPlain (limAttackId, 1.0f);
    EXPECT_TRUE (key.getToggleState());
    EXPECT_EQ (capRow(), -1);
    tree.setPlain (limAttackId, 0.0f);
    EXPECT_FALSE (key.getToggleState());
    EXPECT_EQ (capRow(), 1);
}

TEST_F (Neve33609PanelTest, QuadKeyAndMainsColumnAreLockedZones)
{
    Mouse mouse (*panel);
    auto& quad = child<juce::Button> (*panel, "quadKey");
    // Clicks the middle and a point 2 px inside the corner, because a zone smaller than the key
    // would leave its edge clickable.
    for (const auto& p : { centreOf (quad), quad.getBounds().getTopLeft().toFloat() + juce::Point<float> (2.0f, 2.0f) })
        mouse.click (p);
    EXPECT_FALSE (quad.getToggleState()) << "the key stays down beside \"stereo\"";
    auto& quadZone = child<NeveLockedZone> (*panel, "quadZone");
    EXPECT_TRUE (quadZone.getBounds().contains (quad.getBounds()));
    // The zone reaches 4 px beyond the key at the left and right and 10 px above and below.
    EXPECT_EQ (
        quadZone.getBounds(), quad.getBounds().withSizeKeepingCentre (quad.getWidth() + 8, quad.getHeight() + 20));
    EXPECT_EQ (quadZone.getTooltip(), "QUAD/STEREO  -  immer Stereo-Link (single gain cell, dekorativ)");

    mouse.click (centreOf (child<NeveLockedZone> (*panel, "mainsZone")));
    mouse.click (centreOf (child<NeveLockedZone> (*panel, "vuZone")));
    // The counter was last reset in SetUp, so this covers the clicks on the quad key as well as
    // those on the two other zones.
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the zones take the clicks and change nothing";
}

// Follows one meter cycle with a repaint probe: rest, rise, settling, fall, then a reading that is
// not a number.
TEST_F (Neve33609PanelTest, MeterRisesFallsAndRestsAndRepaintsOnlyTheMeters)
{
    kol::test::RepaintProbe probe (*panel);
    kol::test::tick (*panel, 3);
    EXPECT_TRUE (probe.nothingRepainted()) << "at rest a tick costs nothing";

    grDb = 10.0f;
    // A rising reading closes 42 % of the gap per tick: 0 + 0.42 * 10 = 4.2, then 4.2 + 0.42 * 5.8
    // = 6.636, then 6.636 + 0.42 * 3.364 = 8.04888.
    for (const auto expected : { 4.2f, 6.636f, 8.04888f })
    {
        kol::test::tick (*panel);
        EXPECT_NEAR (panel->shownGainReduction(), expected, 1.0e-4f);
    }
    EXPECT_TRUE (probe.allInside (panel->meterRepaintArea()));
    EXPECT_TRUE (panel->meterRepaintArea().contains (child<NeveLockedZone> (*panel, "vuZone").getBounds()));
    int ticks = 0;
    // Ticks until one of them paints nothing. The probe is empty after the first clear, so ticks
    // == 0 is needed to enter the loop at all. The remaining gap of 1.951 shrinks to 0.58 of
    // itself per tick and is under 0.004 after 12 more, well inside the limit of 100.
    for (probe.clear(); !probe.nothingRepainted() || ticks == 0; ++ticks)
    {
        probe.clear();
        kol::test::tick (*panel);
        ASSERT_LT (ticks, 100);
    }
    EXPECT_NEAR (panel->shownGainReduction(), 10.0f, 0.004f);

    grDb = 0.0f;
    const auto from = panel->shownGainReduction();
    kol::test::tick (*panel);
    EXPECT_NEAR (panel->shownGainReduction(), 0.88f * from, 1.0e-4f) << "each tick closes 12 % of the gap";

    probe.clear();
    grDb = std::numeric_limits<float>::quiet_NaN();
    // The needle is caught in mid fall at about 8.8 dB. Standing still there shows that NaN is
    // skipped and not read as 0, and the exact comparison would fail if NaN had got into the shown
    // value.
    const auto held = panel->shownGainReduction();
    kol::test::tick (*panel, 2);
    EXPECT_EQ (panel->shownGainReduction(), held);
    EXPECT_TRUE (probe.nothingRepainted());
}

TEST_F (Neve33609PanelTest, NeedleSweepsFromMinus46To46Degrees)
{
    struct Case
    {
        float grDb, degrees;
    };
    // The angle is 4.6 degrees per dB from -46, with the reduction held to 0..20 dB: 5 dB gives 5
    // * 4.6 - 46 = -23, while -3 and 25 stop at the ends.
    for (const auto& c : { Case { -3.0f, -46.0f }, Case { 0.0f, -46.0f }, Case { 5.0f, -23.0f }, Case { 10.0f, 0.0f },
             Case { 20.0f, 46.0f }, Case { 25.0f, 46.0f } })
        EXPECT_NEAR (Neve33609ModulePanel::needleAngleDeg (c.grDb), c.degrees, 1.0e-4f) << c.grDb;

    // Both meters agree: the two needle areas of a deflected meter differ from rest alike.
    const auto rest = kol::test::snapshot (*panel);
    grDb = 20.0f;
    kol::test::tick (*panel, 60);
    const auto deflected = kol::test::snapshot (*panel);
    const auto changed = kol::test::differingArea (rest, deflected);
    EXPECT_TRUE (panel->meterRepaintArea().contains (changed));
    // The changed area is one rectangle around all differing pixels. It can only reach across the
    // middle of the meter area if needles moved on both sides; one moving meter would leave it in
    // its own half.
    const auto half = panel->meterRepaintArea().getX() + panel->meterRepaintArea().getWidth() / 2;
    EXPECT_LT (changed.getX(), half);
    EXPECT_GT (changed.getRight(), half);
}

TEST_F (Neve33609PanelTest, UpperStripCarriesTheTooltipsAndTheLowerOneTheValues)
{
    EXPECT_EQ (strip<NevePot> ("limLevel", 1).getTooltip(), "THRESHOLD dBm  -  Limiter-Schwelle (post Make-up!)");
    EXPECT_EQ (strip<NeveBlueSwitch> ("compRatio", 1).getTooltip(), "RATIO  -  1.5..6:1");
    EXPECT_EQ (strip<juce::Button> ("attackKey", 1).getTooltip(), "ATTACK  -  Limiter fast (2 ms) / slow (4 ms)");
    EXPECT_EQ (strip<juce::Button> ("bypassKey", 1).getTooltip(), "BYPASS  -  33609 in circuit / bypass");
    EXPECT_EQ (strip<NevePot> ("limLevel", 2).getTooltip(), paramTip (tree.param ("comp.neve33609.limLevelDb")));
    EXPECT_EQ (strip<NeveBlueSwitch> ("compRatio", 2).getTooltip(), "33609 Comp Ratio  -  2:1");
    EXPECT_EQ (strip<juce::Button> ("attackKey", 2).getTooltip(), "");

    // A change of value replaces the upper switch's description with the parameter's name and
    // value, here index 4 as 6:1. The attack key keeps its description after its parameter is set.
    tree.setPlain ("comp.neve33609.compRatio", 4.0f);
    tree.setPlain ("comp.neve33609.limAttackMs", 0.0f);
    EXPECT_EQ (strip<NeveBlueSwitch> ("compRatio", 1).getTooltip(), "33609 Comp Ratio  -  6:1");
    EXPECT_EQ (strip<juce::Button> ("attackKey", 1).getTooltip(), "ATTACK  -  Limiter fast (2 ms) / slow (4 ms)");
}

TEST_F (Neve33609PanelTest, Renders)
{
    kol::test::renderPng (*panel, "33609-rest");
    grDb = 9.0f;
    tree.setPlain (limAttackId, 1.0f);
    tree.setPlain ("comp.neve33609.limIn", 1.0f);
    // Sixty ticks bring the needles practically to 9 dB before the picture is taken.
    kol::test::tick (*panel, 60);
    kol::test::renderPng (*panel, "33609-gr9-slow");
}
