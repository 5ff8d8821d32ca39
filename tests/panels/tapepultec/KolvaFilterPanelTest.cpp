// The KF-1 clean filter (rack only): bindings against the registry tree and the default state,
// the IN key on the bypass (clicked and automated), typing into a knob's text box, the fixed text
// boxes, the layout on the width and the height, a missing parameter, and the knobs drawn by the
// rack's look-and-feel when the panel sits in the rack window.

#include "panels/console/rack/KolvaFilterPanel.h"
#include "core/ParamIds.h"
#include "editor/RackLookAndFeel.h"
#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Checks the filter panel's bindings in both directions: a write to the parameter tree must move
// the keys, knobs and slope switches, and a click or typed text must arrive in the tree. Each test
// starts with a new panel at 1210 × 150, and the gesture counter on the tree's processor is
// cleared after each build, so it holds only what the test does. The panel is declared last and is
// therefore destroyed before the counter and the tree it is bound to. The remaining tests rebuild
// the panel at other sizes, make a knob on an unknown id, or lend the panel another look-and-feel.
class KolvaFilterPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "filter.clean." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::unique_ptr<KolvaFilterPanel> panel;

    void SetUp() override { build (1210, 150); }

    void build (int width, int height)
    {
        panel = std::make_unique<KolvaFilterPanel> (tree.state());
        panel->setBounds (0, 0, width, height);
        panel->setVisible (true);
        gestures.reset();
    }

    // The slider keeps its text box as a child label, which has to be searched for. The result is
    // null when there is no label, so a caller must check it before use.
    static juce::Label* textBoxOf (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }
};

TEST_F (KolvaFilterPanelTest, DefaultsAndBindings)
{
    auto& p = *panel;
    // The default state has to be read first, because the binding table below changes these same
    // parameters.
    EXPECT_FALSE (p.hpfKey.isLit());
    EXPECT_FALSE (p.lpfKey.isLit());
    EXPECT_TRUE (p.inKey.isLit()) << "the filter is in";
    EXPECT_EQ (p.hpfSlopeSwitch.getLabels()[p.hpfSlopeSwitch.getIndex()], "12");
    EXPECT_EQ (p.lpfSlopeSwitch.getLabels()[p.lpfSlopeSwitch.getIndex()], "12");
    EXPECT_DOUBLE_EQ (p.hpfKnob.slider.getValue(), 20.0);
    EXPECT_DOUBLE_EQ (p.lpfKnob.slider.getValue(), 20000.0);

    using Kind = kol::test::Binding::Kind;
    // For the slopes the plain value is the index of the choice: 5 stands for "48" and 0 for "6"
    // in the label list checked below. The bypass rows expect the inverse, since IN is lit while
    // the bypass is 0.
    kol::test::expectBindings (tree,
        {
            { "filter.clean.hpfHz", Kind::continuous, 150.0f, [&] { return float (p.hpfKnob.slider.getValue()); },
                150.0f },
            { "filter.clean.lpfHz", Kind::continuous, 12000.0f, [&] { return float (p.lpfKnob.slider.getValue()); },
                12000.0f },
            { "filter.clean.hpfSlope", Kind::choice, 5.0f, [&] { return float (p.hpfSlopeSwitch.getIndex()); }, 5.0f },
            { "filter.clean.lpfSlope", Kind::choice, 0.0f, [&] { return float (p.lpfSlopeSwitch.getIndex()); }, 0.0f },
            { "filter.clean.hpfOn", Kind::toggle, 1.0f, [&] { return float (p.hpfKey.isLit()); }, 1.0f },
            { "filter.clean.lpfOn", Kind::toggle, 1.0f, [&] { return float (p.lpfKey.isLit()); }, 1.0f },
            { "filter.clean.bypass", Kind::toggle, 1.0f, [&] { return float (p.inKey.isLit()); }, 0.0f },
            { "filter.clean.bypass", Kind::toggle, 0.0f, [&] { return float (p.inKey.isLit()); }, 1.0f },
        });
    EXPECT_EQ (p.hpfSlopeSwitch.getLabels(), juce::StringArray ({ "6", "12", "18", "24", "36", "48" }));
    EXPECT_EQ (p.hpfKey.getTooltip(), "HPF");
    EXPECT_EQ (p.inKey.getTooltip(), "IN");
}

