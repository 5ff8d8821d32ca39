// The 4000 G bus compressor faceplate: its bindings, the needle's ballistics and what a tick
// repaints, the slide keys' looks, the knob faces and the layout at the solo opening size.

#include "BindingCheck.h"
#include "harness/Harness.h"
#include "panels/console/SslGCompModulePanel.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

#include <functional>

using kol::test::colourNear;
using kol::test::pixelAt;
using kol::test::snapshot;

namespace
{

// Puts the compressor faceplate on a live parameter tree and feeds its meter from an atomic that
// the tests write. A reading takes this path: the test stores it in gr, a tick moves needleDb part
// of the way towards it, and a snapshot shows the needle at the matching angle. Nothing moves
// without a tick, so a test must store the reading first, then tick, then look. Controls are
// worked through the tree as the host would do it, or through the mouse as the user would, and
// each side is checked against the other.
class SslGCompPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "comp.sslg." } };
    juce::LookAndFeel_V4 lookAndFeel;
    std::atomic<float> gr { 0.0f };
    // Declared last, so it is built after the tree, the look and feel and the reading it is given,
    // and destroyed before them.
    SslGCompModulePanel panel { tree.state(), lookAndFeel, gr };

    void SetUp() override { panel.setBounds (0, 0, 434, 759); }

    /** The window of the meter and the needle's pivot below it, at 434 × 759. */
    static constexpr float u = 7.59f;
    // Half the width and 28.8 units down, which is (217, 218.6).
    static juce::Point<float> pivot() { return { 0.218f * 434.0f + 0.282f * 434.0f, 28.8f * u }; }
    /** A point on the needle at 0.8 of the scale radius, at the angle of the reading. */
    static juce::Point<float> onNeedle (float db)
    {
        // The point lies 0.8 · 16.8 · 7.59 = 102 pixels from the pivot. Angles count from twelve
        // o'clock, so 10 dB, at 0 degrees, is straight above it.
        return apiPointOnCircle (pivot(), SslGCompModulePanel::needleAngleDeg (db) * n73::radPerDeg, 0.8f * 16.8f * u);
    }
};

TEST_F (SslGCompPanelTest, BindsEveryControlToItsParameter)
{
    kol::test::BindingCheck check (tree, panel);
    check.knob (panel.thresholdKnob, "comp.sslg.threshold", -15.0f, 15.0f, false, false);
    check.knob (panel.makeupKnob, "comp.sslg.makeup", 0.0f, 15.0f, false, false);
    check.knob (panel.hpfKnob, "comp.sslg.sidechainHpf", 0.0f, 350.0f, false, false);
    check.knob (panel.mixKnob, "comp.sslg.mix", 0.0f, 100.0f, false, false);
    check.knob (panel.fadeRateKnob, "comp.sslg.fadeRate", 5.0f, 50.0f, false, false);
    check.choice (panel.ratioSwitch, "comp.sslg.ratio", { "2", "4", "10" });
    check.choice (panel.attackSwitch, "comp.sslg.attack", { ".1", ".3", "1", "3", "10", "30" });
    check.choice (panel.releaseSwitch, "comp.sslg.release", { ".1", ".3", ".6", "1.2", "AUTO" });
    check.key (panel.inKey, "comp.sslg.bypass", true);
    check.key (panel.autoFadeKey, "comp.sslg.autoFade", false);
    check.zone (panel.meterZone, "GR-Meter  -  Gain-Reduction des Bus-Comp in dB (VCA-Steuerspannung, post Detektor)");
}

TEST_F (SslGCompPanelTest, SideChainKnobAboveTheParametersTopHoldsAtItsTop)
{
    // The knob's printed scale runs to 350 Hz while the parameter ends at 300 Hz.
    tree.setPlain ("comp.sslg.sidechainHpf", 300.0f);
    EXPECT_FLOAT_EQ (panel.hpfKnob.getValue(), 300.0f);
    // The angle follows the printed scale, not the parameter's range: 225 + 270 · 300 / 350 =
    // 456.4 degrees, short of the end at 495.
    EXPECT_NEAR (panel.hpfKnob.angleFor (300.0f), juce::degreesToRadians (225.0f + 270.0f * 300.0f / 350.0f), 1.0e-5f);
    kol::test::Mouse mouse (panel);
    // Twenty notches upwards must not carry the parameter beyond its own maximum, although the
    // knob has scale left to turn through.
    mouse.wheelUp (panel.hpfKnob.getBounds().toFloat().getCentre(), 20);
    EXPECT_FLOAT_EQ (tree.plain ("comp.sslg.sidechainHpf"), 300.0f);
    EXPECT_LE (panel.hpfKnob.getValue(), 350.0f);
}

