// The rack's filter-slot faceplates: the SSL 9000 J filter strip and the step-filter panel on the
// configuration rows, with their bindings, labels, angles, index mapping and layout.

#include "BindingCheck.h"
#include "harness/Harness.h"
#include "panels/console/Ssl9kjDynModulePanel.h"
#include "panels/console/rack/Ssl9kjFilterPanel.h"
#include "panels/console/rack/StepFilterPanel.h"

#include <gtest/gtest.h>

namespace
{

// Builds each faceplate on a small parameter tree and drives it from both ends: the host's side
// through tree.setPlain, the user's side through a simulated mouse. BindingCheck covers the
// bindings, and the other checks read angles, bounds and legends from the controls themselves. The
// sizes assume a height of 220, which gives a unit of 2.2 pixels, while the horizontal centres are
// fractions of the width. Knob angles are in radians and switch angles in degrees, so the two
// can't be compared directly.
constexpr float twoPi = juce::MathConstants<float>::twoPi;

TEST (Ssl9kjFilterPanel, BindsItsKnobsAndKeyAndFollowsTheDynamicsFaceplate)
{
    kol::test::PanelTree tree ({ "eq.ssl9kj.", "comp.ssl9kj." });
    Ssl9kjFilterPanel panel (tree.state());
    panel.setBounds (0, 0, 1202, 220);
    EXPECT_EQ (panel.hpf.getTooltip(), "HPF  -  16..350 Hz, 18 dB/oct");
    EXPECT_EQ (panel.lpf.getTooltip(), "LPF  -  bis 3 kHz, 12 dB/oct");
    EXPECT_EQ (panel.fltrsInKey.getTooltip(), "FLTRS IN");
    {
        kol::test::BindingCheck check (tree, panel);
        check.knob (panel.hpf, "eq.ssl9kj.hpfHz", 16.0f, 350.0f, true, false);
        check.knob (panel.lpf, "eq.ssl9kj.lpfHz", 3000.0f, 22000.0f, true, false);
        check.key (panel.fltrsInKey, "eq.ssl9kj.filtersIn", false);
    }

    // The travel is logarithmic: its middle lies at the geometric mean, √(16 · 350) = 74.83 Hz and
    // √(3000 · 22000) = 8124 Hz, and stands at 2π, twelve o'clock. A linear law would put 183 Hz
    // there for the HPF.
    EXPECT_NEAR (panel.hpf.angleFor (74.83f), twoPi, 1.0e-3f);
    EXPECT_NEAR (panel.lpf.angleFor (8124.0f), twoPi, 1.0e-3f);
    // 495 degrees is 360 + 135, the clockwise end of the travel.
    EXPECT_NEAR (panel.hpf.angleFor (350.0f), juce::degreesToRadians (495.0f), 1.0e-4f);
    EXPECT_NEAR (panel.lpf.angleFor (22000.0f), juce::degreesToRadians (495.0f), 1.0e-4f);

    std::atomic<float> gr { 0.0f };
    // A second panel on the same tree state: what the mouse does to the filter panel has to reach
    // this one through the parameters.
    Ssl9kjDynModulePanel dynamics (tree.state(), gr, true, true);
    kol::test::Mouse mouse (panel);
    mouse.wheelUp (panel.hpf.getBounds().toFloat().getCentre(), 7);
    EXPECT_FLOAT_EQ (dynamics.hpf.getValue(), tree.plain ("eq.ssl9kj.hpfHz"));
    mouse.click (panel.fltrsInKey.getBounds().toFloat().getCentre());
    EXPECT_EQ (dynamics.fltKey.getToggleState(), panel.fltrsInKey.isLit());
    EXPECT_TRUE (panel.fltrsInKey.isLit()) << "lit while the filters are in";
}

TEST (Ssl9kjFilterPanel, KnobsFollowTheHeightAloneAndTheirCentresTheWidth)
{
    kol::test::PanelTree tree ({ "eq.ssl9kj." });
    Ssl9kjFilterPanel panel (tree.state());
    // The radius stays at 21 · 2.2 = 46.2 pixels for all widths, while the HPF centre moves from
    // 162 at width 600 to 540 at 2000. Centres get one pixel of slack because component bounds are
    // whole numbers.
    for (const int width : { 600, 1202, 2000 })
    {
        panel.setBounds (0, 0, width, 220);
        for (const auto& [knob, fx] : { std::pair { &panel.hpf, 0.27f }, { &panel.lpf, 0.73f } })
        {
            EXPECT_FLOAT_EQ (knob->knobRadius(), 21.0f * 2.2f);
            EXPECT_NEAR (float (knob->getBounds().getCentreX()), fx * float (width), 1.0f);
            EXPECT_NEAR (float (knob->getBounds().getCentreY()), 52.0f * 2.2f, 1.0f);
        }
        EXPECT_EQ (panel.fltrsInKey.getBounds().getCentreX(), width / 2);
    }
}

TEST (StepFilterPanel, StepLabelsAndAngles)
{
    // Zero and negative frequencies read OFF. Below 1000 the fraction is cut and not rounded, so
    // 999.9 gives 999. From 1000 on a zero decimal is dropped, so 12005 gives 12k.
    const std::pair<float, const char*> labels[] { { 0.0f, "OFF" }, { -20.0f, "OFF" }, { 27.0f, "27" },
        { 999.0f, "999" }, { 999.9f, "999" }, { 1000.0f, "1k" }, { 1500.0f, "1.5k" }, { 3900.0f, "3.9k" },
        { 10000.0f, "10k" }, { 12005.0f, "12k" } };
    for (const auto& [hz, text] : labels)
        EXPECT_EQ (StepFilterPanel::stepLabel (hz), text) << hz;

    // One step has no spacing to compute, as n − 1 is 0, and stands at the start of the travel.
    // Five steps are 270 / 4 = 67.5 degrees apart, six are 270 / 5 = 54.
    EXPECT_EQ (StepFilterPanel::stepAngles (1), (std::vector<float> { -135.0f }));
    EXPECT_EQ (StepFilterPanel::stepAngles (5), (std::vector<float> { -135.0f, -67.5f, 0.0f, 67.5f, 135.0f }));
    EXPECT_EQ (StepFilterPanel::stepAngles (6), (std::vector<float> { -135.0f, -81.0f, -27.0f, 27.0f, 81.0f, 135.0f }));
}

// What one switch row must look like. The order of the labels matters: a label's place in the list
// is the index its parameter must take.
struct StepRow
{
    // Picks the entry of stepFilterConfigs() for the tree's prefix and is handed to the panel as
    // well, so both must mean the same row.
    int index;
    const char* prefix; // of the tree
    const char* hpfId;
    juce::StringArray hpfLabels;
    // A null id demands that the panel builds no low-pass switch at all.
    const char* lpfId; // none for the 1073
    juce::StringArray lpfLabels;
    const char* bypassId;
};

class StepFilterRows : public ::testing::TestWithParam<StepRow>
{
};

TEST_P (StepFilterRows, BuildsItsSwitchesAndKeyOnTheRowsParameters)
{
    const auto& row = GetParam();
    // Two prefixes are needed, since the cut-off choices sit under the equaliser's and the bypass
    // under the filter's own.
    kol::test::PanelTree tree (
        { row.prefix, juce::String ("filter.") + kol::stepFilterConfigs()[size_t (row.index)].id });
    StepFilterPanel panel (tree.state(), row.index);
    panel.setBounds (0, 0, 1202, 220);
    panel.setVisible (true);

    // Fatal on failure, because the switch is dereferenced from here on.
    ASSERT_NE (panel.hpfSwitch, nullptr);
    EXPECT_EQ (panel.lpfSwitch != nullptr, row.lpfId != nullptr);
    EXPECT_EQ (panel.hpfKnob, nullptr);
    EXPECT_EQ (panel.hpfKey, nullptr);
    {
        kol::test::BindingCheck check (tree, panel);
        check.choice (*panel.hpfSwitch, row.hpfId, row.hpfLabels);
        if (row.lpfId != nullptr)
            check.choice (*panel.lpfSwitch, row.lpfId, row.lpfLabels);
        // The key is bound the other way round: lit stands for bypass 0, as the click further down
        // confirms.
        check.key (*panel.inKey, row.bypassId, true);
    }

    // Index i stands at −135 + 270·i/(n − 1) degrees, its legend 1.75 radii out, on (0.27 W, 54 p).
    const auto p = 2.2f;
    auto& hpf = *panel.hpfSwitch;
    const auto n = row.hpfLabels.size();
    EXPECT_FLOAT_EQ (hpf.knobRadius(), 18.0f * p);
    // centre() is in the switch's own coordinates, so its position is added to reach the panel
    // point (324.54, 118.8).
    EXPECT_NEAR (
        (hpf.getPosition().toFloat() + hpf.centre()).getDistanceFrom ({ 0.27f * 1202.0f, 54.0f * p }), 0.0f, 1.0e-3f);
    kol::test::Mouse mouse (panel);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_FLOAT_EQ (hpf.angleDegFor (i), -135.0f + 270.0f * float (i) / float (n - 1));
        EXPECT_NEAR (hpf.legendCentre (i).getDistanceFrom (hpf.centre()), 1.75f * 18.0f * p, 1.0e-3f);
        mouse.click (hpf.getPosition().toFloat() + hpf.legendCentre (i));
        EXPECT_FLOAT_EQ (tree.plain (row.hpfId), float (i)) << "legend " << row.hpfLabels[i];
        // The click has already left the parameter at i. Going through 0 first makes the next line
        // a real change for the switch to follow, except at index 0 itself.
        tree.setPlain (row.hpfId, 0.0f);
        tree.setPlain (row.hpfId, float (i));
        EXPECT_EQ (hpf.getIndex(), i) << "the host sets index " << i;
    }
    // Every legend lies inside the switch, so none is cut off.
    for (auto* control : { panel.hpfSwitch.get(), panel.lpfSwitch.get() })
    {
        if (control == nullptr)
            continue;
        // Legend centres must keep 0.6 · 39.6 = 23.8 pixels from the left and right edges, which
        // leaves room for the text around them.
        const auto room = control->getLocalBounds().toFloat().reduced (0.6f * 18.0f * p, 0.0f);
        for (int i = 0; i < control->getLabels().size(); ++i)
            EXPECT_TRUE (room.contains (control->legendCentre (i))) << control->getLabels()[i];
    }

