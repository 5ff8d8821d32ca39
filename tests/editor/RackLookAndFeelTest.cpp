// RackLookAndFeel: the rotary knob's body, arc and pointer, and where popup menus open.

#include "editor/RackLookAndFeel.h"
#include "editor/RackPalette.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

const juce::Colour body { 0xff17171au };

/** The knob drawn into a size × size area at (0, 0), over black. */
juce::Image knob (int size, float position, float start = -2.5f, float end = 2.5f)
{
    return kol::test::paintToImage (size, size,
        [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colours::black);
            RackLookAndFeel lnf;
            juce::Slider slider;
            lnf.drawRotarySlider (g, 0, 0, size, size, position, start, end, slider);
        });
}

/** The point at radius and angle (clockwise from twelve o'clock) about (20, 20). */
juce::Point<float> polar (float radius, float angle)
{
    return { 20.0f + radius * std::sin (angle), 20.0f - radius * std::cos (angle) };
}

juce::Colour at (const juce::Image& image, juce::Point<float> p)
{
    return kol::test::pixelAt (image, p);
}

TEST (RackLookAndFeel, RotaryKnobHasBodyArcToTheValueAndPointer)
{
    // 40 × 40: body radius 18, arc radius 16 (2.5 thick), pointer from 15 to 6.9 from the centre.
    const auto image = knob (40, 0.5f); // value angle 0: twelve o'clock

    EXPECT_TRUE (kol::test::colourNear (at (image, { 20.0f, 20.0f }), body, 2));
    EXPECT_TRUE (kol::test::colourNear (at (image, polar (10.0f, 0.0f)), kol::ui::accent, 8)); // pointer
    EXPECT_TRUE (kol::test::colourNear (at (image, polar (14.0f, 0.0f)), kol::ui::accent, 8));
    EXPECT_TRUE (kol::test::colourNear (at (image, polar (5.0f, 0.0f)), body, 2)); // pointer ends at 6.9

    EXPECT_TRUE (kol::test::colourNear (at (image, polar (16.0f, -1.5f)), kol::ui::accent, 12)); // arc: start … value
    EXPECT_TRUE (kol::test::colourNear (at (image, polar (16.0f, -2.3f)), kol::ui::accent, 12));
    EXPECT_TRUE (kol::test::colourNear (at (image, polar (16.0f, 1.5f)), body, 2)); // beyond the value: empty
    EXPECT_TRUE (kol::test::colourNear (at (image, polar (11.0f, 1.5f)), body, 2));

    // The rim at radius 18 in the panel edge colour, nothing beyond it.
    EXPECT_GT (at (image, { 20.5f, 37.5f }).getBrightness(), body.getBrightness() + 0.05f);
    EXPECT_TRUE (kol::test::colourNear (at (image, { 20.0f, 39.5f }), juce::Colours::black, 2));
}

TEST (RackLookAndFeel, ArcRunsFromStartToTheValueAngle)
{
    const float start = -2.5f, end = 2.5f;
    const auto none = knob (40, 0.0f, start, end);
    const auto full = knob (40, 1.0f, start, end);
    for (float a : { -1.5f, 0.0f, 1.5f })
    {
        EXPECT_TRUE (kol::test::colourNear (at (none, polar (16.0f, a)), body, 2)) << a;
        EXPECT_TRUE (kol::test::colourNear (at (full, polar (16.0f, a)), kol::ui::accent, 12)) << a;
    }
    // At position 0 the pointer stands at the start angle, at 1 at the end angle.
    EXPECT_TRUE (kol::test::colourNear (at (none, polar (10.0f, start)), kol::ui::accent, 12));
    EXPECT_TRUE (kol::test::colourNear (at (full, polar (10.0f, end)), kol::ui::accent, 12));
    EXPECT_TRUE (kol::test::colourNear (at (full, polar (10.0f, start)), body, 2));
}

TEST (RackLookAndFeel, MenusOpenInTheirParentOrInTheTargetsTopLevelComponent)
{
    RackLookAndFeel lnf;
    juce::Component window, panel, control, elsewhere;
    window.addChildComponent (panel);
    panel.addChildComponent (control);

    const juce::PopupMenu::Options none;
    EXPECT_EQ (lnf.getParentComponentForMenuOptions (none), nullptr);
    EXPECT_EQ (lnf.getParentComponentForMenuOptions (none.withTargetComponent (&control)), &window);
    EXPECT_EQ (lnf.getParentComponentForMenuOptions (none.withTargetComponent (&window)), &window);
    EXPECT_EQ (
        lnf.getParentComponentForMenuOptions (none.withTargetComponent (&control).withParentComponent (&elsewhere)),
        &elsewhere);
}

} // namespace