TEST_F (SslGCompPanelTest, NeedleRisesFastFallsSlowlyAndRestsInsideItsDeadBand)
{
    // From rest at 0 the needle covers 0.42 of the distance in one tick: 0 + 0.42 · 10 = 4.2.
    gr = 10.0f;
    kol::test::tick (panel);
    EXPECT_NEAR (panel.needleDb, 4.2f, 1.0e-5f);
    // Set by hand so that the fall starts from a known place. Falling takes 0.12 of the distance:
    // 10 − 0.12 · 10 = 8.8.
    panel.needleDb = 10.0f;
    gr = 0.0f;
    kol::test::tick (panel);
    EXPECT_NEAR (panel.needleDb, 8.8f, 1.0e-5f);

    panel.needleDb = 5.0f;
    // A distance of 0.0035 lies inside the dead band, so the needle must not move at all. The
    // 0.005 that follows lies outside it and gives a normal step of 0.0021.
    gr = 5.0035f;
    kol::test::tick (panel);
    EXPECT_FLOAT_EQ (panel.needleDb, 5.0f) << "within 0.004 dB the needle stays";
    gr = 5.005f;
    kol::test::tick (panel);
    EXPECT_NEAR (panel.needleDb, 5.0f + 0.42f * 0.005f, 1.0e-5f);
}

TEST_F (SslGCompPanelTest, TickRepaintsOnlyTheHousingAndNothingWhileTheReadingHolds)
{
    // JUCE ignores repaint requests of an invisible component, so without this line the probe
    // would see nothing and the first check would prove nothing.
    panel.setVisible (true);
    kol::test::RepaintProbe probe (panel);
    gr = 0.0f;
    kol::test::tick (panel, 3);
    EXPECT_TRUE (probe.nothingRepainted()) << "unchanged reading";

    gr = 6.0f;
    kol::test::tick (panel);
    const auto m = panel.meterHousing();
    EXPECT_EQ (m, juce::Rectangle<int> (82, 56, 266, 183));
    // The repainted area is the housing with a margin of 3 pixels on each side, and no other part
    // of the faceplate.
    EXPECT_EQ (probe.unionArea(), m.expanded (3));

    // With 0.58 of the distance left after each tick, 6 dB shrinks below the 0.004 dB dead band in
    // 14 ticks; 200 is ample.
    kol::test::tick (panel, 200);
    // Drops the areas collected while the needle was still moving.
    probe.clear();
    kol::test::tick (panel, 5);
    EXPECT_TRUE (probe.nothingRepainted()) << "the needle has settled on the reading";
}

TEST_F (SslGCompPanelTest, ReadingsThatAreNotNumbersLeaveTheNeedleWhereItIs)
{
    panel.needleDb = 7.0f;
    // A NaN blended into the needle would stay there, since each later step computed from it is
    // NaN again. Both values must therefore be turned away before the smoothing.
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        gr = bad;
        kol::test::tick (panel);
        EXPECT_FLOAT_EQ (panel.needleDb, 7.0f);
    }
    gr = 9.0f;
    kol::test::tick (panel);
    EXPECT_NEAR (panel.needleDb, 7.0f + 0.42f * 2.0f, 1.0e-5f) << "and it follows again";
}

TEST_F (SslGCompPanelTest, NeedlePointsAlongItsScaleAndPinsAtTheEnds)
{
    // The checked points lie on a scale of 4.6 degrees per dB around 10 dB. Readings below 0 and
    // above 20 hold at the end stops of ±46 degrees.
    EXPECT_FLOAT_EQ (SslGCompModulePanel::needleAngleDeg (10.0f), 0.0f);
    EXPECT_FLOAT_EQ (SslGCompModulePanel::needleAngleDeg (0.0f), -46.0f);
    EXPECT_FLOAT_EQ (SslGCompModulePanel::needleAngleDeg (-4.0f), -46.0f);
    EXPECT_FLOAT_EQ (SslGCompModulePanel::needleAngleDeg (20.0f), 46.0f);
    EXPECT_FLOAT_EQ (SslGCompModulePanel::needleAngleDeg (35.0f), 46.0f);

    // A brightness above 0.85 tells the needle from the face behind it. Looking at both places
    // each time shows that the needle has left the old one as well as reached the new one.
    const auto bright = [] (juce::Colour c) { return c.getBrightness() > 0.85f; };
    auto image = snapshot (panel);
    EXPECT_TRUE (bright (pixelAt (image, onNeedle (0.0f))));
    EXPECT_FALSE (bright (pixelAt (image, onNeedle (10.0f))));

    gr = 10.0f;
    // The 10 dB step settles within 15 ticks, so 60 leave the needle at rest on the reading.
    kol::test::tick (panel, 60);
    image = snapshot (panel);
    EXPECT_TRUE (bright (pixelAt (image, onNeedle (10.0f)))) << "the needle moved to 12 o'clock";
    EXPECT_FALSE (bright (pixelAt (image, onNeedle (0.0f))));
}

