// The Pultec EQP-1A faceplate: bindings against the registry tree, the 362 × 100 design grid
// centred across the width at several sizes, the IN toggle with its pilot lamp (clicked and
// automated), the painted power knob under its zone, and the deterministic plate.

#include "DeckRepaint.h"
#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/console/PultecEqp1aPanel.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// The value 1 means out of circuit, so the IN toggle's state equals it while the pilot lamp shows
// its inverse.
constexpr auto bypassId = "eq.pultec.bypass";

// Every test starts from a panel at its opening size, bound to a parameter tree of its own. Tests
// drive it from either end, by writing a parameter and reading the panel, or by sending the mouse
// to the panel and reading the parameter and its gesture counts.
class PultecPanelTest : public ::testing::Test
{
protected:
    // Declared first because the gesture counter and the panel are built from it; members are
    // destroyed in reverse order, so it also outlives both.
    kol::test::PanelTree tree { { "eq.pultec." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::unique_ptr<PultecEqp1aPanel> panel;

    void SetUp() override { build (PultecEqp1aPanel::openingWidth, PultecEqp1aPanel::openingHeight); }

    // Replaces the panel but keeps the tree, so parameter values carry over from one build to the
    // next. Pointers and references into the previous panel dangle afterwards, which is why tests
    // that rebuild go through the panel member each time.
    void build (int width, int height)
    {
        panel = std::make_unique<PultecEqp1aPanel> (tree.state());
        panel->setBounds (0, 0, width, height);
        panel->setVisible (true);
        // Comes last so that nothing counted while the panel was being set up shows in a test's
        // figures.
        gestures.reset();
    }

    /** The control's knob centre in the panel's coordinates. */
    template <typename Control> static juce::Point<float> knobAt (const Control& c)
    {
        // The knob centre is relative to the control, whose own position is a whole pixel; the sum
        // restores the exact design position, fraction included.
        return c.knobCentre() + c.getPosition().toFloat();
    }
};

// Each row gives a parameter, the value to write, a getter on the panel and what that getter must
// then read. The two differ only in the last row, where bypass 0 must light the lamp.
TEST_F (PultecPanelTest, EveryControlFollowsItsParameter)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    kol::test::expectBindings (tree,
        {
            { "eq.pultec.lowBoost", Kind::continuous, 3.5f, [&] { return p.lowBoost.getValue(); }, 3.5f },
            { "eq.pultec.lowAttenuation", Kind::continuous, 7.0f, [&] { return p.lowAtten.getValue(); }, 7.0f },
            { "eq.pultec.highBoost", Kind::continuous, 9.9f, [&] { return p.highBoost.getValue(); }, 9.9f },
            { "eq.pultec.highAttenuation", Kind::continuous, 1.2f, [&] { return p.highAtten.getValue(); }, 1.2f },
            { "eq.pultec.bandwidth", Kind::continuous, 8.0f, [&] { return p.bandwidth.getValue(); }, 8.0f },
            { "eq.pultec.lowFrequencyHz", Kind::choice, 3.0f, [&] { return float (p.lowFreq.getSelected()); }, 3.0f },
            { "eq.pultec.highFrequencyHz", Kind::choice, 0.0f, [&] { return float (p.highFreq.getSelected()); }, 0.0f },
            { "eq.pultec.attenuationFrequencyHz", Kind::choice, 2.0f, [&] { return float (p.attenSel.getSelected()); },
                2.0f },
            { bypassId, Kind::toggle, 1.0f, [&] { return float (p.inOut.getToggleState()); }, 1.0f },
            { bypassId, Kind::toggle, 0.0f, [&] { return float (p.isPilotLit()); }, 1.0f },
        });
    // The choice parameters hold an index into these labels, not a frequency: 3 on the low switch
    // is "100" and 0 on the high switch is "3".
    EXPECT_EQ (p.lowFreq.getLabels(), juce::StringArray ({ "20", "30", "60", "100" }));
    EXPECT_EQ (p.highFreq.getLabels(), juce::StringArray ({ "3", "4", "5", "8", "10", "12", "16" }));
    EXPECT_EQ (p.attenSel.getLabels(), juce::StringArray ({ "5", "10", "20" }));
    // Position j sits at the first angle plus j equal steps. The low switch spreads 100° over
    // three steps, so index 1 is -40 + 33.333 = -6.667; the other two step by 30° and 33°.
    for (const auto& [sw, degrees] :
        { std::pair<const PultecStepSwitch*, std::vector<float>> { &p.lowFreq, { -40.0f, -6.667f, 26.667f, 60.0f } },
            { &p.highFreq, { -90.0f, -60.0f, -30.0f, 0.0f, 30.0f, 60.0f, 90.0f } },
            { &p.attenSel, { -39.0f, -6.0f, 27.0f } } })
        for (size_t j = 0; j < degrees.size(); ++j)
            EXPECT_NEAR (sw->angleDegFor (int (j)), degrees[j], 0.001f);

    Mouse mouse (*panel);
    // Label and numeral centres are relative to their control, so its position is added to get the
    // panel point the mouse needs.
    mouse.click (p.highFreq.labelCentre (6) + p.highFreq.getPosition().toFloat());
    EXPECT_FLOAT_EQ (tree.plain ("eq.pultec.highFrequencyHz"), 6.0f) << "16 kHz";
    // A click on a printed numeral sets the knob to that number, without a drag.
    mouse.click (p.lowBoost.numeralCentre (7) + p.lowBoost.getPosition().toFloat());
    EXPECT_FLOAT_EQ (tree.plain ("eq.pultec.lowBoost"), 7.0f);
    EXPECT_EQ (p.inOut.getTooltip(), "EQP-1A in circuit / bypass");
    EXPECT_EQ (p.inOut.getName(), "eqInOut");
}

// The unit is height / 100 and the left edge of the grid is (width - 362 units) / 2. The expected
// positions are worked out here from the table's figures, not asked from the panel.
TEST_F (PultecPanelTest, TheDesignGridSpansTheHeightAndIsCentredAcrossTheWidth)
{
    struct Case
    {
        int width, height;
        float u, ox;
    };
    // At 1400 × 386 the unit is 3.86 and the grid 1397.32 px wide, leaving 1.34 px each side. At
    // 300 × 100 the height still decides, so the grid overhangs by 31 px on both sides instead of
    // shrinking.
    const Case cases[] = {
        { 362, 100, 1.0f, 0.0f },
        { 724, 100, 1.0f, 181.0f },
        { 1400, 386, 3.86f, 1.34f },
        { 300, 100, 1.0f, -31.0f },
    };
    for (const auto& c : cases)
    {
        build (c.width, c.height);
        EXPECT_FLOAT_EQ (panel->unit(), c.u);
        EXPECT_NEAR (panel->designPoint (0.0f, 0.0f).x, c.ox, 0.01f) << c.width << " x " << c.height;
        const auto u = c.u;
        const auto at = [&] (float x, float y) { return juce::Point<float> (c.ox + x * u, y * u); };
        // Checks that rounding the bounds does not move the knob. At 362 × 100 this control's box
        // starts at (77, -1), so its local centre has to be (27.3, 27.1) to land on (104.3, 26.1).
        EXPECT_NEAR (knobAt (panel->lowBoost).getDistanceFrom (at (104.3f, 26.1f)), 0.0f, 1.0e-3f);
        EXPECT_NEAR (knobAt (panel->highAtten).getDistanceFrom (at (259.3f, 26.1f)), 0.0f, 1.0e-3f);
        EXPECT_NEAR (knobAt (panel->bandwidth).getDistanceFrom (at (181.0f, 73.1f)), 0.0f, 1.0e-3f);
        EXPECT_NEAR (knobAt (panel->attenSel).getDistanceFrom (at (305.5f, 26.1f)), 0.0f, 1.0e-3f);
        EXPECT_FLOAT_EQ (panel->lowBoost.knobRadius(), 14.2f * u);
        EXPECT_FLOAT_EQ (panel->bandwidth.knobRadius(), 15.0f * u);
        EXPECT_FLOAT_EQ (panel->lowFreq.knobRadius(), 11.8f * u);
        // Position and size are rounded separately, each from the exact figure. For the low boost
        // at unit 1, 104.3 - 26.98 = 77.32 gives x = 77, and 53.96 gives a width of 54.
        const auto box = [&] (float x, float y, float w, float h)
        {
            return juce::Rectangle<int> (juce::roundToInt (c.ox + x * u - w * u / 2.0f),
                juce::roundToInt (y * u - h * u / 2.0f), juce::roundToInt (w * u), juce::roundToInt (h * u));
        };
        EXPECT_EQ (panel->lowBoost.getBounds(), box (104.3f, 26.1f, 53.96f, 53.96f));
        EXPECT_EQ (panel->highFreq.getBounds(), box (236.0f, 73.1f, 44.0f, 44.0f));
        EXPECT_EQ (panel->inOut.getBounds(), box (82.2f, 73.1f, 12.0f, 24.0f));
        EXPECT_EQ (panel->powerZone.getBounds(), box (310.3f, 73.1f, 12.0f, 12.0f));
        // The half height of 26.98 units exceeds the centre's 26.1, so the box begins 0.88 units
        // above the panel, which rounds to -1 even at unit 1.
        EXPECT_LT (panel->lowBoost.getY(), 0) << "the top row's boxes start above the plate";
    }

    // The same faceplate, 181 px further right, in the wider box.
    build (362, 100);
    // The snapshot is an image of its own and stays valid when the next build replaces the panel.
    const auto narrow = kol::test::snapshot (*panel);
    build (724, 100);
    const auto wide = kol::test::snapshot (*panel);
    // The offset of 181 is a whole pixel, so the two pictures can be compared pixel by pixel.
    // Skipping 12 columns and 3 rows at the borders leaves 338 × 94 = 31772 pixels, of which fewer
    // than 724 may differ by more than the tolerance.
    int far = 0;
    for (int y = 3; y < 97; ++y)
        for (int x = 12; x < 350; ++x)
            if (!kol::test::near (narrow.getPixelAt (x, y), wide.getPixelAt (x + 181, y), 24))
                ++far;
    EXPECT_LT (far, 362 * 100 / 50) << "apart from the plate's own speckle and edges";
}

TEST_F (PultecPanelTest, TheInToggleSwitchesTheBypassAndThePilotLampFollowsClickAndAutomation)
{
    const auto lamp = panel->designPoint (294.5f, 49.4f);
    // Takes a new snapshot on each call, so it reads the lamp as painted at that moment.
    const auto jewel = [&] { return kol::test::pixelAt (kol::test::snapshot (*panel), lamp); };
    const auto sum = [] (juce::Colour c) { return int (c.getRed()) + int (c.getGreen()) + int (c.getBlue()); };
    // Kept as the reference for both the darkened jewel and the one lit again, so it has to be
    // read before the click.
    const auto lit = jewel();
    EXPECT_TRUE (panel->isPilotLit());
    EXPECT_GT (lit.getRed(), 170);

    Mouse mouse (*panel);
    {
        // The probe lives only for the click. The toggle covers 76.2 to 88.2 across in design
        // units and the lamp sits at 294.5, so repainting the toggle alone would leave the lamp
        // stale.
        kol::test::RepaintProbe probe (*panel);
        mouse.click (panel->inOut.getBounds().toFloat().getCentre());
        EXPECT_EQ (probe.unionArea(), panel->getLocalBounds()) << "the lamp lies outside the toggle";
    }
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f);
    // The last count is the value change and the first two belong to the gesture around it; a
    // write without a gesture would leave those two at zero.
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
    EXPECT_TRUE (panel->inOut.getToggleState());
    EXPECT_FLOAT_EQ (panel->inOut.leverDeg(), 160.0f);
    EXPECT_FALSE (panel->isPilotLit());
    EXPECT_LT (sum (jewel()), sum (lit) - 80) << "the jewel darkens";