    EXPECT_TRUE (panel.inKey->isLit()) << "lit while the filter is in";
    mouse.click (panel.inKey->getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain (row.bypassId), 1.0f);
    EXPECT_FALSE (panel.inKey->isLit());
    EXPECT_EQ (panel.inKey->getBounds(), juce::Rectangle<int> (559, 88, 84, 35));
}

INSTANTIATE_TEST_SUITE_P (RackRows, StepFilterRows,
    ::testing::Values (StepRow { 0, "eq.neve1073.", "eq.neve1073.hpfHz", { "OFF", "50", "80", "160", "300" }, nullptr,
                           {}, "filter.neve1073.bypass" },
        StepRow { 1, "eq.neve1081.", "eq.neve1081.hpfHz", { "OFF", "27", "47", "82", "150", "270" },
            "eq.neve1081.lpfKhz", { "OFF", "3.9k", "4.7k", "5.6k", "6.8k", "8.2k", "10k" },
            "filter.neve1081.bypass" }));

TEST (StepFilterPanel, ContinuousRowBuildsKnobsAndOnKeys)
{
    // Entry 3 takes the other form: continuous knobs with an on key each, in place of the
    // switches.
    kol::test::PanelTree tree ({ "filter.urei565." });
    StepFilterPanel panel (tree.state(), 3);
    panel.setBounds (0, 0, 1202, 220);
    EXPECT_EQ (panel.hpfSwitch, nullptr);
    EXPECT_EQ (panel.lpfSwitch, nullptr);
    ASSERT_NE (panel.hpfKnob, nullptr);
    ASSERT_NE (panel.lpfKnob, nullptr);
    kol::test::BindingCheck check (tree, panel);
    // The knobs travel over the row's ranges, whatever the parameters' ranges.
    check.knob (*panel.hpfKnob, "filter.urei565.hpfHz", 20.0f, 200.0f, true, false);
    check.knob (*panel.lpfKnob, "filter.urei565.lpfHz", 2000.0f, 20000.0f, true, false);
    check.key (*panel.hpfKey, "filter.urei565.hpfOn", false);
    check.key (*panel.lpfKey, "filter.urei565.lpfOn", false);
    check.key (*panel.inKey, "filter.urei565.bypass", true);
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (panel), kol::test::snapshot (panel)));
}

TEST (StepFilterPanel, NoHeightCollapsesEveryControlAndStillPaints)
{
    kol::test::PanelTree tree ({ "eq.neve1081.", "filter.neve1081." });
    StepFilterPanel panel (tree.state(), 1);
    // Control sizes derive from the height, so at 0 each child must end up with empty bounds.
    panel.setBounds (0, 0, 1202, 0);
    for (auto* child : panel.getChildren())
        EXPECT_TRUE (child->getBounds().isEmpty());
    // The image is one pixel high because a height of 0 would leave nothing to paint on; the paint
    // code is therefore called directly.
    const auto image
        = kol::test::paintToImage (1202, 1, [&panel] (juce::Graphics& g) { panel.paintEntireComponent (g, false); });
    EXPECT_TRUE (image.isValid());
}

} // namespace
