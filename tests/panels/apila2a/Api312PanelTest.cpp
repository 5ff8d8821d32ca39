// The API 312 faceplate: bindings against the registry tree, the VU needle driven by ticking the
// timer with a fed level (a quarter of the distance per tick, still within 0.01 dB, the angle law,
// its limits), the PEAK lamp on the smoothed level and the area it repaints, and the zones.

#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/classic/Api312ModulePanel.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Runs an Api312ModulePanel on a parameter tree without a host, using simulated clicks, parameter
// changes and hand-driven timer ticks. For the meter, a test stores a level in the shared atomic,
// ticks the panel, then reads the shown level, the needle angle, the lamp, the repainted areas or
// the pixels. Gesture counts show what the controls sent to the parameters. Positions are given as
// fractions of the width and in hundredths of the height, so the same numbers serve at any panel
// size.
constexpr auto bypassId = "preamp.api312.bypass";

// Member order matters: the gesture counter is built from the tree's processor, and the panel
// comes last so that it is destroyed first, while the tree, look-and-feel and level it was given
// still exist.
class Api312PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "preamp.api312." } };
    kol::test::GestureCounter gestures { tree.processor() };
    juce::LookAndFeel_V4 lookAndFeel;
    std::atomic<float> levelDb { -60.0f };
    std::unique_ptr<Api312ModulePanel> panel;

    void SetUp() override { open (Api312ModulePanel::openingWidth, Api312ModulePanel::openingHeight); }

    // Can be called again within a test to replace the panel with one of another size. The gesture
    // counts are cleared last, so whatever building the panel caused is not charged to the test.
    void open (int w, int h)
    {
        panel = std::make_unique<Api312ModulePanel> (tree.state(), lookAndFeel, levelDb);
        panel->setBounds (0, 0, w, h);
        gestures.reset();
    }

    // One hundredth of the panel height, the unit of the vertical positions and radii below.
    float u() const { return float (panel->getHeight()) / 100.0f; }
    juce::Point<float> peakCentre() const { return { 0.31f * float (panel->getWidth()), 39.6f * u() }; }

    /** Feeds the level and ticks until the needle stops moving; returns the ticks that moved it. */
    int settle (float db)
    {
        levelDb = db;
        int moved = 0;
        // The cap keeps a needle that never comes to rest from hanging the test.
        for (; moved < 1000; ++moved)
        {
            const auto before = panel->getShownDb();
            kol::test::tick (*panel);
            // Exact comparison works because a settled needle is left untouched rather than
            // creeping on by ever smaller steps. The tick that moved nothing is not counted.
            if (panel->getShownDb() == before)
                break;
        }
        return moved;
    }

    static juce::Point<float> centreOf (const juce::Component& c) { return c.getBounds().getCentre().toFloat(); }
};

TEST_F (Api312PanelTest, EveryControlFollowsItsParameter)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    // Each row sets a parameter to a plain value, then compares what the control reads with the
    // last column. Bypass at 1 expects the IN key at 1, the opposite of the 550A panel's IN key.
    kol::test::expectBindings (tree,
        {
            { "preamp.api312.gain", Kind::continuous, 42.5f, [&] { return p.gain.getValue(); }, 42.5f },
            { "preamp.api312.pad", Kind::toggle, 1.0f, [&] { return float (p.padKey.getToggleState()); }, 1.0f },
            { "preamp.api312.polarity", Kind::toggle, 1.0f, [&] { return float (p.polarityKey.getToggleState()); },
                1.0f },
            { "preamp.api312.ratio31", Kind::toggle, 1.0f, [&] { return float (p.ratioKey.getToggleState()); }, 1.0f },
            { "preamp.api312.bypass", Kind::toggle, 1.0f, [&] { return float (p.inKey.getToggleState()); }, 1.0f },
        });
    EXPECT_TRUE (p.inKey.isLit()) << "the IN key is not inverted: pressed while bypassed";
    EXPECT_TRUE (p.inKey.whiteKeyStyle);
}

