// The Neve 2264A faceplate: its bindings (concentric pots and switches, lamp keys, the inverted
// BYPASS toggle), layout, the six gain-reduction LEDs and their strip, the activity lamp, and the
// lamps that follow the keys and the bypass by a click or from the host.

#include "panels/console/Neve2264ModulePanel.h"
#include "LimiterTestSupport.h"
#include "panels/console/LedKey.h"
#include "panels/kit/La2aToggle.h"

#include <gtest/gtest.h>

using limtest::Kind;

namespace
{

constexpr int W = 300, H = 1050; // the solo window's opening size
// One hundredth of the height, 10.5 px here. Horizontal distances and radii use it too, so a 6.5 u
// knob radius is 68.25 px.
constexpr float u = float (H) / 100.0f;
constexpr auto bypassId = "limiter.neve2264.bypass";

class Neve2264ModulePanelTest : public limtest::FaceplateTest<Neve2264ModulePanel>
{
protected:
    Neve2264ModulePanelTest()
        : FaceplateTest ("limiter.neve2264.", W, H)
    {
    }

    // Takes y in hundredths of the height: axis (26.8f) is (147, 281.4). This and the two helpers
    // below work from the constant opening size, so they miss their controls if a test resizes the
    // panel.
    static juce::Point<float> axis (float y) { return { 0.49f * float (W), y * u }; }
    static juce::Point<float> keyAt (float y) { return { 0.14f * float (W), y * u }; }
    static juce::Point<float> bypassAt() { return { 0.22f * float (W), 89.0f * u }; }

    // Draws the panel once and samples all six LEDs from that image, so the states belong to the
    // same moment. Index 0 is the LED that lights first.
    std::vector<bool> grLeds()
    {
        const auto image = kol::test::snapshot (panel);
        std::vector<bool> lit;
        for (int j = 0; j < 6; ++j)
            lit.push_back (limtest::lampLit (image, panel.grLedCentre (j)));
        return lit;
    }

