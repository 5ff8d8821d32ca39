// The LA-2A faceplate: bindings against the registry tree, the two smoothed readings driven by
// ticking the timer with fed atomics (rise and fall factors, thresholds, bad readings), the needle
// law for each meter source, the selector cycling and repainting, the zones and the tooltips.

#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/classic/La2aModulePanel.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto gainId = "comp.la2a.gainDb";
constexpr auto reductionId = "comp.la2a.peakReduction";
// 0 is Compress and 1 is Limit.
constexpr auto modeId = "comp.la2a.mode";
// 1 means bypassed, so the power lever shows the inverse of this value.
constexpr auto bypassId = "comp.la2a.bypass";

class La2aPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.la2a." } };
    kol::test::GestureCounter gestures { tree.processor() };
    juce::LookAndFeel_V4 lookAndFeel;
    // The panel reads these atomics through references, so a test feeds it by assigning them and
    // ticking. They stand before the panel, so that they outlive it.
    std::atomic<float> grDb { 0.0f };
    std::atomic<float> outputLevel { 0.0f };
    std::unique_ptr<La2aModulePanel> panel;

    // Also called by a test itself to get a fresh panel whose shown readings are zero. It leaves
    // the atomics and the parameters as they are.
    void SetUp() override
    {
        panel = std::make_unique<La2aModulePanel> (tree.state(), lookAndFeel, grDb, outputLevel);
        panel->setBounds (0, 0, La2aModulePanel::openingWidth, La2aModulePanel::openingHeight);
        gestures.reset();
    }

    /** Feeds both readings and ticks until neither moves any more (at most 2000 ticks). */
    void settle (float gr, float level)
    {
        grDb = gr;
        outputLevel = level;
        for (int i = 0; i < 2000; ++i)
        {
            // Exact comparison works because a reading within its threshold is no longer followed,
            // so the shown values stop changing. They can rest slightly short of what was fed.
            const auto before = std::make_pair (panel->getShownGrDb(), panel->getShownLevel());
            kol::test::tick (*panel);
            if (before == std::make_pair (panel->getShownGrDb(), panel->getShownLevel()))
                return;
        }
        // A fatal failure leaves this helper but not the test that called it, whose later checks
        // still run.
        FAIL() << "the meter never settled";
    }

    float needleDeg() const { return juce::radiansToDegrees (panel->needleAngle()); }

    // Each click moves the selector one position on and it wraps after 2, so two clicks suffice at
    // most. A position outside 0 to 2 would loop forever.
    void select (int position)
    {
        Mouse mouse (*panel);
        while (panel->meterSelect.position != position)
            mouse.click (panel->meterSelect.getBounds().getCentre().toFloat());
    }

    static juce::Point<float> centreOf (const juce::Component& c) { return c.getBounds().getCentre().toFloat(); }
};

TEST_F (La2aPanelTest, EveryControlFollowsItsParameter)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    // Each row sets a plain value, reads the control and compares it with the last number. The
    // bypass rows expect the opposite of what they set, because the lever leans right while the
    // unit is in circuit.
    kol::test::expectBindings (tree,
        {
            { gainId, Kind::continuous, 12.5f, [&] { return p.gain.getValue(); }, 12.5f },
            { reductionId, Kind::continuous, 40.0f, [&] { return p.peakReduction.getValue(); }, 40.0f },
            { modeId, Kind::choice, 1.0f, [&] { return float (p.modeToggle.leansRight()); }, 1.0f }, // Limit
            { modeId, Kind::choice, 0.0f, [&] { return float (p.modeToggle.leansRight()); }, 0.0f }, // Compress
            { bypassId, Kind::toggle, 0.0f, [&] { return float (p.powerToggle.leansRight()); }, 1.0f }, // in circuit
            { bypassId, Kind::toggle, 1.0f, [&] { return float (p.powerToggle.leansRight()); }, 0.0f }, // bypassed
        });

    // The rows above leave the bypass at 1, so both switches are put to 0 first and each click has
    // to take its parameter to 1.
    tree.setPlain (bypassId, 0.0f);
    tree.setPlain (modeId, 0.0f);
    Mouse mouse (*panel);
    mouse.click (centreOf (p.modeToggle));
    EXPECT_FLOAT_EQ (tree.plain (modeId), 1.0f);
    mouse.click (centreOf (p.powerToggle));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f) << "the power lever switches the LA-2A out";
    EXPECT_EQ (gestures.of (modeId).ends, 1);
    EXPECT_EQ (gestures.of (bypassId).ends, 1);
}