TEST_F (SslGCompPanelTest, SlideKeysShowThePressedLookWhileEngaged)
{
    // The cap's colour near its bottom edge, below the label.
    const auto capColour = [this] (SslSlideKey& key)
    {
        const auto b = key.getBounds().toFloat();
        const auto bh = b.getHeight() - 2.0f;
        // For a key 32 pixels high, bh is 30 and the sample lies 1 + 2.1 + 23.2 = 26.3 pixels
        // down, a fifth of the width in from the left.
        return pixelAt (
            snapshot (panel), { b.getX() + 0.2f * b.getWidth(), b.getY() + 1.0f + 0.07f * bh + 0.9f * 0.86f * bh });
    };
    kol::test::Mouse mouse (panel);
    EXPECT_TRUE (panel.inKey.isEngaged()) << "the compressor is in";
    // Taken before the mouse has moved, so neither this colour nor the next one carries the hover
    // veil.
    const auto pressed = capColour (panel.inKey);
    EXPECT_FALSE (panel.autoFadeKey.isEngaged());
    const auto normal = capColour (panel.autoFadeKey);
    EXPECT_GT (normal.getBrightness() - pressed.getBrightness(), 0.04f);

    mouse.click (panel.inKey.getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain ("comp.sslg.bypass"), 1.0f);
    const auto veil = juce::Colours::white.withAlpha (0.1f); // the pointer is still over the key
    EXPECT_TRUE (colourNear (capColour (panel.inKey), normal.overlaidWith (veil), 3)) << "bypassed: the lighter look";

    tree.setPlain ("comp.sslg.bypass", 0.0f);
    tree.setPlain ("comp.sslg.autoFade", 1.0f);
    // The pointer has not left the IN key, so its pressed colour is expected under the veil; the
    // AUTO FADE key shows the same colour without it.
    EXPECT_TRUE (colourNear (capColour (panel.inKey), pressed.overlaidWith (veil), 3)) << "the host put it back in";
    EXPECT_TRUE (colourNear (capColour (panel.autoFadeKey), pressed, 3));
}

TEST_F (SslGCompPanelTest, ThresholdTooltipGivesWayToItsValueAtTheFirstChange)
{
    EXPECT_EQ (panel.thresholdKnob.getTooltip(), "THRESHOLD");
    EXPECT_TRUE (panel.makeupKnob.getTooltip().startsWith ("SSLG Makeup  -  "));
    EXPECT_TRUE (panel.releaseSwitch.getTooltip().startsWith ("SSLG Release  -  AUTO"));
    // The first change swaps the fixed text for the parameter's name and value. The makeup knob
    // and the release switch show theirs from the start, and the two keys keep their plain names.
    tree.setPlain ("comp.sslg.threshold", -6.0f);
    EXPECT_TRUE (panel.thresholdKnob.getTooltip().startsWith ("SSLG Threshold  -  -6"));
    EXPECT_EQ (panel.inKey.getTooltip(), "IN");
    EXPECT_EQ (panel.autoFadeKey.getTooltip(), "AUTO FADE");
}