    // The reading must be stored before the tick, since the poll is what picks it up. Ticking by
    // hand spares the tests from waiting for the timer.
    void feed (float grDb)
    {
        readings.grDb = grDb;
        kol::test::tick (panel);
    }
};

TEST_F (Neve2264ModulePanelTest, BindingsTable)
{
    // Each pot is reached beside the switch it carries (the switch lies above it at the centre).
    const auto beside = juce::Point<float> (0.0f, 5.5f * u);
    // The offset of 5.5 u is 57.75 px below the axis: still inside the pot's 68.25 px knob radius,
    // but beyond the switch's box, which reaches about 43.5 px from the centre. A smaller offset
    // would hit the switch instead.
    limtest::checkBindings (tree, panel,
        {
            { axis (26.8f) + beside, "limiter.neve2264.limThresholdDb", Kind::continuous },
            { axis (48.2f) + beside, "limiter.neve2264.compThresholdDb", Kind::continuous },
            { axis (69.6f) + beside, "limiter.neve2264.compMakeupDb", Kind::continuous },
            { axis (26.8f), "limiter.neve2264.limRecoveryMs", Kind::choice },
            { axis (48.2f), "limiter.neve2264.compRecoveryMs", Kind::choice },
            { axis (69.6f), "limiter.neve2264.compRatio", Kind::choice },
            { keyAt (36.6f), "limiter.neve2264.limIn", Kind::toggle },
            { keyAt (58.6f), "limiter.neve2264.compIn", Kind::toggle },
            { keyAt (81.6f), "limiter.neve2264.link", Kind::toggle },
            { bypassAt(), bypassId, Kind::toggle },
        });
}

TEST_F (Neve2264ModulePanelTest, LayoutOfTheConcentricPairsKeysAndToggle)
{
    auto* pot = dynamic_cast<NevePot*> (limtest::controlAt (panel, axis (26.8f) + juce::Point<float> (0.0f, 5.5f * u)));
    auto* sw = dynamic_cast<NeveBlueSwitch*> (limtest::controlAt (panel, axis (26.8f)));
    auto* key = dynamic_cast<LedKey*> (limtest::controlAt (panel, keyAt (36.6f)));
    auto* bypass = dynamic_cast<La2aToggle*> (limtest::controlAt (panel, bypassAt()));
    ASSERT_TRUE (pot != nullptr && sw != nullptr && key != nullptr && bypass != nullptr);
    // Half of 16.25 u is 85.3 px, so the exact corner (61.7, 196.1) rounds to (62, 196) and the
    // side of 170.6 to 171.
    EXPECT_EQ (pot->getBounds(), juce::Rectangle<int> (62, 196, 171, 171)); // 16.25 u around (147, 281.4)
    EXPECT_FLOAT_EQ (pot->knobRadius(), 6.5f * u);
    EXPECT_EQ (sw->getBounds(), juce::Rectangle<int> (103, 238, 87, 87)); // 8.32 u
    // Rounding puts the middle of the switch's box at (146.5, 281.5), off the true axis. The
    // switch has to keep its own fractional centre, so that centre plus the box position must give
    // (147, 281.4) again; otherwise it would sit off-centre on its pot.
    EXPECT_NEAR ((sw->centre() + sw->getPosition().toFloat()).x, 147.0f, 1.0e-3f);
    EXPECT_NEAR ((sw->centre() + sw->getPosition().toFloat()).y, 281.4f, 1.0e-3f);
    EXPECT_FLOAT_EQ (sw->knobRadius(), 3.2f * u);
    // The key is centred on (42, 384.3) with a side of 8 u, or 84 px, so its box starts exactly at
    // the panel's left edge.
    EXPECT_EQ (key->getBounds(), juce::Rectangle<int> (0, 342, 84, 84));
    EXPECT_FLOAT_EQ (key->radius, 1.5f * u);
    EXPECT_EQ (key->getName(), "led");
    EXPECT_EQ (bypass->getBounds(), juce::Rectangle<int> (14, 903, 105, 63));
    EXPECT_EQ (sw->angleDegFor (5), 200.0f);
}

TEST_F (Neve2264ModulePanelTest, GainReductionLedsLightFromTheirThresholdsAndGoDarkWhileBypassed)
{
    struct Case
    {
        float grDb;
        int lit;
    };
    // The pairs 1.99 and 2.0, and 19.99 and 20.0, pin the first and last thresholds from both
    // sides and show that a threshold value itself lights its LED. 35 dB shows that nothing
    // changes beyond the sixth.
    const Case cases[] = { { 1.99f, 0 }, { 2.0f, 1 }, { 7.9f, 2 }, { 12.0f, 4 }, { 19.99f, 5 }, { 20.0f, 6 },
        { 35.0f, 6 }, { 0.0f, 0 } };
    for (const auto& c : cases)
    {
        // Going straight from 1.99 to 2.0 would be a step of only 0.01 dB, which the poll ignores
        // as too small, and the old LEDs would stay.
        feed (50.0f); // far from every case, so that each one is taken over
        feed (c.grDb);
        std::vector<bool> expected (6, false);
        // The lit LEDs must be the first ones without gaps: 7.9 dB expects two lit, then four
        // dark.
        std::fill_n (expected.begin(), c.lit, true);
        EXPECT_EQ (grLeds(), expected) << c.grDb;
    }

    feed (21.0f);
    // 21 dB is above the last threshold, so all six would be lit without the bypass. No poll
    // follows this write, so the LEDs have to go dark without a new reading.
    tree.setPlain (bypassId, 1.0f);
    EXPECT_EQ (grLeds(), std::vector<bool> (6, false));
    EXPECT_TRUE (limtest::lampLit (kol::test::snapshot (panel), panel.activityLampCentre()))
        << "the activity lamp does not care for the bypass";
}

TEST_F (Neve2264ModulePanelTest, PollRepaintsOnlyTheTopStripAndTheActivityLampWhenItTurns)
{
    const juce::Rectangle<int> strip { 0, 0, W, int (float (H) / 100.0f * 16.0f) };
    EXPECT_EQ (panel.ledStrip(), strip);
    const auto lamp = panel.activityLampCentre().toInt();
    {
        kol::test::RepaintProbe probe (panel);
        // Steps are measured from the last accepted reading, which stays at 0 through both of
        // these feeds. The later 0.1 is therefore a step of 0.1 dB and is accepted.
        feed (0.05f); // not above 0.05 dB
        feed (0.03f);
        EXPECT_TRUE (probe.nothingRepainted());
        feed (0.1f);
        EXPECT_FALSE (probe.nothingRepainted());
        EXPECT_TRUE (probe.allInside (strip)) << "the lamp stays dark below 0.2 dB";
    }
    {
        kol::test::RepaintProbe probe (panel);
        feed (0.3f);
        EXPECT_TRUE (probe.unionArea().contains (lamp)) << "the lamp turns on";
        // Forgets the lamp's repaint from the turn-on. Otherwise the check that 4 dB touches only
        // the strip would fail, though the lamp merely stays lit.
        probe.clear();
        feed (0.34f); // measured against 0.3
        EXPECT_TRUE (probe.nothingRepainted());
        feed (4.0f);
        EXPECT_TRUE (probe.allInside (strip));
    }
    EXPECT_TRUE (limtest::lampLit (kol::test::snapshot (panel), panel.activityLampCentre()));
    feed (0.0f);
    EXPECT_FALSE (limtest::lampLit (kol::test::snapshot (panel), panel.activityLampCentre()));
}

TEST_F (Neve2264ModulePanelTest, KeysAndTheBypassRepaintTheirLampsByAClickOrFromTheHost)
{
    feed (21.0f);
    kol::test::Mouse mouse (panel);
    // The click pass comes first and the host pass flips the bypass back. Leaving the bypass must
    // light all six LEDs at 21 dB and entering it must darken them, so the expected state equals
    // wasBypassed: false gives six dark, true gives six lit.
    for (const auto byHost : { false, true })
    {
        kol::test::RepaintProbe probe (panel);
        const auto wasBypassed = tree.plain (bypassId) > 0.5f;
        if (byHost)
            tree.setPlain (bypassId, wasBypassed ? 0.0f : 1.0f);
        else
            mouse.click (bypassAt());
        EXPECT_NE (tree.plain (bypassId) > 0.5f, wasBypassed);
        EXPECT_TRUE (probe.unionArea().contains (panel.ledStrip())) << byHost;
        EXPECT_EQ (grLeds(), std::vector<bool> (6, wasBypassed)) << byHost;
    }
    mouse.leave();

    for (const auto& [y, id] : { std::pair { 36.6f, "limiter.neve2264.limIn" },
             std::pair { 58.6f, "limiter.neve2264.compIn" }, std::pair { 81.6f, "limiter.neve2264.link" } })
    {
        kol::test::RepaintProbe probe (panel);
        const auto on = tree.plain (id) > 0.5f;
        // Flips whatever state the key is in, so the test does not depend on the parameters'
        // defaults.
        tree.setPlain (id, on ? 0.0f : 1.0f);
        EXPECT_TRUE (probe.unionArea().contains (keyAt (y).toInt())) << id;
        EXPECT_EQ (limtest::lampLit (kol::test::snapshot (panel), keyAt (y)), !on) << id;
    }
}

TEST_F (Neve2264ModulePanelTest, BypassToggleIsUpWhileTheLimiterIsInAndTheCentralBoxesSelectTheFirstPosition)
{
    auto* bypass = dynamic_cast<La2aToggle*> (limtest::controlAt (panel, bypassAt()));
    ASSERT_NE (bypass, nullptr);
    tree.setPlain (bypassId, 0.0f);
    EXPECT_TRUE (bypass->leansRight());
    tree.setPlain (bypassId, 1.0f);
    EXPECT_FALSE (bypass->leansRight());

    kol::test::Mouse mouse (panel);
    // With a knob radius of 3.2 u, or 33.6 px, this is 16.8 px right of the axis and about 10 px
    // above it: off the centre, yet still within the central box.
    const auto inBox = juce::Point<float> (0.5f * 3.2f * u, -0.3f * 3.2f * u);
    for (const auto& [y, id] :
        { std::pair { 26.8f, "limiter.neve2264.limRecoveryMs" }, std::pair { 48.2f, "limiter.neve2264.compRecoveryMs" },
            std::pair { 69.6f, "limiter.neve2264.compRatio" } })
    {
        // Moves the switch away from its first position, so that reading 0 afterwards proves the
        // click did it.
        tree.setPlain (id, 3.0f);
        mouse.click (axis (y) + inBox);
        EXPECT_FLOAT_EQ (tree.plain (id), 0.0f) << id;
    }
}

TEST_F (Neve2264ModulePanelTest, FixedTooltips)
{
    limtest::expectTooltips (panel,
        { { axis (26.8f) + juce::Point<float> (0.0f, 5.5f * u), "LIM THR +4..+15" },
            { axis (48.2f) + juce::Point<float> (0.0f, 5.5f * u), "COMP THR -20..+10" },
            { axis (69.6f) + juce::Point<float> (0.0f, 5.5f * u), "COMP GAIN 0..+20 dB" },
            { axis (26.8f), "LIM REC 50/100/200/800 ms, A1, A2" },
            { axis (48.2f), "COMP REC 100/400/800/1500 ms, A1, A2" }, { axis (69.6f), "RATIO 1.5/2/3/4/6 : 1" },
            { keyAt (36.6f), "LIM I/O" }, { keyAt (58.6f), "COMP I/O" }, { keyAt (81.6f), "LINK" },
            { bypassAt(), "BYPASS / IN" } });
}

} // namespace