TEST_F (Api312PanelTest, KeysLatchTheirParametersAndCarryTheirTooltips)
{
    struct Row
    {
        juce::Button* key;
        const char* id;
        const char* tooltip;
    };
    const Row rows[] = {
        { &panel->padKey, "preamp.api312.pad", "312 PAD  -  -20 dB Eingangsabschwaecher" },
        { &panel->polarityKey, "preamp.api312.polarity", "312 POL  -  Polaritaetsumkehr" },
        { &panel->ratioKey, "preamp.api312.ratio31", "312 3:1  -  Output-Trafo-Tap, ~-10 dB + leichtere Zelllast" },
        { &panel->inKey, bypassId, "312 IN  -  Preamp im Signalweg" },
    };
    Mouse mouse (*panel);
    for (const auto& row : rows)
    {
        EXPECT_EQ (row.key->getTooltip(), row.tooltip);
        mouse.click (centreOf (*row.key));
        EXPECT_FLOAT_EQ (tree.plain (row.id), 1.0f) << row.id;
        EXPECT_TRUE (row.key->getToggleState()) << row.id << ": a lit key is the parameter at 1";
        // One click must register exactly once in each count; a higher number would mean the
        // change came back as an echo.
        EXPECT_EQ (gestures.of (row.id), (GestureCounts { 1, 1, 1 })) << row.id;
    }
    kol::test::renderPng (*panel, "apila2a-api312-keys-lit");
}

TEST_F (Api312PanelTest, ZonesTakeTheirClicksAndTheOutputParameterChangesNothing)
{
    EXPECT_EQ (
        panel->phantomZone.getTooltip(), "48V Phantom ist ein Mic-Feature  -  in der Mastering-Kette ohne Wirkung.");
    EXPECT_EQ (panel->vuZone.getTooltip(), "VU  -  Ausgangspegel post 2520-Zelle (nach Gain, vor Output-Trim)");
    // Taken before any input and used twice: for the comparison after the output change, and for
    // the colour of the 48V lens.
    const auto before = kol::test::snapshot (*panel);
    {
        Mouse mouse (*panel);
        mouse.click (centreOf (panel->phantomZone));
        mouse.click (centreOf (panel->vuZone));
        mouse.wheelUp (centreOf (panel->vuZone));
    }
    EXPECT_EQ (gestures.total(), (GestureCounts {}));

    // A JUCE component starts out invisible and issues no repaints in that state, so without this
    // the probe would have nothing to catch and the check would pass for the wrong reason.
    panel->setVisible (true);
    {
        // The inner block ends the probe's life before the next snapshot paints the panel.
        kol::test::RepaintProbe probe (*panel);
        tree.setPlain ("preamp.api312.output", 6.0f);
        EXPECT_TRUE (probe.nothingRepainted());
    }
    EXPECT_TRUE (kol::test::identical (before, kol::test::snapshot (*panel)));

    // The 48V lamp is always lit: a bright red lens (off its filament).
    const auto lens = panel->phantomZone.getBounds().toFloat();
    const auto px = kol::test::pixelAt (before, { lens.getX() + 0.3f * lens.getWidth(), lens.getCentreY() });
    EXPECT_GT (px.getRed(), 180);
    EXPECT_LT (px.getGreen(), 110);
}

TEST_F (Api312PanelTest, NeedleCoversAQuarterOfTheDistancePerTickAndStopsWithin001Db)
{
    // The level is already -60 here, but no tick has run, so the panel still shows its starting
    // value.
    EXPECT_FLOAT_EQ (panel->getShownDb(), -20.0f) << "a new panel rests at the bottom of the scale";
    EXPECT_NEAR (juce::radiansToDegrees (panel->needleAngle()), -33.05f, 0.01f);

    levelDb = 0.0f;
    kol::test::tick (*panel);
    // A quarter of the 20 dB distance is 5, giving -15; the next tick covers a quarter of 15,
    // which is 3.75, giving -11.25.
    EXPECT_FLOAT_EQ (panel->getShownDb(), -15.0f);
    kol::test::tick (*panel);
    EXPECT_FLOAT_EQ (panel->getShownDb(), -11.25f);

    const auto moved = settle (0.0f);
    // After 26 ticks 20 · 0.75^26 is still about 0.0113 dB, after 27 it is about 0.0085. The 2
    // adds the ticks made by hand above, which settle did not count.
    EXPECT_EQ (moved + 2, 27) << "20 · 0.75^n within 0.01 dB";
    EXPECT_LE (std::abs (panel->getShownDb()), 0.01f);
    EXPECT_NEAR (juce::radiansToDegrees (panel->needleAngle()), 20.47f, 0.1f) << "0 dB at 20.47°";

    panel->setVisible (true);
    kol::test::RepaintProbe probe (*panel);
    kol::test::tick (*panel, 5);
    EXPECT_TRUE (probe.nothingRepainted()) << "a settled needle repaints nothing";
}

