// The 2254 faceplate: bindings, meter laws and ballistics, the selector, the IN lamp and renders.

#include "PanelChild.h"
#include "harness/Harness.h"
#include "panels/classic/Neve2254ModulePanel.h"
#include "panels/kit/Colours.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

#include <limits>

using kol::test::child;
using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Exercises the complete 2254 faceplate: its controls and parameters in both directions, the meter
// needle, the IN lamp and the painted scales. A timer tick takes grDb or outLevel, as the selector
// chooses, turns it into a position from 0 to 1 and moves the needle part of the way there. Tests
// therefore set a reading and then tick, or call settle() when they need the needle at rest. The
// meter tables are also called directly, apart from the ballistics. Picture tests compare
// snapshots from before and after a change, while probes record which areas asked to repaint.
constexpr auto limAttackId = "comp.neve2254.limAttackMs";
constexpr auto bypassId = "comp.neve2254.bypass";

// The panel goes on reading grDb and outLevel after it is built. It is declared last, so it is
// destroyed before them, the look-and-feel and the tree.
class Neve2254PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.neve2254." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::atomic<float> grDb { 0.0f };
    std::atomic<float> outLevel { 0.0f };
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<Neve2254ModulePanel> panel;

    void SetUp() override
    {
        panel = std::make_unique<Neve2254ModulePanel> (tree.state(), lookAndFeel, grDb, outLevel);
        panel->setBounds (0, 0, Neve2254ModulePanel::openingWidth, Neve2254ModulePanel::openingHeight);
        panel->setVisible (true);
        gestures.reset();
    }

    MeterSelectKnob& selector() { return child<MeterSelectKnob> (*panel, "meterSelect"); }

    /** Ticks until the needle rests (at most two seconds of timer). */
    void settle()
    {
        // The slowest case is a fall from 1 to 0: at 0.88 a tick the needle comes within 0.002
        // after 49 ticks, so 60 are enough. A rise from 0 to 1 needs 12.
        for (int i = 0; i < 60; ++i)
            panel->timerCallback();
    }
};

// A plain sum of the three channels, 0 to 765, with alpha left out; a difference of 150 means 50
// per channel on average.
float brightness (juce::Colour c)
{
    return float (c.getRed()) + float (c.getGreen()) + float (c.getBlue());
}

} // namespace

TEST_F (Neve2254PanelTest, EveryControlIsBoundToItsParameter)
{
    struct Pot
    {
        const char* child;
        const char* id;
        float value;
    };
    for (const auto& row : { Pot { "limThreshold", "comp.neve2254.limThresholdDb", 7.5f },
             Pot { "compThreshold", "comp.neve2254.compThresholdDb", -12.0f },
             Pot { "compMakeup", "comp.neve2254.compMakeupDb", 13.0f } })
    {
        tree.continuous (row.id);
        tree.setPlain (row.id, row.value);
        EXPECT_NEAR (child<NevePot> (*panel, row.child).getValue(), row.value, 0.051f) << row.child;
    }

    struct Switch
    {
        const char* child;
        const char* id;
        int positions;
    };
    for (const auto& row : { Switch { "limRecovery", "comp.neve2254.limRecoveryMs", 6 },
             Switch { "compRatio", "comp.neve2254.compRatio", 5 },
             Switch { "compRecovery", "comp.neve2254.compRecoveryMs", 6 } })
    {
        EXPECT_EQ (tree.choice (row.id).choices.size(), row.positions) << row.id;
        auto& control = child<NeveBlueSwitch> (*panel, row.child);
        // The switch is given its labels apart from the parameter's choices, so both lists are
        // counted; a choice added on one side alone fails here.
        EXPECT_EQ (control.getLabels().size(), row.positions) << row.child;
        tree.setPlain (row.id, float (row.positions - 1));
        EXPECT_EQ (control.getIndex(), row.positions - 1) << row.child;
    }

    struct Toggle
    {
        const char* child;
        const char* id;
    };
    Mouse mouse (*panel);
    for (const auto& row : { Toggle { "limitToggle", "comp.neve2254.limIn" },
             Toggle { "compressToggle", "comp.neve2254.compIn" }, Toggle { "inKey", bypassId } })
    {
        tree.toggle (row.id);
        auto& button = child<juce::Button> (*panel, row.child);
        // Both values are first sent from the parameter's side. The second leaves it at 1, so the
        // click that follows has to bring 0.
        tree.setPlain (row.id, 0.0f);
        EXPECT_FALSE (button.getToggleState()) << row.child;
        tree.setPlain (row.id, 1.0f);
        EXPECT_TRUE (button.getToggleState()) << row.child;
        gestures.reset();
        mouse.click (kol::test::centreOf (button));
        EXPECT_FLOAT_EQ (tree.plain (row.id), 0.0f) << row.child;
        EXPECT_EQ (gestures.of (row.id), (GestureCounts { 1, 1, 1 })) << row.child;
    }
}

