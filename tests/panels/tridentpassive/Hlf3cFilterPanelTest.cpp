// The Pultec HLF-3C faceplate: its bindings against the registry, the computed switch angles
// (the high cut-off's OFF at the clockwise end), legend click boxes on the legends as drawn, the
// layout from the height alone, and a zero height.

#include "panels/console/Hlf3cFilterPanel.h"
#include "BindingTable.h"
#include "harness/Harness.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

using kol::test::BindingRow;

namespace
{

using Kind = BindingRow::Kind;

// The tree is declared before the panel because the panel is built from its state; members are
// destroyed in reverse order, so the panel also goes first.
class Hlf3cFilterPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "filter.hlf3c." } };
    Hlf3cFilterPanel panel { tree.state() };

    void SetUp() override { panel.setBounds (0, 0, Hlf3cFilterPanel::openingWidth, Hlf3cFilterPanel::openingHeight); }
};

TEST_F (Hlf3cFilterPanelTest, BindsItsTwoSwitchesAndTheInToggleToTheRegistry)
{
    // Position 7 of 0 to 10 leaves the wheel step room to move up. The switch is captured by
    // reference, so a row is valid only as long as the panel.
    const auto choice = [] (const char* id, NeveBlueSwitch& s)
    {
        return BindingRow { id, Kind::choice, &s, [&s] { return float (s.getIndex()); }, 7.0f, 7.0f,
            kol::test::wheelUpOnce, { 1, 1, 1 } };
    };
    kol::test::expectBindings (tree, panel,
        {
            choice ("filter.hlf3c.hpf", *panel.hpfSwitch),
            choice ("filter.hlf3c.lpf", *panel.lpfSwitch),
            { "filter.hlf3c.bypass", Kind::toggle, &panel.inToggle,
                [this] { return panel.inToggle.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 1.0f, kol::test::clickOnce,
                { 1, 1, 1 } },
        });
    EXPECT_EQ (panel.hpfSwitch->getLabels(),
        (juce::StringArray { "OFF", "50", "80", "100", "150", "250", "500", "750", "1000", "1500", "2000" }));
    EXPECT_EQ (panel.lpfSwitch->getLabels(),
        (juce::StringArray { "OFF", "1.5", "2", "3", "4", "5", "6", "8", "10", "12", "15" }));
    EXPECT_EQ (tree.choice ("filter.hlf3c.hpf").choices.size(), 11);
    EXPECT_EQ (tree.choice ("filter.hlf3c.lpf").choices.size(), 11);
    // The toggle's state is the bypass itself, as its row expects 1 for 1; the inversion affects
    // only which way the lever leans.
    EXPECT_TRUE (panel.inToggle.inverted);
    EXPECT_EQ (panel.inToggle.getTooltip(), "IN - Filter ein / aus (Bypass)");
}

TEST_F (Hlf3cFilterPanelTest, SwitchAnglesAreComputedWithTheHighCutOffsOffAtTheClockwiseEnd)
{
    const auto low = Hlf3cFilterPanel::lowCutAngles(), high = Hlf3cFilterPanel::highCutAngles();
    ASSERT_EQ (low.size(), 11u);
    ASSERT_EQ (high.size(), 11u);
    // Eleven positions spread evenly from −148.5° to 151.2°, which is 299.7 / 10 = 29.97° apart:
    // position 1 stands at −148.5 + 29.97 = −118.53°.
    const float lowTable[] { -148.5f, -118.53f, -88.56f, -58.59f, -28.62f, 1.35f, 31.32f, 61.29f, 91.26f, 121.23f,
        151.2f };
    // OFF takes 151° and the other ten follow the low cut-off's angles one place later, so entry j
    // equals entry j − 1 of the table above; entry 10 is 121.23°.
    const float highTable[] { 151.0f, -148.5f, -118.53f, -88.56f, -58.59f, -28.62f, 1.35f, 31.32f, 61.29f, 91.26f,
        121.23f };
    for (size_t j = 0; j < 11; ++j)
    {
        EXPECT_NEAR (low[j], lowTable[j], 1.0e-3f) << j;
        EXPECT_NEAR (high[j], highTable[j], 1.0e-3f) << j;
        // The switches on the panel must use these angles too, not just the static functions
        // return them.
        EXPECT_NEAR (panel.hpfSwitch->angleDegFor (int (j)), lowTable[j], 1.0e-3f);
        EXPECT_NEAR (panel.lpfSwitch->angleDegFor (int (j)), highTable[j], 1.0e-3f);
    }

    // The default: both on OFF, the low cut-off about 7 o'clock, the high cut-off about 5, filter in.
    EXPECT_EQ (panel.hpfSwitch->getIndex(), 0);
    EXPECT_EQ (panel.lpfSwitch->getIndex(), 0);
    EXPECT_TRUE (panel.inToggle.leansRight()) << "the lever shows the filter in";
    tree.setPlain ("filter.hlf3c.bypass", 1.0f);
    EXPECT_FALSE (panel.inToggle.leansRight());

    // Stepping the high cut-off from OFF to "1.5" swings the pointer from 151° to −148.5°: the
    // pointer (the white cap's ring) is drawn where the angle says.
    const auto pointerAt = [&] (float deg)
    {
        // The switch's centre is in its own coordinates, so its position is added to reach the
        // panel's. Each call takes a new snapshot and thus sees the current setting; a brightness
        // below 0.2 at three quarters of the knob radius counts as the dark pointer.
        auto& s = *panel.lpfSwitch;
        const auto tip = apiPointOnCircle (
            s.getPosition().toFloat() + s.centre(), juce::degreesToRadians (deg), 0.75f * s.knobRadius());
        return kol::test::pixelAt (kol::test::snapshot (panel), tip).getBrightness() < 0.2f;
    };
    EXPECT_TRUE (pointerAt (151.0f));
    EXPECT_FALSE (pointerAt (-148.5f));
    tree.setPlain ("filter.hlf3c.lpf", 1.0f);
    EXPECT_TRUE (pointerAt (-148.5f));
    EXPECT_FALSE (pointerAt (151.0f));
}

TEST_F (Hlf3cFilterPanelTest, LegendClickBoxesSitOnTheLegendsAsDrawn)
{
    kol::test::Mouse mouse (panel);
    // The positions run from 10 down to 0 because both switches start on 0: this way each click
    // has to change the index, while an upward run would begin with a click on the position
    // already shown.
    for (auto* s : { panel.hpfSwitch.get(), panel.lpfSwitch.get() })
        for (int i = 10; i >= 0; --i)
        {
            const auto c = s->centre();
            const auto drawn
                = apiPointOnCircle (c, juce::degreesToRadians (s->angleDegFor (i)), 1.85f * s->knobRadius());
            EXPECT_NEAR (s->legendCentre (i).getDistanceFrom (drawn), 0.0f, 1.0e-3f) << s->getLabels()[i];
            // The drawn point is relative to the switch, while the mouse works in panel
            // coordinates.
            mouse.click (s->getPosition().toFloat() + drawn);
            EXPECT_EQ (s->getIndex(), i) << "a click on the drawn legend " << s->getLabels()[i];
        }
}

TEST_F (Hlf3cFilterPanelTest, EverythingFollowsTheHeightAloneAndAZeroHeightPaints)
{
    // The last size is the unit case, with a height of 166 giving u = 1; the first gives u = 256 /
    // 166 = 1.542.
    for (const auto& [w, h] : { std::pair { 1400, 256 }, { 2800, 512 }, { 906, 166 } })
    {
        panel.setBounds (0, 0, w, h);
        const auto u = float (h) / 166.0f;
        for (const auto& [s, x] : { std::pair { panel.hpfSwitch.get(), 318.0f }, { panel.lpfSwitch.get(), 586.0f } })
        {
            EXPECT_FLOAT_EQ (s->knobRadius(), 27.0f * u);
            // The bounds are whole pixels, yet the centre must match to a thousandth, so the
            // switch's own centre has to carry the fraction lost in rounding. At 256 px high the
            // low cut-off's centre lies at x = 318 × 1.542 = 490.4.
            EXPECT_NEAR (
                (s->getPosition().toFloat() + s->centre()).getDistanceFrom ({ x * u, 80.0f * u }), 0.0f, 1.0e-3f);
            // A switch is five knob radii wide, which leaves room for the legends at 1.85 radii
            // from the centre.
            EXPECT_EQ (s->getWidth(), juce::roundToInt (5.0f * 27.0f * u));
        }
        // The toggle is rounded edge by edge: at 256 px high 134u = 206.7 becomes 207 and 44u =
        // 67.9 becomes 68.
        EXPECT_EQ (panel.inToggle.getBounds(),
            juce::Rectangle<int> (juce::roundToInt (134.0f * u), juce::roundToInt (55.0f * u),
                juce::roundToInt (44.0f * u), juce::roundToInt (56.0f * u)));
    }

    // A height of zero makes the unit zero, so every control collapses to an empty rectangle even
    // though the panel is still 300 px wide.
    panel.setBounds (0, 0, 300, 0);
    EXPECT_TRUE (panel.hpfSwitch->getBounds().isEmpty());
    EXPECT_TRUE (panel.lpfSwitch->getBounds().isEmpty());
    EXPECT_TRUE (panel.inToggle.getBounds().isEmpty());
    // The image is 10 px high while the panel has no height, so anything painted below the panel's
    // edge would show up as well.
    const auto image
        = kol::test::paintToImage (300, 10, [&] (juce::Graphics& g) { panel.paintEntireComponent (g, false); });
    EXPECT_EQ (kol::test::paintedArea (image), juce::Rectangle<int>()) << "nothing to paint, no failure";
}

} // namespace
