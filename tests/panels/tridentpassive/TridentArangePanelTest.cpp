// The Trident A-Range faceplate: its bindings against the registry, its layout, the EQ and PK
// lamps (the EQ lamp repainted whole, glow included, when its key changes), the PK zone and
// the fader scale under the caps.

#include "BindingTable.h"
#include "harness/Harness.h"
#include "panels/console/TridentArangeModulePanel.h"

#include <gtest/gtest.h>

using kol::test::BindingRow;
using kol::test::GestureCounts;

namespace
{

using Kind = BindingRow::Kind;

// The helpers below build the rows and check what a row can't hold: the legends, and which keys
// are inverted.
TEST (TridentArangePanel, BindsItsKnobsFadersAndKeysToTheRegistry)
{
    kol::test::PanelTree tree ({ "eq.arange." });
    TridentArangeModulePanel panel (tree.state());
    panel.setBounds (0, 0, TridentArangeModulePanel::openingWidth, TridentArangeModulePanel::openingHeight);

    // The legends are compared with the knob's labels, and their number with the parameter's
    // choices, so a choice added on one side only is noticed. The host value 2 is one below the
    // last position, which leaves the wheel a step up.
    const auto knob = [&] (const char* id, TridentKnob& k, const juce::StringArray& legends)
    {
        EXPECT_EQ (k.getLabels(), legends) << id;
        EXPECT_EQ (tree.choice (id).choices.size(), legends.size()) << id;
        // The inner capture refers to the panel's knob itself and not to this helper's parameter,
        // so it stays valid after the helper returns, for as long as the panel lives.
        return BindingRow { id, Kind::choice, &k, [&k] { return float (k.getSelected()); }, 2.0f, 2.0f,
            kol::test::wheelUpOnce, { 1, 1, 1 } };
    };
    // From −4.5 dB one wheel step of half a decibel goes to −4 dB, well away from the end stops.
    const auto fader = [&] (const char* id, TridentFader& f)
    {
        return BindingRow { id, Kind::continuous, &f, [&f] { return f.getValueDb(); }, -4.5f, -4.5f,
            kol::test::wheelUpOnce, { 1, 1, 1 } };
    };
    // The toggle state equals the parameter for every key, the inverted one included: EQ in / out
    // shows 1 when the bypass is 1. The inversion only decides when its lamp is lit.
    const auto key = [&] (const char* id, TridentKey& k, bool inverted)
    {
        EXPECT_EQ (k.inverted, inverted) << id;
        return BindingRow { id, Kind::toggle, &k, [&k] { return k.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 1.0f,
            kol::test::clickOnce, { 1, 1, 1 } };
    };
    kol::test::expectBindings (tree, panel,
        {
            knob ("eq.arange.lowFrequencyHz", panel.lowFreq, { "50", "80", "100", "150" }),
            knob ("eq.arange.lmfFrequencyHz", panel.lmfFreq, { "250", "500", "1K", "2K" }),
            knob ("eq.arange.hmfFrequencyHz", panel.hmfFreq, { "3", "5", "7", "9" }),
            knob ("eq.arange.highFrequencyHz", panel.highFreq, { "8", "10", "12", "15" }),
            fader ("eq.arange.lowGainDb", panel.lowGain),
            fader ("eq.arange.lmfGainDb", panel.lmfGain),
            fader ("eq.arange.hmfGainDb", panel.hmfGain),
            fader ("eq.arange.highGainDb", panel.highGain),
            key ("eq.arange.hp25hz", panel.hp25, false),
            key ("eq.arange.hp50hz", panel.hp50, false),
            key ("eq.arange.hp100hz", panel.hp100, false),
            key ("eq.arange.lp9k", panel.lp9k, false),
            key ("eq.arange.lp12k", panel.lp12k, false),
            key ("eq.arange.lp15k", panel.lp15k, false),
            key ("eq.arange.bypass", panel.eqIn, true),
        });

    // The tooltip shows the legend of the chosen position and not its index: position 1 reads 80.
    tree.setPlain ("eq.arange.lowFrequencyHz", 1.0f);
    EXPECT_EQ (panel.lowFreq.getTooltip(), "A-Range LF Freq  -  80");
    for (const auto& [k, text] : { std::pair { &panel.hp25, "HPF 25 Hz" }, { &panel.hp50, "HPF 50 Hz" },
             { &panel.hp100, "HPF 100 Hz" }, { &panel.lp9k, "LPF 9 kHz" }, { &panel.lp12k, "LPF 12 kHz" },
             { &panel.lp15k, "LPF 15 kHz" }, { &panel.eqIn, "EQ in / out" } })
    {
        EXPECT_EQ (k->getTooltip(), text);
        EXPECT_EQ (k->getButtonText(), text);
    }
}

TEST (TridentArangePanel, LaysOutInHundredthsOfItsHeightAndFractionsOfItsWidth)
{
    kol::test::PanelTree tree ({ "eq.arange." });
    TridentArangeModulePanel panel (tree.state());
    // The first two sizes have the same proportions; 300 × 900 is much narrower, so a place that
    // took its unit from the wrong side would be found there.
    for (const auto& [w, h] : { std::pair { 434, 759 }, { 868, 1518 }, { 300, 900 } })
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        panel.setBounds (0, 0, w, h);
        const auto W = float (w), u = float (h) / 100.0f;
        const TridentKnob* knobs[] { &panel.lowFreq, &panel.lmfFreq, &panel.hmfFreq, &panel.highFreq };
        const TridentFader* faders[] { &panel.lowGain, &panel.lmfGain, &panel.hmfGain, &panel.highGain };
        for (size_t j = 0; j < 4; ++j)
        {
            // The knob's position is in whole pixels, but the sum must match to a thousandth, so
            // the knob's own centre has to make up for the rounding.
            const auto centre = knobs[j]->getPosition().toFloat() + knobs[j]->knobCentre();
            EXPECT_NEAR (centre.x, W * TridentArangeModulePanel::knobX[j], 1.0e-3f);
            EXPECT_NEAR (centre.y, 18.1f * u, 1.0e-3f);
            EXPECT_FLOAT_EQ (knobs[j]->knobRadius(), 4.5f * u);
            // The fader is 10u wide and centred on its fraction of the width, hence the 5u taken
            // off. At 434 × 759, u = 7.59 and it becomes 76 × 413 px with its top at 188.
            EXPECT_EQ (faders[j]->getBounds(),
                juce::Rectangle<int> (juce::roundToInt (W * TridentArangeModulePanel::faderX[j] - 5.0f * u),
                    juce::roundToInt (24.8f * u), juce::roundToInt (10.0f * u), juce::roundToInt (54.4f * u)));
        }
        const TridentKey* hp[] { &panel.hp25, &panel.hp50, &panel.hp100 };
        const TridentKey* lp[] { &panel.lp9k, &panel.lp12k, &panel.lp15k };
        for (size_t j = 0; j < 3; ++j)
        {
            // The centre of whole-pixel bounds is a whole number too, so up to a pixel of
            // difference is allowed.
            EXPECT_NEAR (float (hp[j]->getBounds().getCentreX()), W * TridentArangeModulePanel::hpX[j], 1.0f);
            EXPECT_NEAR (float (lp[j]->getBounds().getCentreX()), W * TridentArangeModulePanel::lpX[j], 1.0f);
            EXPECT_EQ (hp[j]->getY(), juce::roundToInt (81.2f * u));
        }
        // The key is 8u wide, so taking off 4u centres it on the panel.
        EXPECT_EQ (panel.eqIn.getBounds(),
            juce::Rectangle<int> (juce::roundToInt (0.5f * W - 4.0f * u), juce::roundToInt (90.2f * u),
                juce::roundToInt (8.0f * u), juce::roundToInt (4.2f * u)));
        EXPECT_NEAR (float (panel.peakZone.getBounds().getCentreX()), 0.333f * W, 1.0f);
        EXPECT_NEAR (float (panel.peakZone.getBounds().getCentreY()), 92.3f * u, 1.0f);
    }
}

// The fader starts 24.8u down the plate and its 0 dB point is 27.2u further, which gives the 52u
// used here, or 394.7 px at this height.
TEST (TridentArangePanel, FaderAtZeroSitsOnTheZeroLineOfItsScale)
{
    kol::test::PanelTree tree ({ "eq.arange." });
    TridentArangeModulePanel panel (tree.state());
    panel.setBounds (0, 0, 434, 759);
    // A hundredth of the panel's height of 759 px.
    const auto u = 7.59f;
    for (auto* f : { &panel.lowGain, &panel.highGain })
        EXPECT_NEAR (float (f->getY()) + f->capCentreY(), 52.0f * u, 1.0f);
    // The index line (0xfffcfcfa) of the low fader lies on the 0 dB tick of the scale beside it.
    const auto image = kol::test::snapshot (panel);
    // The cap is centred on the fader, so this column crosses its index line.
    const auto x = float (panel.lowGain.getBounds().getCentreX());
    EXPECT_GT (kol::test::pixelAt (image, { x, 52.0f * u }).getBrightness(), 0.9f);
    // The tick is 4.6u to the left of the fader's centre line, at x = 106.3 − 34.9 = 71.4.
    EXPECT_GT (kol::test::pixelAt (image, { 0.245f * 434.0f - 4.6f * u, 52.0f * u }).getBrightness(), 0.7f)
        << "the scale's 0 tick";
}

TEST (TridentArangePanel, EqLampFollowsTheKeyAndIsRepaintedWholeGlowIncluded)
{
    kol::test::PanelTree tree ({ "eq.arange." });
    TridentArangeModulePanel panel (tree.state());
    // Tall enough that the glow (1.6u beyond the lamp) reaches further than a 6 px margin.
    panel.setBounds (0, 0, 900, 1600);
    // Needed for the repaint probes, since JUCE ignores repaints of an invisible component.
    panel.setVisible (true);
    const auto u = 16.0f;
    const auto c = panel.eqLampCentre();
    // The glow ends 3.4u from the centre and the lamp, 1.6u less, at 1.8u; 2.8u falls between the
    // two.
    const juce::Point<float> glowRing (c.x + 2.8f * u, c.y); // inside the glow, outside the lens and bezel

    // Takes a new snapshot at each call, so the same point can be compared before and after a
    // change.
    const auto plateAt = [&] (juce::Point<float> p) { return kol::test::pixelAt (kol::test::snapshot (panel), p); };
    ASSERT_TRUE (panel.eqLampLit()) << "the equaliser is in by default";
    EXPECT_TRUE (panel.eqIn.isLit());
    const juce::Point<float> plateBeside (c.x + 4.5f * u, c.y); // the bare plate beyond the glow
    const auto litGlow = plateAt (glowRing);
    // The glow is measured against the plate next to it, not against a fixed colour, so the
    // plate's own shade doesn't matter.
    EXPECT_GT (int (litGlow.getGreen()), int (plateAt (plateBeside).getGreen()) + 30)
        << "green glow around the lit lamp";

    // A square of 6.8u, 108.8 px at this size, widened to whole pixels so that the glow's edge is
    // not cut off.
    const auto glow
        = juce::Rectangle<float> (c.x - 3.4f * u, c.y - 3.4f * u, 6.8f * u, 6.8f * u).getSmallestIntegerContainer();
    {
        kol::test::RepaintProbe probe (panel);
        // The probe already exists at this point, so it sees the repaints this change sets off.
        tree.setPlain ("eq.arange.bypass", 1.0f);
        EXPECT_TRUE (panel.eqIn.getToggleState()) << "the host flips the key";
        // One single area must hold the whole glow. The union of several would not prove it, as
        // its rectangle can also span gaps that were never repainted.
        bool covered = false;
        for (const auto& area : probe.areas())
            covered = covered || area.contains (glow);
        EXPECT_TRUE (covered) << "the whole glow is repainted";
    }
    EXPECT_FALSE (panel.eqLampLit());
    EXPECT_FALSE (panel.eqIn.isLit()) << "bypassed: the key's amber lamp is dark too";
    EXPECT_TRUE (kol::test::colourNear (plateAt (glowRing), plateAt (plateBeside), 14))
        << "no glow ring left on the plate";

    // Hovering the key changes its look, not the lamp: nothing beyond the key is repainted.
    {
        kol::test::Mouse mouse (panel);
        // A probe of its own, so the repaints of the bypass above don't count; only the mouse's
        // move onto the key does.
        kol::test::RepaintProbe probe (panel);
        mouse.moveTo (panel.eqIn.getBounds().toFloat().getCentre());
        EXPECT_TRUE (probe.allInside (panel.eqIn.getBounds())) << probe.unionArea().toString();
    }

    // The dark EQ lamp's lens is darker than the lit one; the PK lamp's lens is red without a glow.
    const auto lens = plateAt (c);
    tree.setPlain ("eq.arange.bypass", 0.0f);
    EXPECT_GT (plateAt (c).getBrightness(), lens.getBrightness());
    const auto pk = juce::Point<float> (0.333f * 900.0f, 92.3f * u);
    // The sample lies slightly off the centre of the PK lamp, 4.8 px to the right and 9.6 px down,
    // still on the lens.
    const auto pkLens = plateAt (pk + juce::Point<float> (0.3f * u, 0.6f * u));
    EXPECT_GT (pkLens.getRed(), 2 * pkLens.getGreen()) << pkLens.toDisplayString (true);
    // The same two distances as for the EQ lamp: where that one has its glow, this one must match
    // the bare plate.
    EXPECT_TRUE (kol::test::colourNear (
        plateAt (pk + juce::Point<float> (2.8f * u, 0.0f)), plateAt (pk + juce::Point<float> (4.5f * u, 0.0f)), 14))
        << "no glow around the PK lamp";
}

TEST (TridentArangePanel, PeakZoneExplainsItselfAndTakesTheClicks)
{
    kol::test::PanelTree tree ({ "eq.arange." });
    TridentArangeModulePanel panel (tree.state());
    panel.setBounds (0, 0, 434, 759);
    // JUCE finds no component at a point while the panel is invisible, so the lookup below needs
    // this.
    panel.setVisible (true);
    EXPECT_EQ (panel.peakZone.getTooltip(), "PK  -  Peak-LED (nicht modelliert)");
    const auto c = panel.peakZone.getBounds().toFloat().getCentre();
    EXPECT_EQ (panel.getComponentAt (c.toInt()), &panel.peakZone) << "the zone lies on top";
    // The counter covers the whole processor, so a click or wheel step that got through to any
    // control under the zone would show in the total.
    kol::test::GestureCounter gestures (tree.processor());
    kol::test::Mouse mouse (panel);
    mouse.click (c);
    mouse.wheelUp (c);
    // Default counts are zero: no gesture was opened or closed and nothing changed.
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
}

} // namespace