TEST_F (KolvaFilterPanelTest, TheInKeySwitchesTheBypassAndFollowsAutomation)
{
    Mouse mouse (*panel);
    mouse.click (panel->inKey.getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain (kol::id::filterBypass), 1.0f);
    EXPECT_FALSE (panel->inKey.isLit());
    EXPECT_EQ (gestures.of (kol::id::filterBypass), (GestureCounts { 1, 1, 1 }));
    // Sets the parameter from outside, without a click, and the key must light again by itself.
    tree.setPlain (kol::id::filterBypass, 0.0f);
    EXPECT_TRUE (panel->inKey.isLit());
    // The HPF key is not inverted: it starts unlit at 0, and the click brings the parameter to 1.
    mouse.click (panel->hpfKey.getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain (kol::id::filterHpfOn), 1.0f);
}

TEST_F (KolvaFilterPanelTest, TypingIntoATextBoxSetsTheParameterAndTheTooltipFollows)
{
    auto& slider = panel->hpfKnob.slider;
    EXPECT_EQ (slider.getTooltip(), paramTip (tree.param (kol::id::filterHpfHz)));
    auto* box = textBoxOf (slider);
    // Stops the test here when there is no text box, because the lines below dereference the
    // pointer.
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isEditable() || box->isEditableOnSingleClick() || box->isEditableOnDoubleClick());
    // The synchronous notification makes the slider and its binding react before setText returns,
    // so the parameter can be checked on the next line without running a message loop.
    box->setText ("350", juce::sendNotificationSync);
    EXPECT_NEAR (tree.plain (kol::id::filterHpfHz), 350.0f, 0.05f);
    EXPECT_EQ (slider.getTooltip(), paramTip (tree.param (kol::id::filterHpfHz)));
    // Comparing with the parameter's own tip would also pass if both texts were out of date;
    // looking for the typed number rules that out.
    EXPECT_TRUE (slider.getTooltip().contains ("350"));
    tree.setPlain (kol::id::filterHpfHz, 60.0f);
    EXPECT_EQ (slider.getTooltip(), paramTip (tree.param (kol::id::filterHpfHz))) << "automation too";
}

