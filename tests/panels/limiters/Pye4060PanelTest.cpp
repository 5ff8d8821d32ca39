// The Pye 4060 faceplate: its bindings (the GATE toggle inverted on the gate parameter), the
// meter law (GR / 24), the switches' central box, and the threshold at its default.

#include "panels/console/Pye4060Panel.h"
#include "LimiterTestSupport.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/La2aToggle.h"

#include <gtest/gtest.h>

using limtest::Kind;

namespace
{

constexpr int W = 380, H = 760; // the solo window's opening size

class Pye4060PanelTest : public limtest::FaceplateTest<Pye4060Panel>
{
protected:
    Pye4060PanelTest()
        : FaceplateTest ("limiter.pye4060.", W, H)
    {
    }

    juce::Point<float> gateToggleAt() const
    {
        // The lever sits 3 hundredths of the height above its anchor: at the opening size (197.6,
        // 722) less 22.8 px gives (197.6, 699.2). It follows the panel's current size.
        return at (0.52f, 0.95f) - juce::Point<float> (0.0f, 3.0f * float (panel.getHeight()) / 100.0f);
    }
};

TEST_F (Pye4060PanelTest, BindingsTable)
{
    limtest::checkBindings (tree, panel,
        {
            { at (0.3f, 0.5f), "limiter.pye4060.gateThreshold", Kind::continuous },
            { at (0.74f, 0.5f), "limiter.pye4060.threshold", Kind::continuous },
            { at (0.3f, 0.77f), "limiter.pye4060.decay", Kind::choice },
            { at (0.74f, 0.77f), "limiter.pye4060.ratio", Kind::choice },
            { gateToggleAt(), "limiter.pye4060.gateOn", Kind::toggle },
        });
}

TEST_F (Pye4060PanelTest, GateLeverGoesDownWhenTheGateIsOn)
{
    auto* gate = dynamic_cast<La2aToggle*> (limtest::controlAt (panel, gateToggleAt()));
    ASSERT_NE (gate, nullptr);
    EXPECT_EQ (gate->getBounds(), juce::Rectangle<int> (167, 654, 61, 91));
    // Relies on the fixture's fresh tree having the gate off; the click below then turns it on.
    EXPECT_TRUE (gate->leansRight()) << "up while off";
    kol::test::Mouse mouse (panel);
    mouse.click (gateToggleAt());
    EXPECT_FLOAT_EQ (tree.plain ("limiter.pye4060.gateOn"), 1.0f);
    EXPECT_FALSE (gate->leansRight());
    EXPECT_EQ (gate->getTooltip(), "Noisegate ein / aus");
}

TEST_F (Pye4060PanelTest, NeedleShowsGainReductionOverTwentyFourDecibels)
{
    const auto meter = panel.meterArea();
    const auto pivot = limui::meterPivot (meter);
    // The needle's length follows from the window's height. Sampling at 0.9 of it keeps the probe
    // just short of the tip.
    const auto radius = 1.2f * limui::meterWindow (meter).getHeight();
    const auto needle = juce::Colour (0xffecece6u); // the scale's ink on the dark face
    // The 62 degrees from -31 to +31 cover 24 dB, so 6 dB stands at 6 / 24 * 62 - 31 = -15.5 and
    // 12 dB upright. 30 and -4 dB lie off the scale and must stop at its ends.
    for (const auto& [gr, deg] : { std::pair { 12.0f, 0.0f }, std::pair { 30.0f, 31.0f }, std::pair { 6.0f, -15.5f },
             std::pair { -4.0f, -31.0f } })
    {
        readings.grDb = gr;
        kol::test::tick (panel);
        const auto image = kol::test::snapshot (panel);
        EXPECT_TRUE (
            kol::test::colourNear (kol::test::pixelAt (image, limtest::polar (pivot, 0.9f * radius, deg)), needle, 45))
            << gr;
        // A second probe 15 degrees away must not show the needle's colour, or a face painted in
        // that colour would pass. It moves left from positive angles and right from the others,
        // which keeps it within the scale.
        EXPECT_FALSE (kol::test::colourNear (
            kol::test::pixelAt (image, limtest::polar (pivot, 0.9f * radius, deg > 0.0f ? deg - 15.0f : deg + 15.0f)),
            needle, 45))
            << gr;
    }
}

TEST_F (Pye4060PanelTest, CentralBoxesSelectTheFirstPositionAndTheThresholdStartsAtItsSecondEight)
{
    kol::test::Mouse mouse (panel);
    // Both switches leave position 0 first, otherwise a click without effect would also pass.
    tree.setPlain ("limiter.pye4060.decay", 4.0f);
    tree.setPlain ("limiter.pye4060.ratio", 3.0f);
    mouse.click (at (0.3f, 0.77f));
    mouse.click (at (0.74f, 0.77f));
    EXPECT_FLOAT_EQ (tree.plain ("limiter.pye4060.decay"), 0.0f);
    EXPECT_FLOAT_EQ (tree.plain ("limiter.pye4060.ratio"), 0.0f);

    auto* threshold = dynamic_cast<NevePot*> (limtest::controlAt (panel, at (0.74f, 0.5f)));
    ASSERT_NE (threshold, nullptr);
    // Nothing has written to the threshold yet, so this is its default. On the -24 to +16 scale, 8
    // lies (8 + 24) / 40 = 0.8 of the way along, the proportion used for the pointer's angle
    // below.
    EXPECT_FLOAT_EQ (threshold->getValue(), 8.0f);
    EXPECT_NEAR (threshold->pointerAngle(), n73::potAngle (0.8f), 1.0e-5f);
}

TEST_F (Pye4060PanelTest, FixedTooltips)
{
    // The gate toggle is absent here because the lever test already checks its tooltip.
    limtest::expectTooltips (panel,
        { { at (0.3f, 0.5f), "NOISEGATE THRESHOLD -50..-20 dB" }, { at (0.74f, 0.5f), "THRESHOLD -24..+16 dBm" },
            { at (0.3f, 0.77f), "DECAY TIME x 100 ms" }, { at (0.74f, 0.77f), "COMPRESSION RATIO 1:1 - LIM" } });
}

} // namespace