// The panel starts with its own descriptive texts. A change of one parameter replaces the tip of
// its own pot and must leave the neighbour's alone.
TEST_F (La2aPanelTest, PotTooltipsLastUntilTheirParametersChange)
{
    EXPECT_EQ (panel->gain.getTooltip(), "GAIN  -  Ausgangs-Makeup");
    EXPECT_EQ (panel->peakReduction.getTooltip(), "PEAK REDUCTION  -  Drive in die T4B-Optozelle");
    EXPECT_EQ (panel->modeToggle.getTooltip(), "LIMIT / COMPRESS  -  Kurvencharakter der Zelle");
    EXPECT_EQ (panel->powerToggle.getTooltip(), "POWER  -  LA-2A in circuit / bypass");
    EXPECT_EQ (panel->meterSelect.getTooltip(), "Meter  -  Gain Reduction / Output +10 / Output +4");
    EXPECT_EQ (
        panel->vuZone.getTooltip(), "VU  -  Gain Reduction oder Output-Level (+10 / +4 Referenz), Schalter rechts");
    EXPECT_EQ (panel->meterAdjustZone.getTooltip(),
        "METER ADJUST  -  VU-Nullpunkt-Trimm beim Original, keine Audio-Funktion (dekorativ)");

    tree.setPlain (gainId, 5.0f);
    EXPECT_EQ (panel->gain.getTooltip(), paramTip (tree.param (gainId)));
    EXPECT_EQ (panel->peakReduction.getTooltip(), "PEAK REDUCTION  -  Drive in die T4B-Optozelle");
}

// The selector stays on gain reduction, yet the output level has to move as well, so that
// switching the meter finds a current reading.
TEST_F (La2aPanelTest, ReadingsRiseAndFallByTheirOwnFactorsWhateverTheMeterShows)
{
    grDb = 10.0f;
    outputLevel = 1.0f;
    kol::test::tick (*panel);
    // A rise covers 0.42 of the distance for the reduction and 0.35 for the level: 10 dB gives 4.2
    // dB in one tick.
    EXPECT_FLOAT_EQ (panel->getShownGrDb(), 4.2f);
    EXPECT_FLOAT_EQ (panel->getShownLevel(), 0.35f);

    grDb = 0.0f;
    outputLevel = 0.0f;
    kol::test::tick (*panel);
    // A fall covers 0.12 of the distance for the reduction and 0.10 for the level, which leaves
    // 0.88 and 0.9 of the shown values.
    EXPECT_FLOAT_EQ (panel->getShownGrDb(), 4.2f * 0.88f);
    EXPECT_FLOAT_EQ (panel->getShownLevel(), 0.35f * 0.9f);
}

TEST_F (La2aPanelTest, OnlyATickPastAThresholdRepaintsAndThenOnlyTheVuBox)
{
    struct Case
    {
        float gr, level;
        bool moves, repaints;
    };
    // The meter shows the gain reduction: a moving level follows, but leaves the needle where it is.
    const Case cases[] = {
        { 0.0f, 0.0f, false, false },
        { 0.0039f, 0.0f, false, false }, // within 0.004 dB of the shown reduction
        { 0.0f, 0.0028f, false, false }, // a rise of 0.35 · 0.0028 < 0.001
        { 0.0041f, 0.0f, true, true },
        { 0.0f, 0.003f, true, false },
    };
    for (const auto& c : cases)
    {
        // A new panel for each row, since a reading moved by one row would change the distances of
        // the next.
        SetUp();
        // Comes before the probe is attached, because a hidden component does not repaint and
        // showing it may repaint on its own.
        panel->setVisible (true);
        kol::test::RepaintProbe p (*panel);
        grDb = c.gr;
        outputLevel = c.level;
        kol::test::tick (*panel);
        EXPECT_EQ (!p.nothingRepainted(), c.repaints) << c.gr << " dB, level " << c.level;
        if (c.repaints)
        {
            ASSERT_EQ (p.areas().size(), 1u);
            EXPECT_TRUE (panel->vuArea().contains (p.areas()[0])) << p.areas()[0].toString();
        }
        if (!c.moves)
        {
            EXPECT_FLOAT_EQ (panel->getShownGrDb(), 0.0f) << "nothing moves below the thresholds";
            EXPECT_FLOAT_EQ (panel->getShownLevel(), 0.0f);
        }
    }

    // The box is laid out in fractions of the width and hundredths of the height. The 3 px taken
    // off the origin and 6 px added to the size give a margin of 3 px on each side.
    const auto W = float (panel->getWidth()), u = float (panel->getHeight()) / 100.0f;
    EXPECT_EQ (panel->vuArea(),
        juce::Rectangle<int> (juce::roundToInt (0.386f * W) - 3, juce::roundToInt (21.1f * u) - 3,
            juce::roundToInt (0.232f * W) + 6, juce::roundToInt (43.7f * u) + 6));
}

// Each reading is fed a NaN in turn while the other gets a normal value, so one bad reading may
// neither spread to the needle nor hold up its neighbour.
TEST_F (La2aPanelTest, AReadingThatIsNotANumberIsIgnoredWhileTheOtherMoves)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    grDb = nan;
    outputLevel = 0.5f;
    kol::test::tick (*panel, 3);
    EXPECT_FLOAT_EQ (panel->getShownGrDb(), 0.0f);
    EXPECT_GT (panel->getShownLevel(), 0.0f);
    EXPECT_TRUE (std::isfinite (panel->needleAngle()));

    grDb = 6.0f;
    outputLevel = nan;
    const auto level = panel->getShownLevel();
    kol::test::tick (*panel);
    EXPECT_FLOAT_EQ (panel->getShownLevel(), level);
    // Exactly one rise from zero, 2.52 dB, which also shows that the earlier NaN ticks left no
    // trace.
    EXPECT_FLOAT_EQ (panel->getShownGrDb(), 6.0f * 0.42f);
}