TEST_F (Api312PanelTest, NeedleIsLimitedToTheScaleAndIgnoresANumberlessLevel)
{
    settle (-60.0f);
    // The shown level and the needle have separate limits: the level runs on to -60 while the
    // angle stays at the end of the scale.
    EXPECT_NEAR (panel->getShownDb(), -60.0f, 0.01f) << "the shown level follows the floor";
    EXPECT_NEAR (juce::radiansToDegrees (panel->needleAngle()), -33.05f, 0.01f) << "the needle stops at -20 dB";
    // The same at the top: a level of 10 dB gives the angle of 3.2 dB.
    settle (10.0f);
    EXPECT_NEAR (juce::radiansToDegrees (panel->needleAngle()),
        juce::radiansToDegrees (Api312ModulePanel::scale.angleForDb (3.2f)), 1e-3f)
        << "pinned just past the +3 mark";

    panel->setVisible (true);
    kol::test::RepaintProbe probe (*panel);
    const auto shown = panel->getShownDb();
    // Smoothing moves the shown level towards the fed one, so a single NaN let in would stay for
    // good, as any sum with NaN is NaN. The old reading must hold instead.
    levelDb = std::numeric_limits<float>::quiet_NaN();
    kol::test::tick (*panel, 3);
    EXPECT_FLOAT_EQ (panel->getShownDb(), shown);
    EXPECT_TRUE (probe.nothingRepainted());
}

TEST_F (Api312PanelTest, AMovingNeedleRepaintsOnlyTheMeterAndThePeakLamp)
{
    panel->setVisible (true);
    kol::test::RepaintProbe probe (*panel);
    // The first tick goes from -20 to -15.75 dB, far too low for the lamp, so the meter is the
    // only area expected.
    levelDb = -3.0f;
    kol::test::tick (*panel);
    ASSERT_EQ (probe.areas().size(), 1u) << "the lamp stays dark";
    EXPECT_TRUE (panel->vuArea().contains (probe.areas()[0])) << probe.areas()[0].toString();

    probe.clear();
    levelDb = 3.0f;
    // Stops at the very tick that lights the lamp, so the last recorded area belongs to it. From
    // -15.75 towards 3 the shown level passes 0 dB on the seventh tick, at about 0.5; 50 is only a
    // limit.
    for (int i = 0; i < 50 && !panel->isPeakLit(); ++i)
        kol::test::tick (*panel);
    ASSERT_TRUE (panel->isPeakLit());
    EXPECT_EQ (probe.areas().back(), panel->peakArea()) << "the tick that lights the lamp repaints it";

    const auto W = float (panel->getWidth());
    // The meter's square has a half side of 13.2 units plus a margin of 3 pixels, so the full side
    // is 2 · 13.2 = 26.4 units plus 6 pixels.
    const auto side = juce::roundToInt (26.4f * u() + 6.0f);
    EXPECT_EQ (panel->vuArea(),
        juce::Rectangle<int> (
            juce::roundToInt (0.5f * W - 13.2f * u() - 3.0f), juce::roundToInt (8.8f * u() - 3.0f), side, side));
    EXPECT_FALSE (probe.unionArea().contains (panel->getLocalBounds()));
}