TEST_F (Neve2254PanelTest, LimiterAttackHasNoControlHere)
{
    tree.choice (limAttackId);
    kol::test::RepaintProbe probe (*panel);
    tree.setPlain (limAttackId, 1.0f);
    EXPECT_TRUE (probe.nothingRepainted()) << "no control listens to the limiter attack";
    // The eleven are three pots, three switches, three buttons, the selector and the zone over the
    // meter. Adding a child component to the panel changes this number.
    EXPECT_EQ (panel->getNumChildComponents(), 11);
}

TEST_F (Neve2254PanelTest, MeterTablesMapReadingsToNeedlePositions)
{
    struct Case
    {
        float grDb, position;
    };
    // Readings off the scale are held at its ends: -3 dB gives 0, and 35 dB gives the same 1 as 20
    // dB.
    for (const auto& c : { Case { -3.0f, 0.0f }, Case { 0.0f, 0.0f }, Case { 1.0f, 0.137f }, Case { 5.0f, 0.5355f },
             Case { 10.0f, 0.7665f }, Case { 20.0f, 1.0f }, Case { 35.0f, 1.0f } })
        EXPECT_NEAR (Neve2254ModulePanel::grPosition (c.grDb), c.position, 1.0e-5f) << c.grDb << " dB of reduction";

    struct Level
    {
        float linear, position;
    };
    // The output comes in as linear amplitude and is placed by its level: 0.25118864 is -12 dB, 1
    // is 0 dB, 1.5848932 is +4 dB and 6.3095734 is +16 dB, already full scale. Silence has no
    // finite level in dB and must still give 0.
    for (const auto& c : { Level { 0.0f, 0.0f }, Level { 0.01f, 0.0f }, Level { 0.25118864f, 0.143f },
             Level { 1.0f, 0.571f }, Level { 1.5848932f, 0.698f }, Level { 6.3095734f, 1.0f }, Level { 20.0f, 1.0f } })
        EXPECT_NEAR (Neve2254ModulePanel::outPosition (c.linear), c.position, 1.0e-4f) << "output " << c.linear;

    // Through the timer: the needle settles on the selected reading.
    grDb = 5.0f;
    settle();
    // The needle may stop up to 0.002 short of its target, which the tolerance of 0.003 allows
    // for.
    EXPECT_NEAR (panel->needlePosition(), 0.5355f, 0.003f);
    outLevel = 1.0f;
    Mouse mouse (*panel);
    mouse.click (kol::test::centreOf (selector()));
    settle();
    // grDb still stands at 5 dB, position 0.5355, so arriving at 0.571 shows that the click
    // changed the source.
    EXPECT_NEAR (panel->needlePosition(), 0.571f, 0.003f);
}

TEST_F (Neve2254PanelTest, NeedleRisesQuicklyFallsSlowlyAndRestsWithinItsThreshold)
{
    // 40 dB is past the scale and makes the target 1, so the first rising tick lands on 0.42 of
    // the full travel.
    grDb = 40.0f;
    kol::test::tick (*panel);
    EXPECT_NEAR (panel->needlePosition(), 0.42f, 1.0e-5f);
    settle();
    EXPECT_NEAR (panel->needlePosition(), 1.0f, 0.003f);

    kol::test::RepaintProbe probe (*panel);
    const auto resting = panel->needlePosition();
    kol::test::tick (*panel, 3);
    EXPECT_TRUE (probe.nothingRepainted()) << "a tick with an unchanged reading paints nothing";
    EXPECT_EQ (panel->needlePosition(), resting);

    grDb = 0.0f;
    kol::test::tick (*panel);
    // The fall starts from where the needle came to rest, which can be just short of 1, so the
    // expected value is taken from there. With a target of 0 one tick leaves 88 %.
    EXPECT_NEAR (panel->needlePosition(), resting * 0.88f, 1.0e-5f);
    EXPECT_FALSE (probe.nothingRepainted());
    EXPECT_TRUE (probe.allInside (panel->meterRepaintArea())) << "only the meter window and its 3 px margin";
    EXPECT_EQ (panel->meterRepaintArea(), panel->meterArea().expanded (3));

    // A target within 0.002 of the needle moves nothing.
    settle();
    // The fall inside settle() has asked for repaints, so they are cleared. The needle stopped
    // between 0 and 0.002, which puts the new target of 0.00137 less than 0.002 away.
    probe.clear();
    const auto low = panel->needlePosition();
    grDb = 0.01f; // 0.00137 of full scale
    kol::test::tick (*panel, 2);
    EXPECT_TRUE (probe.nothingRepainted());
    EXPECT_EQ (panel->needlePosition(), low);
}

