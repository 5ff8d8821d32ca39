// The 1176LN faceplate: knob bindings, the RATIO keys writing ratio and bypass without a gesture,
// the METER keys choosing the meter source locally, the needle laws and ballistics, the key
// column's row maths, tooltips and renders.

#include "PanelChild.h"
#include "harness/Harness.h"
#include "panels/classic/Urei1176ModulePanel.h"
#include "panels/kit/Colours.h"

#include <gtest/gtest.h>

#include <limits>

using kol::test::centreOf;
using kol::test::child;
using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto ratioId = "comp.urei1176.ratio";
constexpr auto bypassId = "comp.urei1176.bypass";
constexpr auto releaseId = "comp.urei1176.releaseMs";

// Drives the panel through two meter inputs, grDb in dB and outLevel as a linear level, besides
// the parameter tree. As the panel is declared last, it goes before the things it was built on.
class Urei1176PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.urei1176." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::atomic<float> grDb { 0.0f };
    std::atomic<float> outLevel { 0.0f };
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<Urei1176ModulePanel> panel;

    void SetUp() override
    {
        panel = std::make_unique<Urei1176ModulePanel> (tree.state(), lookAndFeel, grDb, outLevel);
        panel->setBounds (0, 0, Urei1176ModulePanel::openingWidth, Urei1176ModulePanel::openingHeight);
        panel->setVisible (true);
        gestures.reset();
    }

    U1176ButtonColumn& ratioKeys() { return child<U1176ButtonColumn> (*panel, "ratioColumn"); }
    U1176ButtonColumn& meterKeys() { return child<U1176ButtonColumn> (*panel, "meterColumn"); }

    /** The centre of a row of a key column, in the faceplate's coordinates. */
    static juce::Point<float> rowCentre (U1176ButtonColumn& column, int row)
    {
        const auto h = float (column.getHeight()) / float (column.labels.size());
        return column.getPosition().toFloat()
            + juce::Point<float> (float (column.getWidth()) / 2.0f, (float (row) + 0.5f) * h);
    }
};

} // namespace

TEST_F (Urei1176PanelTest, KnobsAreBoundOverTheirParametersRanges)
{
    // lo and hi are the ends expected of the parameter's range; reversed marks a knob whose value
    // falls as it turns clockwise.
    struct Knob
    {
        const char* child;
        const char* id;
        float lo, hi;
        bool reversed;
    };
    for (const auto& row : { Knob { "input", "comp.urei1176.inputDb", -20.0f, 20.0f, false },
             Knob { "output", "comp.urei1176.outputDb", -20.0f, 10.0f, false },
             Knob { "attack", "comp.urei1176.attackUs", 20.0f, 800.0f, false },
             Knob { "release", releaseId, 50.0f, 1100.0f, true } })
    {
        const auto& range = tree.continuous (row.id).range;
        EXPECT_FLOAT_EQ (range.start, row.lo) << row.id;
        EXPECT_FLOAT_EQ (range.end, row.hi) << row.id;
        auto& knob = child<NevePot> (*panel, row.child);
        EXPECT_EQ (knob.reversed, row.reversed) << row.child;
        tree.setPlain (row.id, row.lo);
        EXPECT_FLOAT_EQ (knob.getValue(), row.lo) << row.child;
        // The knobs sweep 270 degrees from 225 to 495. The lowest value points to 225 on a normal
        // knob, but to 495 (135 after a full turn) on the reversed RELEASE.
        EXPECT_NEAR (juce::radiansToDegrees (knob.pointerAngle()), row.reversed ? 495.0f : 225.0f, 1.0e-3f);
    }
    EXPECT_EQ (tree.choice (ratioId).choices, juce::StringArray ({ "4", "8", "12", "20" }));
    tree.toggle (bypassId);

    // Turning RELEASE clockwise shortens the release.
    tree.setPlain (releaseId, 600.0f);
    Mouse mouse (*panel);
    auto& release = child<NevePot> (*panel, "release");
    mouse.dragArc (centreOf (release), release.knobRadius(), 200.0f, 240.0f);
    EXPECT_LT (tree.plain (releaseId), 550.0f);
    EXPECT_EQ (gestures.of (releaseId).begins, 1);
}

