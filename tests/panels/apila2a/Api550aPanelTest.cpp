// The API 550A faceplate: bindings against the registry tree, the IN key bound by hand to the
// inverse of the bypass parameter with its lamp, the layout of the band switches and a plate that
// looks the same on every paint.

#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/classic/Api550aModulePanel.h"

#include <gtest/gtest.h>

#include <limits>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Runs an Api550aModulePanel on a parameter tree without a host and checks that controls and
// parameters follow each other in both directions. Clicks go in through a simulated mouse, outside
// changes through the tree, and gesture counts tell the two apart. The IN key gets most of the
// attention because it shows the inverse of its parameter and also drives a lamp, which is checked
// by state and by pixel colour. The remaining tests cover the layout at several sizes and
// repeatable painting.
constexpr auto bypassId = "eq.api550a.bypass";

// The panel is declared last and so destroyed first, while the tree it is bound to still exists.
// SetUp clears the gesture counts after building it, so each test counts from zero.
class Api550aPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.api550a." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::unique_ptr<Api550aModulePanel> panel;

    void SetUp() override
    {
        panel = std::make_unique<Api550aModulePanel> (tree.state());
        panel->setBounds (0, 0, Api550aModulePanel::openingWidth, Api550aModulePanel::openingHeight);
        gestures.reset();
    }

    float u() const { return float (panel->getHeight()) / 100.0f; }

    // The horizontal position scales with the width and the vertical one with the height, so the
    // point stays on the lamp if the panel is resized.
    juce::Point<float> lampCentre() const { return { 0.77f * float (panel->getWidth()), 80.5f * u() }; }

    static juce::Point<float> centreOf (const juce::Component& c) { return c.getBounds().getCentre().toFloat(); }
};

TEST_F (Api550aPanelTest, EveryControlFollowsItsParameter)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    // Choice parameters are compared by index, not by the frequency or gain they stand for. Bypass
    // appears twice to prove the inversion both ways: 1 must release the IN key, 0 must press it.
    kol::test::expectBindings (tree,
        {
            { "eq.api550a.highFrequencyHz", Kind::choice, 6.0f, [&] { return float (p.highBand.getFreqIndex()); },
                6.0f },
            { "eq.api550a.highGainDb", Kind::choice, 2.0f, [&] { return float (p.highBand.getGainIndex()); }, 2.0f },
            { "eq.api550a.midFrequencyHz", Kind::choice, 0.0f, [&] { return float (p.midBand.getFreqIndex()); }, 0.0f },
            { "eq.api550a.midGainDb", Kind::choice, 10.0f, [&] { return float (p.midBand.getGainIndex()); }, 10.0f },
            { "eq.api550a.lowFrequencyHz", Kind::choice, 1.0f, [&] { return float (p.lowBand.getFreqIndex()); }, 1.0f },
            { "eq.api550a.lowGainDb", Kind::choice, 8.0f, [&] { return float (p.lowBand.getGainIndex()); }, 8.0f },
            { "eq.api550a.lowShelf", Kind::toggle, 1.0f, [&] { return float (p.lfKey.getToggleState()); }, 1.0f },
            { "eq.api550a.highShelf", Kind::toggle, 1.0f, [&] { return float (p.hfKey.getToggleState()); }, 1.0f },
            { "eq.api550a.bandpass", Kind::toggle, 1.0f, [&] { return float (p.filterToggle.getToggleState()); },
                1.0f },
            { "eq.api550a.bypass", Kind::toggle, 1.0f, [&] { return float (p.inKey.getToggleState()); }, 0.0f },
            { "eq.api550a.bypass", Kind::toggle, 0.0f, [&] { return float (p.inKey.getToggleState()); }, 1.0f },
        });

    // These texts depend on the positions the table above has just set: frequency index 6 with
    // gain index 2 reads "20 / -6", and gain index 10 in the middle band reads +12.
    EXPECT_EQ (p.highBand.getTooltip(), "HF: 20 / -6");
    EXPECT_EQ (p.midBand.getTooltip(), "MF: .2 / +12");
    EXPECT_EQ (p.lowBand.getTooltip(), "LF: 40 / +6");
}

TEST_F (Api550aPanelTest, KeysAndTheFilterToggleLatchTheirParameters)
{
    struct Row
    {
        juce::Button* button;
        const char* id;
        const char* tooltip;
    };
    const Row rows[] = {
        { &panel->lfKey, "eq.api550a.lowShelf", "LF Shelf (gedrueckt) / Glocke" },
        { &panel->hfKey, "eq.api550a.highShelf", "HF Shelf (gedrueckt) / Glocke" },
        { &panel->filterToggle, "eq.api550a.bandpass", "FLTR  -  Bandpass-Filter" },
    };
    Mouse mouse (*panel);
    for (const auto& row : rows)
    {
        EXPECT_EQ (row.button->getTooltip(), row.tooltip);
        mouse.click (centreOf (*row.button));
        EXPECT_FLOAT_EQ (tree.plain (row.id), 1.0f) << row.id << ": on is shelf or filters in";
        // Counted before the second click, which would add to the numbers.
        EXPECT_EQ (gestures.of (row.id), (GestureCounts { 1, 1, 1 })) << row.id;
        // The second click proves that the button toggles, rather than only ever setting its
        // parameter to 1.
        mouse.click (centreOf (*row.button));
        EXPECT_FLOAT_EQ (tree.plain (row.id), 0.0f) << row.id;
    }
}