TEST_F (Neve2254PanelTest, ReadingsThatAreNotNumbersLeaveTheNeedleWhereItIs)
{
    grDb = 8.0f;
    settle();
    const auto shown = panel->needlePosition();
    kol::test::RepaintProbe probe (*panel);
    // Once mixed into the needle's position, a NaN would stay in it through later ticks. The last
    // step shows that the next real reading moves the needle again.
    grDb = std::numeric_limits<float>::quiet_NaN();
    kol::test::tick (*panel, 3);
    EXPECT_EQ (panel->needlePosition(), shown);
    EXPECT_TRUE (probe.nothingRepainted());
    grDb = 0.0f;
    kol::test::tick (*panel);
    EXPECT_LT (panel->needlePosition(), shown);
}

TEST_F (Neve2254PanelTest, SelectorSwapsTheScaleEmphasisAtOnce)
{
    // The 8 dB tick of the GR scale (dark) and the +8 tick of the output scale (red), at 2×.
    const auto u = 7.0f;
    // u is a hundredth of the plate's 700 px. Position 0 lies at y = 57.8 * 7 = 404.6 and position
    // 1 at 17.9 * 7 = 125.3, so the 8 dB tick at 0.698 is at about y = 209.6. These are panel
    // pixels; pixelAt is given the factor 2 for the larger picture.
    const auto faceRight = 14.7f * u, faceLeft = 3.7f * u;
    const auto y = [u] (float position) { return 57.8f * u - position * 39.9f * u; };
    const juce::Point<float> grTick { faceRight - 3.2f * u, y (0.698f) };
    const juce::Point<float> outTick { faceLeft + 4.5f * u, y (0.824f) };

    const auto before = kol::test::snapshot (*panel, 2.0f);
    {
        Mouse mouse (*panel);
        // The probe sees just this click and is gone before the next snapshot is painted.
        kol::test::RepaintProbe probe (*panel);
        mouse.click (kol::test::centreOf (selector()));
        EXPECT_TRUE (selector().showOutput);
        EXPECT_EQ (probe.unionArea(), panel->getLocalBounds());
    }
    const auto after = kol::test::snapshot (*panel, 2.0f);
    // Fading a dark tick on a paler face makes it brighter, so the later sample has to be the
    // brighter one.
    EXPECT_LT (brightness (kol::test::pixelAt (before, grTick, 2.0f)) + 150.0f,
        brightness (kol::test::pixelAt (after, grTick, 2.0f)))
        << "the GR scale fades to 0.4 while the meter shows the output";
    // Red minus green picks out red ink: in grey or white the two channels are close, however
    // bright the pixel is.
    const auto redness = [] (juce::Colour c) { return int (c.getRed()) - int (c.getGreen()); };
    EXPECT_GT (
        redness (kol::test::pixelAt (after, outTick, 2.0f)), redness (kol::test::pixelAt (before, outTick, 2.0f)) + 40)
        << "the output scale comes up to full strength";
}

