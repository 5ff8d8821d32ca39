// The 9000 J equaliser faceplate: bindings, the knobs' travels, the lamps that follow the EQ and
// E keys (after a click and after a host write), the tooltips and the layout.

#include "BindingCheck.h"
#include "LampCheck.h"
#include "harness/Harness.h"
#include "panels/console/Ssl9kjModulePanel.h"

#include <gtest/gtest.h>

namespace
{

constexpr float pi = juce::MathConstants<float>::pi;

// Tree and level come before the panel, which is built from both. The size is set in SetUp, before
// each test, as positions and glow depend on it.
class Ssl9kjEqPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.ssl9kj." } };
    std::atomic<float> level { -12.0f };
    Ssl9kjModulePanel panel { tree.state(), level };

    void SetUp() override
    {
        panel.setBounds (0, 0, 231, 759);
        panel.setVisible (true);
    }

    // 1.8 hundredths of the height, about 13.7 pixels at 759. It is computed on each call, so it
    // follows a panel that has been resized.
    float glow() const { return 1.8f * float (panel.getHeight()) / 100.0f; }
};

TEST_F (Ssl9kjEqPanelTest, BindsEveryControlToItsParameter)
{
    kol::test::BindingCheck check (tree, panel);
    check.knob (panel.hfGain, "eq.ssl9kj.hfGainDb", -20.0f, 20.0f, false, false);
    check.knob (panel.hfFreq, "eq.ssl9kj.hfFrequencyHz", 1500.0f, 16000.0f, true, false);
    check.knob (panel.hmfGain, "eq.ssl9kj.hmfGainDb", -20.0f, 20.0f, false, false);
    check.knob (panel.hmfFreq, "eq.ssl9kj.hmfFrequencyHz", 600.0f, 7000.0f, true, false);
    // Inverted, like the other Q knob: the left end of the travel is Q 7 and the right end 0.5.
    check.knob (panel.hmfQ, "eq.ssl9kj.hmfQ", 0.5f, 7.0f, true, true);
    check.knob (panel.lmfGain, "eq.ssl9kj.lmfGainDb", -20.0f, 20.0f, false, false);
    check.knob (panel.lmfFreq, "eq.ssl9kj.lmfFrequencyHz", 60.0f, 2500.0f, true, false);
    check.knob (panel.lmfQ, "eq.ssl9kj.lmfQ", 0.5f, 7.0f, true, true);
    check.knob (panel.lfGain, "eq.ssl9kj.lfGainDb", -20.0f, 20.0f, false, false);
    check.knob (panel.lfFreq, "eq.ssl9kj.lfFrequencyHz", 30.0f, 450.0f, true, false);
    check.key (panel.hfShelfKey, "eq.ssl9kj.hfBell", false);
    check.key (panel.lfShelfKey, "eq.ssl9kj.lfBell", false);
    check.key (panel.eKey, "eq.ssl9kj.eSeries", false);
    // Bound to the bypass without inversion, so the key is on while the equaliser is out of
    // circuit.
    check.key (panel.eqKey, "eq.ssl9kj.bypass", false);
    check.zone (panel.splitZone, "SPLT  -  EQ/Filter-Split ist nicht modelliert (dekorativ)");
    check.zone (panel.scZone, "SC  -  EQ-in-Sidechain ist nicht modelliert (dekorativ)");
}

TEST_F (Ssl9kjEqPanelTest, KnobsPointToNoonAtTheMiddleOfTheirTravel)
{
    // On a linear knob the middle is the mean of the ends, 0 dB for -20 to 20. On a logarithmic
    // one it is the root of their product: for 1500 and 16000 Hz the root of 24 million, about
    // 4899 Hz. The frequencies are rounded, and the tolerance of 0.001 radians leaves room for
    // that.
    const std::pair<SslKnob*, float> noon[] { { &panel.hfGain, 0.0f }, { &panel.hfFreq, 4899.0f },
        { &panel.hmfFreq, 2049.0f }, { &panel.lmfFreq, 387.3f }, { &panel.lfFreq, 116.2f } };
    for (const auto& [knob, value] : noon)
        EXPECT_NEAR (knob->angleFor (value), 2.0f * pi, 1.0e-3f) << value;
    // The Q knobs run the other way: Q 7 (legend "2.5") at 7:30, Q 0.5 (".7") at 4:30.
    EXPECT_NEAR (panel.hmfQ.angleFor (7.0f), juce::degreesToRadians (225.0f), 1.0e-5f);
    EXPECT_NEAR (panel.lmfQ.angleFor (0.5f), juce::degreesToRadians (495.0f), 1.0e-5f);

    // Starts well inside the travel of 0.5 to 7, so the drag has room to lower the value.
    tree.setPlain ("eq.ssl9kj.hmfQ", 2.5f);
    kol::test::Mouse mouse (panel);
    const auto c = panel.hmfQ.getBounds().toFloat().getCentre();
    mouse.dragArc (c, 30.0f, 30.0f, 60.0f);
    EXPECT_LT (tree.plain ("eq.ssl9kj.hmfQ"), 2.5f) << "clockwise lowers the Q";
}