// The meter shows the negated reduction, held between -20 and 0 VU: 35 dB ends where 20 dB does,
// and a negative reduction stays at 0 VU.
TEST_F (La2aPanelTest, GainReductionSwingsTheNeedleLeftFromZeroVu)
{
    EXPECT_NEAR (needleDeg(), 14.14f, 0.01f) << "a new panel shows 0 VU";
    struct Case
    {
        float gr, degrees;
    };
    for (const auto& c :
        { Case { 3.0f, 0.08f }, Case { 20.0f, -29.19f }, Case { 35.0f, -29.19f }, Case { -4.0f, 14.14f } })
    {
        // Settling can stop 0.004 dB short, about 0.016 degrees at -3 VU, which the tolerance of
        // 0.02 allows for.
        settle (c.gr, 0.0f);
        EXPECT_NEAR (needleDeg(), c.degrees, 0.02f) << c.gr << " dB of reduction";
    }
}

TEST_F (La2aPanelTest, OutputPositionsReferTheLevelToPlus10AndPlus4)
{
    struct Case
    {
        int position;
        float level, db;
    };
    // A level of 0.316 is about -10 dB and 0.631 about -4 dB, so adding 10 or 4 dB gives 0 VU.
    // Full level would read +10 or +4 and is held at the scale's end, +3.
    const Case cases[] = {
        { 1, 0.316f, 0.0f },
        { 2, 0.631f, 0.0f },
        { 1, 1.0f, 3.0f },
        { 2, 1.0f, 3.0f },
        { 1, 0.0f, -20.0f },
        { 2, 0.0f, -20.0f },
    };
    for (const auto& c : cases)
    {
        select (c.position);
        settle (0.0f, c.level);
        EXPECT_NEAR (panel->meterDb(), c.db, 0.1f) << "position " << c.position << ", level " << c.level;
    }
    // The shown level stops falling near 0.01, about -40 dB, because its steps drop below the
    // threshold. With 4 dB added that is still far under the -20 floor, so the needle rests
    // exactly there.
    EXPECT_NEAR (needleDeg(), -29.19f, 0.01f) << "a silent output rests at -20";
}

TEST_F (La2aPanelTest, SelectorCyclesThroughItsThreeSourcesAndRepaintsTheWholePlate)
{
    // These readings give each source its own value: -6 VU for the reduction, +3 (held at the end)
    // for position 1 and about -2 for position 2. Each change of position therefore has to change
    // the meter.
    settle (6.0f, 0.5f);
    panel->setVisible (true);
    Mouse mouse (*panel);
    const auto knob = centreOf (panel->meterSelect);
    float last = panel->meterDb();
    EXPECT_NEAR (last, -6.0f, 0.01f);
    for (const auto expected : { 1, 2, 0 })
    {
        // A new probe per click, so the area it collects belongs to that click alone.
        kol::test::RepaintProbe probe (*panel);
        // The right button is used once, to show that it moves the selector on just as the left
        // one does.
        expected == 2 ? mouse.rightClick (knob) : mouse.click (knob);
        EXPECT_EQ (panel->meterSelect.position, expected);
        EXPECT_EQ (probe.unionArea(), panel->getLocalBounds()) << "position " << expected;
        EXPECT_NE (panel->meterDb(), last);
        last = panel->meterDb();
    }
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "bound to no parameter";
}

TEST_F (La2aPanelTest, ZonesTakeTheirClicks)
{
    Mouse mouse (*panel);
    mouse.click (centreOf (panel->vuZone));
    mouse.click (centreOf (panel->meterAdjustZone));
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_EQ (panel->meterSelect.position, 0);
}

TEST_F (La2aPanelTest, AMovingNeedleChangesOnlyTheVuBox)
{
    kol::test::renderPng (*panel, "apila2a-la2a-rest");
    const auto rest = kol::test::snapshot (*panel);
    settle (8.0f, 0.0f);
    const auto deflected = kol::test::snapshot (*panel);
    kol::test::renderPng (*panel, "apila2a-la2a-gr8");
    const auto changed = kol::test::differingArea (rest, deflected);
    // Must hold first: if the needle had not moved, the containment check below would prove
    // nothing about it.
    ASSERT_FALSE (changed.isEmpty());
    EXPECT_TRUE (panel->vuArea().contains (changed)) << changed.toString();

    // Renders an output position for viewing; nothing is checked after this.
    select (1);
    settle (0.0f, 0.4f);
    kol::test::renderPng (*panel, "apila2a-la2a-out10");
}

} // namespace