TEST_F (Neve2254PanelTest, InLampFollowsTheKeyAndItsRepaintHoldsTheShadow)
{
    const auto u = 7.0f;
    const juce::Point<float> lamp { 0.492f * 700.0f, 96.1f * u };
    auto& key = child<juce::Button> (*panel, "inKey");
    // Takes a new snapshot at each call, so the same lambda reads the lamp before and after the
    // change.
    const auto lampColour = [&] { return kol::test::pixelAt (kol::test::snapshot (*panel), lamp); };
    EXPECT_TRUE (kol::test::colourNear (lampColour(), n73::argb (0xffeebe), 2)) << "in circuit: lit";

    const auto before = kol::test::snapshot (*panel);
    kol::test::RepaintProbe probe (*panel);
    tree.setPlain (bypassId, 1.0f);
    // The probe is released before the second snapshot; the areas it gathered are still read
    // below.
    probe.release();
    const auto after = kol::test::snapshot (*panel);
    EXPECT_TRUE (key.getToggleState());
    EXPECT_TRUE (kol::test::colourNear (lampColour(), n73::argb (0x969692), 2)) << "bypassed: dark";

    // Every pixel that changed lies in an area that was asked to repaint: the key's and the lamp's.
    juce::RectangleList<int> repainted;
    for (const auto& area : probe.areas())
        repainted.add (area);
    EXPECT_TRUE (repainted.containsRectangle (panel->lampArea()));
    // The key as it looks after the change is pasted over the first picture, so whatever still
    // differs lies outside the key. Copies of a juce::Image share their pixels, so this draws over
    // before as well, and before must not be read from here on.
    auto changedOutsideKey = before;
    {
        // The Graphics object ends with its block, so the drawing is finished before the pixels
        // are compared.
        juce::Graphics g (changedOutsideKey);
        g.setOpacity (1.0f);
        g.drawImageAt (after.getClippedImage (key.getBounds()), key.getX(), key.getY());
    }
    const auto changed = kol::test::differingArea (changedOutsideKey, after);
    // If nothing had changed outside the key, the containment check that follows would prove
    // nothing about the lamp.
    EXPECT_FALSE (changed.isEmpty());
    EXPECT_TRUE (panel->lampArea().contains (changed)) << changed.toString();

    // The area holds the lamp's bezel and all of its drop shadow, as they paint alone.
    const auto lampAlone = kol::test::paintToImage (700, 700,
        [&] (juce::Graphics& g)
        {
            // Drawn in panel coordinates, at (344.4, 672.7) with a radius of 1.9 * 7 = 13.3 px, so
            // the painted bounds compare directly with lampArea(). The white disc stands for the
            // bezel's outline; its colour has no part in the check.
            n73::shadow (g, lamp, 1.9f * u);
            n73::shape::disc (g, lamp, 1.9f * u, juce::Colours::white);
        });
    const auto painted = kol::test::paintedArea (lampAlone);
    EXPECT_TRUE (panel->lampArea().contains (painted)) << painted.toString() << " in " << panel->lampArea().toString();
}

TEST_F (Neve2254PanelTest, TooltipsOfTheKeysLeversAndSelector)
{
    EXPECT_EQ (child<juce::Button> (*panel, "limitToggle").getTooltip(), "LIMIT  -  Limiter-Stufe ein/aus");
    EXPECT_EQ (child<juce::Button> (*panel, "compressToggle").getTooltip(), "COMPRESS  -  Compressor-Stufe ein/aus");
    EXPECT_EQ (child<juce::Button> (*panel, "inKey").getTooltip(), "IN  -  2254 in circuit / bypass");
    EXPECT_EQ (selector().getTooltip(), "METER  -  links: Gain Reduction, rechts: Ausgangspegel");
    EXPECT_EQ (child<NeveLockedZone> (*panel, "vuZone").getTooltip(),
        "VU  -  Gain Reduction der Diodenbruecken-Zelle; METER-Schalter: GR / Ausgangspegel");
    // The makeup pot carries no fixed text; its tip is the parameter's own from the start.
    EXPECT_EQ (
        child<NevePot> (*panel, "compMakeup").getTooltip(), paramTip (tree.param ("comp.neve2254.compMakeupDb")));
}

TEST_F (Neve2254PanelTest, Renders)
{
    kol::test::renderPng (*panel, "2254-rest");
    grDb = 6.0f;
    settle();
    kol::test::renderPng (*panel, "2254-gr6");
    // The selector is set directly, without a click. An output of 1 is 0 dB, so settle() takes the
    // needle to 0.571.
    selector().showOutput = true;
    outLevel = 1.0f;
    tree.setPlain (bypassId, 1.0f);
    settle();
    kol::test::renderPng (*panel, "2254-out0-bypassed");
}

TEST_F (Neve2254PanelTest, SelectorShadowReachesPastItsBoundsOntoThePlate)
{
    const auto knob = selector().getBounds();
    const auto image = kol::test::snapshot (*panel);
    const auto y = float (knob.getCentreY() + 3);
    // JUCE clips a component's painting to its bounds unless told otherwise, so a shadow painted
    // in the ordinary way would end at the knob's edge. The sample 1.5 px outside must be darker
    // than the one 19.5 px outside by more than 6, summed over the three channels.
    const auto beside = kol::test::pixelAt (image, { float (knob.getRight()) + 1.5f, y });
    const auto away = kol::test::pixelAt (image, { float (knob.getRight()) + 19.5f, y });
    EXPECT_LT (brightness (beside) + 6.0f, brightness (away)) << "the soft shadow goes on outside the knob's bounds";
}