TEST_F (Ssl9kjEqPanelTest, KnobsTurnBy190PixelsOfArcPerTravelWithALeverOfTenPixels)
{
    kol::test::Mouse mouse (panel);
    const auto c = panel.lmfGain.getBounds().toFloat().getCentre();
    // Closer than ten pixels to the centre the lever stays at ten, so that a small movement near
    // the middle does not swing the knob; at 5 pixels the arc is therefore counted as if drawn at
    // 10.
    const std::pair<float, float> cases[] { { 30.0f, 30.0f }, { 5.0f, 10.0f } }; // pointer distance, lever
    for (const auto& [distance, lever] : cases)
    {
        // Both cases start from the middle of the travel, so neither runs into an end stop and the
        // result is the turn alone.
        tree.setPlain ("eq.ssl9kj.lmfGainDb", 0.0f);
        mouse.dragArc (c, distance, 200.0f, 290.0f, 1.0f);
        // The drag from 200 to 290 degrees is a quarter turn, so the arc is the lever times half
        // of pi. At 30 pixels that is 47.1 pixels, 0.248 of the travel and 9.9 dB of the 40; with
        // the lever of ten it is 15.7 pixels, 0.083 and 3.3 dB.
        const auto travel = lever * 0.5f * pi / 190.0f;
        EXPECT_NEAR (tree.plain ("eq.ssl9kj.lmfGainDb"), 40.0f * travel, 0.051f) << distance << " px from the centre";
    }
}

TEST_F (Ssl9kjEqPanelTest, EqLampFollowsTheEqKeyAfterAClickAndAfterTheHost)
{
    const auto green = panel.lampCentre (0);
    // The lamp shows the equaliser in circuit, the opposite of the parameter behind it: bypass 0
    // lights it.
    EXPECT_TRUE (kol::test::lampShows (panel, green, true)) << "the equaliser is in circuit";
    kol::test::Mouse mouse (panel);
    EXPECT_TRUE (kol::test::lampAfter (
        panel, green, glow(), false, [&] { mouse.click (panel.eqKey.getBounds().toFloat().getCentre()); }));
    EXPECT_FLOAT_EQ (tree.plain ("eq.ssl9kj.bypass"), 1.0f);
    // Key and lamp run against each other: after the click the key is lit and the lamp dark.
    EXPECT_TRUE (panel.eqKey.isLit()) << "the EQ key is lit while bypassed";
    EXPECT_TRUE (kol::test::lampAfter (panel, green, glow(), true, [&] { tree.hostSet ("eq.ssl9kj.bypass", 0.0f); }));
}

TEST_F (Ssl9kjEqPanelTest, ELampFollowsTheEKeyAfterTheHostAndAfterAClick)
{
    const auto red = panel.lampCentre (2);
    EXPECT_TRUE (kol::test::lampShows (panel, red, false));
    // The host goes first here, so that the click afterwards switches the lamp off; the test of
    // the EQ lamp goes the other way round in both respects.
    EXPECT_TRUE (kol::test::lampAfter (panel, red, glow(), true, [&] { tree.hostSet ("eq.ssl9kj.eSeries", 1.0f); }));
    kol::test::Mouse mouse (panel);
    EXPECT_TRUE (kol::test::lampAfter (
        panel, red, glow(), false, [&] { mouse.click (panel.eKey.getBounds().toFloat().getCentre()); }));
    EXPECT_FLOAT_EQ (tree.plain ("eq.ssl9kj.eSeries"), 0.0f);
}

TEST_F (Ssl9kjEqPanelTest, SplitAndSideChainLampsNeverLight)
{
    // Switches on all four keys of the faceplate, so a lamp wired to one of them by mistake would
    // light.
    for (const auto& [id, value] : { std::pair { "eq.ssl9kj.eSeries", 1.0f }, { "eq.ssl9kj.bypass", 1.0f },
             { "eq.ssl9kj.hfBell", 1.0f }, { "eq.ssl9kj.lfBell", 1.0f } })
        tree.setPlain (id, value);
    EXPECT_TRUE (kol::test::lampShows (panel, panel.lampCentre (1), false));
    EXPECT_TRUE (kol::test::lampShows (panel, panel.lampCentre (3), false));
    // Hover and press on a key are not a change of its state: no lamp repaint for them.
    kol::test::Mouse mouse (panel);
    kol::test::RepaintProbe probe (panel);
    // The key may repaint itself for the hover; an area reaching beyond its bounds would mean that
    // a lamp or the plate was repainted too.
    mouse.moveTo (panel.eqKey.getBounds().toFloat().getCentre());
    EXPECT_TRUE (probe.allInside (panel.eqKey.getBounds()));
}