TEST_F (Api312PanelTest, PeakLampFollowsTheSmoothedLevel)
{
    levelDb = 1.0f;
    // One tick only brings the shown level from -20 to -14.75 dB.
    kol::test::tick (*panel);
    EXPECT_FALSE (panel->isPeakLit()) << "the raw level is over 0 dB, the shown one is not";
    settle (1.0f);
    EXPECT_TRUE (panel->isPeakLit());
    kol::test::renderPng (*panel, "apila2a-api312-peak-lit");
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (*panel), peakCentre()), juce::Colour (0xffec2820u), 2));

    // Just below 0 dB is enough to darken the lamp once the needle has settled; there is no latch
    // to reset.
    settle (-0.5f);
    EXPECT_FALSE (panel->isPeakLit());
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (*panel), peakCentre()), juce::Colour (0xff560e0cu), 2));
}

TEST_F (Api312PanelTest, ALampGoingDarkRepaintsItsWholeGlow)
{
    for (const auto scale : { 1, 2 })
    {
        // Repeated at double size, because an area right at one size could cut off the glow at
        // another.
        open (Api312ModulePanel::openingWidth * scale, Api312ModulePanel::openingHeight * scale);
        settle (1.0f);
        const auto lit = kol::test::snapshot (*panel);
        settle (-1.0f);
        const auto dark = kol::test::snapshot (*panel);

        // Below the meter only the lamp changed; all of it lies inside the area the timer repaints.
        const auto below = panel->getLocalBounds().withTop (panel->vuArea().getBottom());
        // The needle moves between the two pictures as well, so both are cropped to the part below
        // the meter. A cropped image counts from its own top, hence the shift back into panel
        // coordinates.
        const auto changed = kol::test::differingArea (lit.getClippedImage (below), dark.getClippedImage (below))
                                 .translated (0, below.getY());
        // Without a visible change the containment check below would say nothing about the glow.
        ASSERT_FALSE (changed.isEmpty());
        EXPECT_TRUE (panel->peakArea().contains (changed))
            << "changed " << changed.toString() << ", repainted " << panel->peakArea().toString();
        // Makes sure the pictures really caught the glow; if only the lamp body had changed, the
        // check above would be too easy to pass.
        EXPECT_GT (changed.getWidth(), juce::roundToInt (2.2f * u() + 8.0f))
            << "the glow reaches past the lamp's own square";
    }
}

TEST_F (Api312PanelTest, NeedleIsDrawnAtItsAngle)
{
    settle (0.0f);
    const auto S = 11.6f * u();
    // Between the percent arc and the ticks, on the side away from the needle's shadow.
    const auto onNeedle = apiPointOnCircle (panel->needlePivot(), panel->needleAngle(), 0.8f * S);
    // 0.08 radians at 0.8 · 11.6 = 9.28 units from the pivot is about 0.74 units to the side,
    // enough to leave the needle.
    const auto beside = apiPointOnCircle (panel->needlePivot(), panel->needleAngle() - 0.08f, 0.8f * S);
    const auto image = kol::test::snapshot (*panel);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, onNeedle), juce::Colour (0xff0e0804u), 24));
    EXPECT_GT (kol::test::pixelAt (image, beside).getBrightness(), 0.6f) << "the amber face beside it";
    kol::test::renderPng (*panel, "apila2a-api312-needle-0db");

    // The resting needle is only rendered to a picture; nothing is asserted about it.
    settle (-60.0f);
    kol::test::renderPng (*panel, "apila2a-api312-rest");
}

TEST_F (Api312PanelTest, GainPotSitsOnItsDesignPoint)
{
    const auto W = float (panel->getWidth());
    // Component bounds are whole pixels, so the centre can miss the exact design point by a
    // fraction; half a pixel is allowed.
    EXPECT_NEAR (panel->gain.getBounds().toFloat().getCentreX(), 0.415f * W, 0.5f);
    EXPECT_NEAR (panel->gain.getBounds().toFloat().getCentreY(), 47.8f * u(), 0.5f);
    EXPECT_NEAR (panel->gain.knobRadius(), 4.7f * u(), 0.3f);
}

} // namespace
