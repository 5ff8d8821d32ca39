// The Altec 436C faceplate: its bindings (POWER inverted on the bypass parameter), tooltips,
// layout, the needle law of the "DB COMPRESSION" meter, and the pilot lamp that follows POWER
// by a click or from the host.

#include "panels/console/Altec436cPanel.h"
#include "LimiterTestSupport.h"
#include "panels/kit/La2aToggle.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

using limtest::Binding;
using limtest::Kind;

namespace
{

constexpr int W = 1400, H = 257; // the solo window's opening size
constexpr auto bypassId = "limiter.altec436c.bypass";

class Altec436cPanelTest : public limtest::FaceplateTest<Altec436cPanel>
{
protected:
    Altec436cPanelTest()
        : FaceplateTest ("limiter.altec436c.", W, H)
    {
    }

    // Looked up by position on every call, so it also works after the panel has been resized. The
    // cast is dereferenced directly, which requires the control at that point to be a La2aToggle.
    La2aToggle& power() { return *dynamic_cast<La2aToggle*> (limtest::controlAt (panel, at (0.87f, 0.6f))); }
};

TEST_F (Altec436cPanelTest, BindingsTable)
{
    limtest::checkBindings (tree, panel,
        {
            { at (0.15f, 0.56f), "limiter.altec436c.volume", Kind::continuous },
            { at (0.405f, 0.82f), "limiter.altec436c.release", Kind::continuous },
            { at (0.51f, 0.82f), "limiter.altec436c.threshold", Kind::continuous },
            { at (0.87f, 0.6f), bypassId, Kind::toggle },
        });
}

TEST_F (Altec436cPanelTest, PowerLeverIsUpAndThePilotLampLitWhileTheLimiterIsInCircuit)
{
    // The parameter says bypass and the lever says power, so 0 means the lever is up and the lamp
    // lit.
    tree.setPlain (bypassId, 0.0f);
    EXPECT_TRUE (power().leansRight());
    const auto lamp = panel.pilotLampCentre();
    EXPECT_TRUE (limtest::lampLit (kol::test::snapshot (panel), lamp));

    kol::test::Mouse mouse (panel);
    {
        // Each probe lives in its own block, so it gathers the repaints of one step only and those
        // of the click cannot count for the host's change.
        kol::test::RepaintProbe probe (panel);
        mouse.click (at (0.87f, 0.6f));
        EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f);
        EXPECT_FALSE (power().leansRight());
        EXPECT_TRUE (probe.unionArea().contains (lamp.toInt())) << "the lamp repaints with the click";
    }
    EXPECT_FALSE (limtest::lampLit (kol::test::snapshot (panel), lamp));

    {
        kol::test::RepaintProbe probe (panel);
        tree.setPlain (bypassId, 0.0f); // from the host
        EXPECT_TRUE (probe.unionArea().contains (lamp.toInt()));
        EXPECT_FALSE (probe.unionArea().contains (panel.meterArea().getCentre().toInt()))
            << "only the lamp and the toggle, not the whole panel";
    }
    EXPECT_TRUE (limtest::lampLit (kol::test::snapshot (panel), lamp));
}

TEST_F (Altec436cPanelTest, NeedleFallsLinearlyInDecibelsFromTheRightEnd)
{
    struct Case
    {
        float grDb, needle, deg;
    };
    // The needle is 1 - dB / 30, held between 0 and 1, and the angle is (needle - 0.5) * 62. So
    // 7.5 dB gives 0.75 and 15.5 degrees, while 40 and -5 dB stop at the ends.
    const Case cases[] = { { 0.0f, 1.0f, 31.0f }, { 15.0f, 0.5f, 0.0f }, { 40.0f, 0.0f, -31.0f },
        { -5.0f, 1.0f, 31.0f }, { 7.5f, 0.75f, 15.5f } };
    const auto meter = panel.meterArea();
    const auto pivot = limui::meterPivot (meter);
    const auto radius = 1.2f * limui::meterWindow (meter).getHeight();
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (Altec436cPanel::needleFor (c.grDb), c.needle) << c.grDb;
        // The reading must be set before the tick, which brings it to the needle, and the snapshot
        // taken after it.
        readings.grDb = c.grDb;
        kol::test::tick (panel);
        const auto image = kol::test::snapshot (panel);
        EXPECT_TRUE (limtest::dark (image, limtest::polar (pivot, 0.9f * radius, c.deg))) << c.grDb;
        // The second point lies 20 degrees away towards the middle, or to the right from zero, so
        // it stays on the scale; it must be light, or a dark meter face would pass for a needle.
        const auto elsewhere = c.deg > 0.0f ? c.deg - 20.0f : c.deg + 20.0f;
        EXPECT_FALSE (limtest::dark (image, limtest::polar (pivot, 0.9f * radius, elsewhere))) << c.grDb;
    }
}

TEST_F (Altec436cPanelTest, LayoutAtFiveHundredFortyThreeByOneHundred)
{
    panel.setBounds (0, 0, 543, 100);
    // The same spot as in the table of bindings: 0.15 * 543 = 81.45 and 0.56 * 100 = 56.
    auto* volume = dynamic_cast<NevePot*> (limtest::controlAt (panel, { 81.45f, 56.0f }));
    ASSERT_NE (volume, nullptr);
    // The box is three radii wide, so its corner at 64.95, 39.5 becomes 65, 40.
    EXPECT_EQ (volume->getBounds(), juce::Rectangle<int> (65, 40, 33, 33)); // 11 px around (81.45, 56), rounded
    EXPECT_FLOAT_EQ (volume->knobRadius(), 11.0f);
    // Centred on 0.87 * 543 = 472.4 and 0.6 * 100 = 60, to the nearest pixel.
    EXPECT_EQ (power().getBounds(), juce::Rectangle<int> (466, 48, 12, 24));
}

TEST_F (Altec436cPanelTest, FixedTooltipsLastUntilTheParameterMoves)
{
    limtest::expectTooltips (panel,
        { { at (0.15f, 0.56f), "VOLUME (Ausgang)" }, { at (0.405f, 0.82f), "RELEASE TIME .3 - 1.3 s" },
            { at (0.51f, 0.82f), "THRESHOLD 0 - +16" }, { at (0.87f, 0.6f), "POWER / Bypass" } });

    // Moving the parameter replaces the fixed text with the tip made from its current value.
    tree.setPlain ("limiter.altec436c.volume", 7.0f);
    EXPECT_EQ (dynamic_cast<NevePot*> (limtest::controlAt (panel, at (0.15f, 0.56f)))->getTooltip(),
        paramTip (tree.param ("limiter.altec436c.volume")));
}

} // namespace