TEST_F (Ssl9kjEqPanelTest, ShelfKeyIsLitWhileItsBandIsABell)
{
    kol::test::Mouse mouse (panel);
    // The band starts as a shelf; the first click makes it a bell and the second brings it back,
    // with the key's light checked both times.
    mouse.click (panel.hfShelfKey.getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain ("eq.ssl9kj.hfBell"), 1.0f);
    EXPECT_TRUE (panel.hfShelfKey.isLit());
    mouse.click (panel.hfShelfKey.getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain ("eq.ssl9kj.hfBell"), 0.0f);
    EXPECT_FALSE (panel.hfShelfKey.isLit());
}

TEST_F (Ssl9kjEqPanelTest, TooltipsAreTheFaceplatesUntilAKnobsValueChanges)
{
    // Knobs and keys share one table through the base class that holds their tooltips. The table
    // is read before any parameter is set, since a change replaces a knob's text.
    const std::pair<juce::SettableTooltipClient*, const char*> tips[] { { &panel.eqKey,
                                                                            "EQ  -  Band-Sektion in circuit / bypass" },
        { &panel.eKey, "E  -  E-Series-Ersatzkarten (Kurven + Farbe)" },
        { &panel.hfShelfKey, "HF SHELF  -  Shelf statt Bell" }, { &panel.lfShelfKey, "LF SHELF  -  Shelf statt Bell" },
        { &panel.hfFreq, "HF FREQ  -  1.5..16 kHz" }, { &panel.hfGain, "HF GAIN  -  +/-20 dB" },
        { &panel.hmfFreq, "HMF FREQ  -  600..7000 Hz" },
        { &panel.hmfGain, "HMF GAIN  -  +/-20 dB (E: Q waechst mit Gain)" }, { &panel.hmfQ, "HMF Q  -  0.5..7" },
        { &panel.lmfFreq, "LMF FREQ  -  60..2500 Hz" },
        { &panel.lmfGain, "LMF GAIN  -  +/-20 dB (E: Q waechst mit Gain)" }, { &panel.lmfQ, "LMF Q  -  0.5..7" },
        { &panel.lfFreq, "LF FREQ  -  30..450 Hz" }, { &panel.lfGain, "LF GAIN  -  +/-20 dB" } };
    for (const auto& [client, text] : tips)
        EXPECT_EQ (client->getTooltip(), text);
    tree.setPlain ("eq.ssl9kj.lfGainDb", 3.0f);
    // After a change the parameter's name and current value stand in for the faceplate's text.
    EXPECT_EQ (panel.lfGain.getTooltip(), "9KJ LF Gain  -  3.0");
}

TEST_F (Ssl9kjEqPanelTest, LayoutKeepsItsFractionsAndSquareKnobsAtEverySize)
{
    // Written as centre minus half the size: the knob is 78 wide and centred on (60, 49).
    EXPECT_EQ (panel.hfGain.getBounds(), juce::Rectangle<int> (60 - 39, 49 - 39, 78, 78));
    EXPECT_EQ (panel.lfFreq.getBounds(), juce::Rectangle<int> (170 - 39, 552 - 39, 78, 78));
    EXPECT_EQ (panel.eqKey.getBounds(), juce::Rectangle<int> (17, 683, 46, 35));
    EXPECT_EQ (panel.scZone.getBounds(), juce::Rectangle<int> (170, 683, 46, 35));
    EXPECT_EQ (panel.lampCentre (2), juce::Point<float> (142.0f, 96.6f * 7.59f));

    // Twice the size in both directions. The knobs become 157 and not 156 wide, so their size must
    // be worked out afresh from the panel instead of doubling the rounded 78.
    panel.setBounds (0, 0, 462, 1518);
    for (auto* knob : { &panel.hfGain, &panel.hmfQ, &panel.lmfFreq, &panel.lfGain })
    {
        EXPECT_EQ (knob->getWidth(), 157);
        EXPECT_EQ (knob->getHeight(), 157);
    }
    // The centre may be off by up to a pixel, because bounds are whole numbers while the fractions
    // give about (341.9, 862.2).
    EXPECT_NEAR (panel.lmfFreq.getBounds().getCentreX(), 0.74f * 462.0f, 1.0f);
    EXPECT_NEAR (panel.lmfFreq.getBounds().getCentreY(), 56.8f * 15.18f, 1.0f);
    EXPECT_EQ (panel.lfShelfKey.getBounds(), juce::Rectangle<int> (259, 1214, 166, 73));
}

} // namespace