    // Opened while the lamp is dark, so the picture is current only if the areas repainted by the
    // parameter change include the lamp.
    kol::test::WindowPicture window (*panel);
    const auto areas = window.after ([&] { tree.setPlain (bypassId, 0.0f); });
    EXPECT_TRUE (panel->isPilotLit()) << "automation lights the lamp again";
    ASSERT_FALSE (areas.empty());
    EXPECT_TRUE (window.isCurrent());
    EXPECT_TRUE (kol::test::near (jewel(), lit, 2));
}

TEST_F (PultecPanelTest, ThePowerKnobIsPaintedAtOnAndItsZoneTakesTheClicks)
{
    EXPECT_EQ (panel->powerZone.getTooltip(), "OFF/ON: Netzschalter des Originals (immer ON im Plugin).");
    const auto knob = panel->designPoint (310.3f, 73.1f);
    EXPECT_EQ (panel->getComponentAt (knob.toInt()), &panel->powerZone);
    Mouse mouse (*panel);
    mouse.click (knob);
    mouse.wheelUp (knob);
    // Neither the click nor the wheel may reach a parameter, as the knob is only painted and the
    // zone above it carries just the tooltip.
    EXPECT_EQ (gestures.total(), (GestureCounts {}));

    // Its pointer, at 50°, shows as the light index 0.85 radii out towards "ON".
    const auto u = panel->unit();
    const auto image = kol::test::snapshot (*panel);
    // Samples the picture 0.85 × 5.2 = 4.42 units from the knob's centre. The mirrored angle is
    // the counter-check: it must be dark, so a rim that is bright all round cannot pass for the
    // pointer.
    const auto brightness = [&] (float deg)
    { return kol::test::pixelAt (image, knob + n73::dir (deg * n73::radPerDeg) * (0.85f * 5.2f * u)).getBrightness(); };
    EXPECT_GT (brightness (50.0f), 0.7f);
    EXPECT_LT (brightness (-50.0f), 0.5f);
}

// Compares exactly, without a tolerance: two paints of one panel, then a new panel of the same
// size. Any texture that varied by paint or by instance would show.
TEST_F (PultecPanelTest, ThePlateLooksTheSameOnEveryPaintAndInEveryInstance)
{
    const auto first = kol::test::snapshot (*panel);
    const auto again = kol::test::snapshot (*panel);
    EXPECT_TRUE (kol::test::identical (first, again));
    build (PultecEqp1aPanel::openingWidth, PultecEqp1aPanel::openingHeight);
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (*panel)));
    // The plate's blue, between the legends.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (first, panel->designPoint (30.0f, 10.0f)),
        juce::Colour (0xff38728cu).interpolatedWith (juce::Colour (0xff265870u), 0.1f), 6));
}

} // namespace