// The keys run 20, 12, 8, 4, OFF from the top while the choice runs 4, 8, 12, 20, so rows 0 to 3
// write index 3 - row and clear bypass. OFF sets bypass and leaves the ratio alone.
TEST_F (Urei1176PanelTest, RatioKeysWriteRatioAndBypassWithoutAGesture)
{
    Mouse mouse (*panel);
    struct Press
    {
        int row;
        float ratio, bypass;
    };
    // Index 2 is "12". Starting there makes the first press, OFF, show that the ratio survives it.
    tree.setPlain (ratioId, 2.0f);
    for (const auto& press : { Press { 4, 2.0f, 1.0f }, Press { 2, 1.0f, 0.0f }, Press { 0, 3.0f, 0.0f },
             Press { 3, 0.0f, 0.0f }, Press { 4, 0.0f, 1.0f }, Press { 1, 2.0f, 0.0f } })
    {
        gestures.reset();
        mouse.click (rowCentre (ratioKeys(), press.row));
        EXPECT_FLOAT_EQ (tree.plain (ratioId), press.ratio) << "row " << press.row;
        EXPECT_FLOAT_EQ (tree.plain (bypassId), press.bypass) << "row " << press.row;
        EXPECT_EQ (gestures.total().begins, 0) << "row " << press.row;
        EXPECT_EQ (gestures.total().ends, 0) << "row " << press.row;
        // Bypass is written even when it already has the wanted value, as in the step from row 2
        // to row 0, where it stays 0.
        EXPECT_GE (gestures.changes (bypassId), 1) << "row " << press.row;
        // A tick sets the lit key from the parameters, so a press that lit a key without writing
        // matching values would be undone here.
        kol::test::tick (*panel);
        EXPECT_EQ (ratioKeys().selected, press.row) << "the pressed key stays lit at the next tick";
    }

    // Pressing the lit key sets the parameters again.
    gestures.reset();
    mouse.click (rowCentre (ratioKeys(), 1));
    EXPECT_EQ (gestures.changes (bypassId), 1);
    EXPECT_EQ (gestures.changes (ratioId), 1);
}

// The columns pick up host changes on a tick, hence a tick between each change and its check.
// Bypass takes precedence over the ratio when the lit row is chosen.
TEST_F (Urei1176PanelTest, RatioKeysFollowTheHostWithinOneTick)
{
    tree.setPlain (ratioId, 0.0f);
    kol::test::tick (*panel);
    EXPECT_EQ (ratioKeys().selected, 3) << "\"4\"";
    tree.setPlain (bypassId, 1.0f);
    for (const auto ratio : { 0.0f, 3.0f })
    {
        tree.setPlain (ratioId, ratio);
        kol::test::tick (*panel);
        EXPECT_EQ (ratioKeys().selected, 4) << "OFF whatever the ratio";
    }
    tree.setPlain (bypassId, 0.0f);
    kol::test::tick (*panel);
    // The ratio set last under bypass was index 3, and it comes back into view once bypass is
    // cleared.
    EXPECT_EQ (ratioKeys().selected, 0) << "\"20\"";
}

TEST_F (Urei1176PanelTest, MeterKeysChooseTheSourceLocallyAndRepaintTheMeterAtOnce)
{
    grDb = 6.0f;
    outLevel = 0.5f;
    // Eighty ticks let both shown readings settle. Otherwise ordinary needle movement would
    // repaint the meter and hide whether a click did.
    kol::test::tick (*panel, 80);
    Mouse mouse (*panel);
    kol::test::RepaintProbe probe (*panel);
    kol::test::tick (*panel, 2);
    EXPECT_TRUE (probe.nothingRepainted()) << "steady readings and parameters: nothing to paint";

    for (const auto row : { 3, 1, 2, 0 })
    {
        probe.clear();
        // No tick follows the click, so a repaint found below comes from the click itself.
        mouse.click (rowCentre (meterKeys(), row));
        EXPECT_EQ (meterKeys().selected, row);
        juce::RectangleList<int> repainted;
        // Collects the areas into one region, so the meter also counts as covered when several
        // smaller repaints cover it together.
        for (const auto& area : probe.areas())
            repainted.add (area);
        EXPECT_TRUE (repainted.containsRectangle (panel->meterRepaintArea()))
            << "the new source shows without waiting for a reading to move (row " << row << ")";
    }
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the METER keys are no parameter";
}

TEST_F (Urei1176PanelTest, MeterOffDarkensTheWindow)
{
    const auto windowCentre = panel->meterArea().toFloat().getCentre();
    // Taken while the meter is still on, to show that the colour looked for below is not there
    // from the start.
    const auto lit = kol::test::pixelAt (kol::test::snapshot (*panel), windowCentre);
    EXPECT_FALSE (kol::test::near (lit, n73::argb (0x544634), 10));
    Mouse mouse (*panel);
    mouse.click (rowCentre (meterKeys(), 3));
    const auto image = kol::test::snapshot (*panel);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, windowCentre), n73::argb (0x544634), 1));
    // Trims the edges in proportion to the panel's size, which keeps the border of the window out
    // of the pixel count.
    const auto window = panel->meterArea().reduced (panel->getWidth() / 100, panel->getHeight() / 12);
    const auto notDark = kol::test::countPixels (
        image, [] (juce::Colour c) { return !kol::test::near (c, n73::argb (0x544634), 1); }, window);
    EXPECT_EQ (notDark, 0) << "no scale, \"VU\", needle or glass";
}