TEST_F (KolvaFilterPanelTest, LayoutFollowsWidthAndHeightAndTheTextBoxesKeepTheirSize)
{
    struct Case
    {
        int width, height;
    };
    // The second case has other proportions than the first, so a place taken from the width cannot
    // be confused with one taken from the height. The third doubles both, which would expose a
    // text box that grows with the panel.
    for (const auto c : { Case { 1210, 150 }, Case { 700, 116 }, Case { 2420, 300 } })
    {
        build (c.width, c.height);
        // u is the vertical scale, 1 at a height of 150. Positions across the panel come from W,
        // while the sizes of the controls and their offsets come from u.
        const auto W = float (c.width), H = float (c.height), u = H / 150.0f;
        // Each term is cut to an integer separately, and that order matters. At 700 × 116 the
        // low-pass slope switch starts at 616 - 14 = 602, while cutting the difference 616 - 14.69
        // would give 601.
        const auto t = [] (float v) { return int (v); };
        const auto cy = t (0.55f * H);
        EXPECT_EQ (panel->hpfKey.getBounds(),
            juce::Rectangle<int> (t (0.17f * W) - t (20.0f * u), cy - t (20.0f * u), t (40.0f * u), t (16.0f * u)));
        EXPECT_EQ (panel->hpfKnob.getBounds(),
            juce::Rectangle<int> (t (0.27f * W) - t (26.0f * u), cy - t (28.0f * u), t (52.0f * u), t (56.0f * u)));
        EXPECT_EQ (panel->lpfSlopeSwitch.getBounds(),
            juce::Rectangle<int> (t (0.88f * W) - t (19.0f * u), cy - t (26.0f * u), t (38.0f * u), t (38.0f * u)));
        // IN is measured from the right edge, unlike the other controls checked here: at 1210 ×
        // 150 it starts at 1156 and ends at 1200, 10 px before the edge.
        EXPECT_EQ (panel->inKey.getBounds(),
            juce::Rectangle<int> (c.width - t (54.0f * u), t (7.0f * u), t (44.0f * u), t (14.0f * u)));
        EXPECT_EQ (panel->lpfKnob.slider.getBounds(), panel->lpfKnob.getLocalBounds());
        for (auto* knob : { &panel->hpfKnob, &panel->lpfKnob })
        {
            EXPECT_EQ (knob->slider.getTextBoxWidth(), 52);
            EXPECT_EQ (knob->slider.getTextBoxHeight(), 12);
            EXPECT_EQ (knob->slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
            EXPECT_EQ (knob->slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        }
    }

    // At zero height the scale is 0, so each child must end up empty, and painting has to get
    // through this state too.
    build (1210, 0);
    for (auto* c : panel->getChildren())
        EXPECT_TRUE (c->getBounds().isEmpty());
    kol::test::snapshot (*panel);
}

TEST_F (KolvaFilterPanelTest, AKnobOnAMissingParameterStaysUnbound)
{
    KolvaKnob knob (tree.state(), "filter.clean.noSuchKnob");
    knob.setBounds (0, 0, 60, 60);
    EXPECT_TRUE (knob.slider.getTooltip().isEmpty());
    EXPECT_DOUBLE_EQ (knob.slider.getMaximum(), 10.0) << "the framework's default range";
    // Moving an unbound slider must not reach the processor, which the total over the counted
    // parameters confirms.
    knob.slider.setValue (4.0);
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    kol::test::snapshot (knob);
}

TEST_F (KolvaFilterPanelTest, InTheRackItsKnobsAreDrawnByTheRacksLookAndFeel)
{
    RackLookAndFeel rack;
    applyRackColourScheme (rack);
    // The rack object is local to this test while the panel belongs to the fixture and lives
    // longer. The pointer must be taken back after the snapshot, or the panel would keep a
    // look-and-feel that no longer exists.
    panel->setLookAndFeel (&rack);
    const auto image = kol::test::snapshot (*panel);
    panel->setLookAndFeel (nullptr);

    // The rack's knob is a dark disc of 0xff17171a; below its centre lies neither pointer nor arc.
    const auto& slider = panel->hpfKnob.slider;
    // The layout gives the area of the rotary part without the text box, so its centre is the
    // centre of the disc. The call wants a non-const slider, hence the cast.
    const auto area = slider.getLookAndFeel().getSliderLayout (const_cast<juce::Slider&> (slider)).sliderBounds;
    // The slider fills its knob component from (0, 0), so adding the knob's position is enough to
    // get from slider to panel coordinates.
    const auto centre = (area.toFloat().getCentre() + panel->hpfKnob.getPosition().toFloat()).translated (0.0f, 6.0f);
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, centre), juce::Colour (0xff17171au), 3));

    // The same panel at the same size, painted after the rack's look-and-feel was removed, so that
    // a difference between the pictures comes from the look-and-feel alone.
    const auto plain = kol::test::snapshot (*panel);
    EXPECT_FALSE (kol::test::identical (image, plain)) << "another look-and-feel draws other knobs";
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (image, { 3.0f, 75.0f }), juce::Colour (0xff222428u), 3))
        << "the plate is the panel's own";
}

} // namespace