TEST_F (SslGCompPanelTest, LaysOutOnItsHeightAndWidthAtTheOpeningSize)
{
    // Knob centres in panel coordinates.
    const auto knobAt = [] (const SslKnob& k) { return k.getPosition().toFloat() + k.centre(); };
    const auto switchAt = [] (const NeveBlueSwitch& s) { return s.getPosition().toFloat() + s.centre(); };
    // Knob centres may be up to 0.8 pixels off, switch centres must be exact. x is a fraction of
    // the width and y a number of units: 0.343 · 434 = 148.862 and 62 · 7.59 = 470.58.
    EXPECT_NEAR (knobAt (panel.thresholdKnob).getDistanceFrom ({ 148.9f, 334.0f }), 0.0f, 0.8f);
    EXPECT_NEAR (knobAt (panel.makeupKnob).getDistanceFrom ({ 287.7f, 334.0f }), 0.0f, 0.8f);
    EXPECT_NEAR (knobAt (panel.hpfKnob).getDistanceFrom ({ 287.7f, 595.8f }), 0.0f, 0.8f);
    EXPECT_NEAR (knobAt (panel.mixKnob).getDistanceFrom ({ 104.2f, 699.8f }), 0.0f, 0.8f);
    EXPECT_NEAR (switchAt (panel.attackSwitch).getDistanceFrom ({ 148.862f, 470.58f }), 0.0f, 1.0e-3f);
    EXPECT_NEAR (switchAt (panel.releaseSwitch).getDistanceFrom ({ 287.742f, 470.58f }), 0.0f, 1.0e-3f);
    EXPECT_NEAR (switchAt (panel.ratioSwitch).getDistanceFrom ({ 148.862f, 595.815f }), 0.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (panel.thresholdKnob.knobRadius(), 3.6f * u);
    EXPECT_FLOAT_EQ (panel.attackSwitch.knobRadius(), 3.6f * u);
    EXPECT_FLOAT_EQ (panel.fadeRateKnob.knobRadius(), 2.3f * u);
    EXPECT_EQ (panel.inKey.getBounds(), juce::Rectangle<int> (349, 315, 59, 32));
    EXPECT_EQ (panel.autoFadeKey.getBounds(), juce::Rectangle<int> (282, 684, 70, 32));
    EXPECT_EQ (panel.meterZone.getBounds(), panel.meterHousing());
    // The switches' legend boxes lie on the painted legends, 1.78 radii out.
    EXPECT_NEAR (
        panel.releaseSwitch.legendCentre (4).getDistanceFrom (panel.releaseSwitch.centre()), 1.78f * 3.6f * u, 1.0e-3f);
    EXPECT_FLOAT_EQ (panel.releaseSwitch.angleDegFor (4), 67.0f);
}

TEST_F (SslGCompPanelTest, KnobFacesDrawTheirOwnScaleDots)
{
    auto& knob = panel.thresholdKnob;
    // The knob is painted alone, so points are in its own coordinates and unpainted pixels stay
    // transparent.
    const auto image = snapshot (knob);
    const auto r = knob.knobRadius();
    for (const auto k : { 2, 5, 8 })
    {
        // Dots stand 27 degrees apart from −135, so 2, 5 and 8 fall at −81, 0 and 81 degrees.
        const auto dot = apiPointOnCircle (knob.centre(), (-135.0f + 27.0f * float (k)) * n73::radPerDeg, 1.4f * r);
        EXPECT_TRUE (colourNear (pixelAt (image, dot), n73::ink.withAlpha (0.95f), 12)) << k;
    }
    // −121.5 is halfway between the first two dots, at −135 and −108.
    const auto between = apiPointOnCircle (knob.centre(), -121.5f * n73::radPerDeg, 1.4f * r);
    EXPECT_LT (pixelAt (image, between).getAlpha(), 40) << "nothing between two dots";
}

TEST_F (SslGCompPanelTest, FacesShowEveryNewStateAsAFreshFaceplateDoes)
{
    // The faces keep pictures of themselves: each change of value, position or hover must show,
    // as it shows on a faceplate built in that state.
    using Pick = std::function<juce::Component&(SslGCompModulePanel&)>;
    const auto showsAsFresh = [this] (const Pick& pick)
    {
        // Built on the same tree and reading, and given the same bounds below, so a difference in
        // pixels can only come from what the older faceplate has kept.
        SslGCompModulePanel other (tree.state(), lookAndFeel, gr);
        other.setBounds (panel.getBounds());
        return kol::test::identical (kol::test::snapshot (pick (panel)), kol::test::snapshot (pick (other)));
    };
    // The return type has to be written out: a deduced one would drop the reference and ask for a
    // copy of the knob.
    const Pick makeup = [] (SslGCompModulePanel& p) -> juce::Component& { return p.makeupKnob; };
    const Pick release = [] (SslGCompModulePanel& p) -> juce::Component& { return p.releaseSwitch; };

    // Taking this picture also makes the face paint its old state once, so a kept picture that is
    // not renewed would show up in the comparison.
    const auto knobBefore = kol::test::snapshot (panel.makeupKnob);
    tree.setPlain ("comp.sslg.makeup", 12.0f);
    EXPECT_FALSE (kol::test::identical (knobBefore, kol::test::snapshot (panel.makeupKnob)));
    EXPECT_TRUE (showsAsFresh (makeup));

    const auto switchBefore = kol::test::snapshot (panel.releaseSwitch);
    tree.setPlain ("comp.sslg.release", 1.0f);
    EXPECT_FALSE (kol::test::identical (switchBefore, kol::test::snapshot (panel.releaseSwitch)));
    EXPECT_TRUE (showsAsFresh (release));

    const auto unhovered = kol::test::snapshot (panel.releaseSwitch);
    kol::test::Mouse mouse (panel);
    mouse.moveTo (panel.releaseSwitch.getPosition().toFloat() + panel.releaseSwitch.legendCentre (3));
    EXPECT_EQ (panel.releaseSwitch.getHover(), 3);
    EXPECT_FALSE (kol::test::identical (unhovered, kol::test::snapshot (panel.releaseSwitch)))
        << "hover lifts a legend";
    // Leaving must restore the earlier picture pixel for pixel, with no trace of the lifted
    // legend.
    mouse.leave();
    EXPECT_TRUE (kol::test::identical (unhovered, kol::test::snapshot (panel.releaseSwitch)));
}

} // namespace