TEST_F (Urei1176PanelTest, NeedleLawsOfTheFourSources)
{
    using P = Urei1176ModulePanel;
    struct Case
    {
        int source;
        float gr, level, dB;
    };
    // Gain reduction is shown negated and held to -20..0, so 3 gives -3 and 25 gives -20. The
    // output sources add 8 or 4 to the level in dB and hold the sum to -20..3: 0.398 is -8 dB,
    // which reads 0 on +8 and -4 on +4. A level of zero rests at -20.
    for (const auto& c : { Case { P::gainReduction, 0.0f, 0.0f, 0.0f }, Case { P::gainReduction, -2.0f, 0.0f, 0.0f },
             Case { P::gainReduction, 3.0f, 0.0f, -3.0f }, Case { P::gainReduction, 25.0f, 0.0f, -20.0f },
             Case { P::outputPlus8, 0.0f, 1.0f, 3.0f }, Case { P::outputPlus8, 0.0f, 0.39810717f, 0.0f },
             Case { P::outputPlus8, 0.0f, 0.0f, -20.0f }, Case { P::outputPlus4, 0.0f, 0.39810717f, -4.0f },
             Case { P::outputPlus4, 0.0f, 0.63095734f, 0.0f } })
        EXPECT_NEAR (P::needleLevelDb (c.source, c.gr, c.level), c.dB, 1.0e-4f)
            << "source " << c.source << " gr " << c.gr << " level " << c.level;

    // The scale is not linear in dB: the 20 dB below zero take about 46 degrees, the 3 dB above it
    // 21.
    for (const auto& [dB, degrees] : { std::pair { -20.0f, -30.9f }, { 0.0f, 14.97f }, { 3.0f, 36.0f } })
        EXPECT_NEAR (juce::radiansToDegrees (P::scaleAngle (dB)), degrees, 0.02f) << dB;
}

TEST_F (Urei1176PanelTest, BallisticsThresholdsAndRepaintArea)
{
    kol::test::RepaintProbe probe (*panel);
    grDb = 10.0f;
    outLevel = 1.0f;
    kol::test::tick (*panel);
    // From rest, one tick closes 42 % of the gap for the reduction (4.2 of 10) but 35 % for the
    // output level.
    EXPECT_NEAR (panel->shownGainReduction(), 4.2f, 1.0e-5f);
    EXPECT_NEAR (panel->shownOutputLevel(), 0.35f, 1.0e-6f);
    EXPECT_TRUE (probe.allInside (panel->meterRepaintArea()));
    EXPECT_EQ (panel->meterRepaintArea(), panel->meterArea().expanded (4));
    // Lets the level come close to 1 before the fall is measured; falling, it loses 10 % per tick.
    kol::test::tick (*panel, 120);
    outLevel = 0.0f;
    const auto level = panel->shownOutputLevel();
    kol::test::tick (*panel);
    EXPECT_NEAR (panel->shownOutputLevel(), 0.9f * level, 1.0e-5f);

    // A reduction creeping by 0.003 dB per tick from rest leaves the needle where it is.
    kol::test::tick (*panel, 200);
    // Feeding the shown value back closes the gap entirely, so the drift below starts from a true
    // standstill.
    grDb = panel->shownGainReduction();
    kol::test::tick (*panel, 200);
    probe.clear();
    const auto rest = panel->shownGainReduction();
    for (int i = 1; i <= 3; ++i)
    {
        // The reading moves 0.001 dB further down per tick and ends 0.003 dB under the needle. The
        // comparison afterwards is exact, so even a tiny step of the needle would show.
        grDb = rest - 0.001f * float (i);
        kol::test::tick (*panel);
    }
    EXPECT_EQ (panel->shownGainReduction(), rest);
    EXPECT_TRUE (probe.nothingRepainted());

    // Readings that are not numbers are ignored; an infinite level pins the needle and stays a number.
    grDb = std::numeric_limits<float>::quiet_NaN();
    outLevel = std::numeric_limits<float>::quiet_NaN();
    const auto levelShown = panel->shownOutputLevel();
    kol::test::tick (*panel, 3);
    EXPECT_EQ (panel->shownGainReduction(), rest);
    EXPECT_EQ (panel->shownOutputLevel(), levelShown);
    EXPECT_TRUE (probe.nothingRepainted());
    // Following an infinite level unbounded would make the shown level infinite, and the next tick
    // would compute infinity minus infinity, which is NaN and would never recover.
    outLevel = std::numeric_limits<float>::infinity();
    kol::test::tick (*panel, 3);
    EXPECT_TRUE (std::isfinite (panel->shownOutputLevel()));
    EXPECT_FLOAT_EQ (
        Urei1176ModulePanel::needleLevelDb (Urei1176ModulePanel::outputPlus8, 0.0f, panel->shownOutputLevel()), 3.0f);
}