TEST_F (Api550aPanelTest, InKeyIsTheEqualiserInTheSignalPathAndLightsTheLamp)
{
    EXPECT_EQ (panel->inKey.getTooltip(), "IN  -  EQ im Signalweg");
    EXPECT_TRUE (panel->inKey.getToggleState()) << "bypass 0 at the start: the key is in";
    kol::test::renderPng (*panel, "apila2a-api550a-in-lit");
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (*panel), lampCentre()), juce::Colour (0xffec2820u), 2));
    // The same point at twice the resolution. The factor goes to both calls, so that the panel
    // position is mapped to the matching pixel of the larger image.
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (*panel, 2.0f), lampCentre(), 2.0f), juce::Colour (0xffec2820u), 2));

    Mouse mouse (*panel);
    mouse.click (centreOf (panel->inKey));
    // The key was in with bypass at 0, so one click releases it and writes 1.
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f) << "releasing IN bypasses the equaliser";
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
    EXPECT_FALSE (panel->inKey.getToggleState());
    EXPECT_FALSE (panel->isInLampLit());
    kol::test::renderPng (*panel, "apila2a-api550a-in-dark");
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (*panel), lampCentre()), juce::Colour (0xff5a1210u), 2));

    // A second click must bring back both the parameter and the lamp, so neither is stuck after
    // the first change.
    mouse.click (centreOf (panel->inKey));
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 0.0f);
    EXPECT_TRUE (panel->isInLampLit());
}

TEST_F (Api550aPanelTest, AHostBypassTurnsTheInKeyOffWithoutAnEchoAndRepaintsTheLamp)
{
    // An invisible JUCE component issues no repaints, so the probe needs the panel visible to
    // record the lamp's.
    panel->setVisible (true);
    kol::test::RepaintProbe probe (*panel);
    tree.hostSet (bypassId, 1.0f);
    EXPECT_FALSE (panel->inKey.getToggleState());
    // The key is bound by hand, so its update could write the value back to the parameter. That
    // would show as a second change or as a gesture; the zeros rule out both.
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 0, 0, 1 })) << "only the host's own change";
    EXPECT_TRUE (probe.unionArea().contains (lampCentre().toInt()));
    // Released before the snapshot below paints the panel, so the probe takes no part in that
    // drawing.
    probe.release();
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (*panel), lampCentre()), juce::Colour (0xff5a1210u), 2));

    // Bypass was 1 and the key is out. The NaN must leave it out, instead of being taken for a
    // value that is not bypassed.
    tree.hostSet (bypassId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE (panel->inKey.getToggleState()) << "a value that is not a number is ignored";
}

TEST_F (Api550aPanelTest, BandKnobsSitOnTheirDesignPointsAtEverySize)
{
    // The third size gives a unit of 5.51 pixels, so design points fall between pixels: the middle
    // band's knob belongs at 41.6 · 5.51 = 229.216.
    for (const auto size : { juce::Point<int> (300, 1050), juce::Point<int> (600, 2100), juce::Point<int> (157, 551) })
    {
        panel->setSize (size.x, size.y);
        const auto W = float (size.x), uu = float (size.y) / 100.0f;
        struct Row
        {
            ApiDualSwitch* band;
            float y;
        };
        for (const auto& row :
            { Row { &panel->highBand, 18.9f }, Row { &panel->midBand, 41.6f }, Row { &panel->lowBand, 64.6f } })
        {
            // knobCentre is relative to the band, so the band's position is added to get panel
            // coordinates. That position is in whole pixels; to meet the tight tolerance, the knob
            // centre has to make up for the rounded part.
            const auto c = row.band->getPosition().toFloat() + row.band->knobCentre();
            EXPECT_NEAR (c.x, 0.5f * W, 1e-3f);
            EXPECT_NEAR (c.y, row.y * uu, 1e-3f);
            EXPECT_FLOAT_EQ (row.band->knobRadius(), 5.2f * uu) << "the switches' unit is the card's";
        }
        // Key widths are whole pixels: at the smallest size 5.6 · 5.51 = 30.856 becomes 31, and
        // 9.0 · 5.51 = 49.59 becomes 50.
        EXPECT_EQ (panel->inKey.getWidth(), juce::roundToInt (5.6f * uu));
        EXPECT_EQ (panel->filterToggle.getWidth(), juce::roundToInt (9.0f * uu));
    }
}

TEST_F (Api550aPanelTest, ThePlateLooksTheSameOnEveryPaintAndInEveryInstance)
{
    // Bound to the same state and given the same bounds, so a difference in the pictures could
    // only come from the painting itself.
    Api550aModulePanel other (tree.state());
    other.setBounds (panel->getBounds());
    const auto first = kol::test::snapshot (*panel);
    // Texture drawn from a random source that runs on between paints would fail here; one seeded
    // differently for each panel would fail in the next comparison.
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (*panel)));
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (other)));
}

} // namespace