TEST_F (Urei1176PanelTest, TooltipsOfTheKnobsAndColumns)
{
    EXPECT_EQ (child<NevePot> (*panel, "input").getTooltip(), "INPUT  -  Drive in den festen Threshold der FET-Zelle");
    EXPECT_EQ (child<NevePot> (*panel, "release").getTooltip(), "RELEASE  -  50ms (7) bis 1.1s (1)");
    EXPECT_EQ (ratioKeys().getTooltip(),
        "RATIO  -  4/8/12/20:1, OFF = Comp aus (Bypass). NUKE/All-Buttons nur per Parameter automatisierbar");
    EXPECT_EQ (meterKeys().getTooltip(), "METER  -  Gain Reduction / Output +8 / +4 / OFF");
    EXPECT_EQ (child<NeveLockedZone> (*panel, "vuZone").getTooltip(),
        "VU  -  GR / Output +8 / +4 / OFF, Schalter in der METER-Spalte");
    EXPECT_TRUE (meterKeys().keysLeft);
    EXPECT_FALSE (ratioKeys().keysLeft);
}

// Uses a column without a panel, so heights can be chosen that are smaller than the number of
// rows.
TEST (U1176ButtonColumn, EveryRowMapsEvenInAColumnShorterThanItsRows)
{
    U1176ButtonColumn column ({ "20", "12", "8", "4", "OFF" }, nullptr);
    struct Case
    {
        int height, y, row;
    };
    // The rows fit y * 5 / height rounded down and held to 0..4: at 3 px, y = 2 gives 10 / 3 = 3.
    // Dividing by a whole-pixel row height would fail there, since 3 / 5 is 0. A column of height
    // 0 answers row 0.
    for (const auto& c : { Case { 100, 0, 0 }, Case { 100, 19, 0 }, Case { 100, 20, 1 }, Case { 100, 99, 4 },
             Case { 100, 140, 4 }, Case { 100, -5, 0 }, Case { 3, 0, 0 }, Case { 3, 1, 1 }, Case { 3, 2, 3 },
             Case { 4, 3, 3 }, Case { 0, 0, 0 } })
    {
        column.setBounds (0, 0, 40, c.height);
        EXPECT_EQ (column.rowAt (c.y), c.row) << "height " << c.height << ", y " << c.y;
    }

    // Pressed for real: a 3 px column still selects and reports rows below the first.
    std::vector<int> reported;
    column.onSelect = [&reported] (int row) { reported.push_back (row); };
    column.setBounds (0, 0, 40, 3);
    Mouse mouse (column);
    // y = 2.5 falls in pixel 2 and so in row 3. The second click hits the row already selected and
    // must be reported again.
    mouse.click ({ 20.0f, 2.5f });
    mouse.click ({ 20.0f, 2.5f });
    mouse.click ({ 20.0f, 0.5f });
    EXPECT_EQ (reported, (std::vector<int> { 3, 3, 0 }));
    EXPECT_EQ (column.selected, 0);
}

TEST_F (Urei1176PanelTest, Renders)
{
    kol::test::renderPng (*panel, "1176-rest");
    grDb = 8.0f;
    tree.setPlain (ratioId, 2.0f);
    kol::test::tick (*panel, 80);
    kol::test::renderPng (*panel, "1176-gr8-ratio12");
    Mouse mouse (*panel);
    mouse.click (rowCentre (meterKeys(), 1));
    outLevel = 0.3f;
    // OFF lights through the ticks that follow, which also bring the needle to the new source's
    // reading.
    tree.setPlain (bypassId, 1.0f);
    kol::test::tick (*panel, 80);
    kol::test::renderPng (*panel, "1176-out-plus8-off");
    // Needs no ticks before the render, because choosing a meter source takes effect at once.
    mouse.click (rowCentre (meterKeys(), 3));
    kol::test::renderPng (*panel, "1176-meter-off");
}
