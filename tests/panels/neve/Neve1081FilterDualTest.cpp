// Neve1081FilterDual: legend angles, the shared "OFF" legend of the low-pass ring, the press
// zones of knob and ring, the drag, the wheel zones and the tooltip.

#include "panels/kit/Neve1081FilterDual.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Choice values are indices, so this parameter runs from 0 to 5 and the next from 0 to 6. Index 0
// is OFF in both label lists.
constexpr auto hpfId = "eq.neve1081.hpfHz"; // six choices
constexpr auto lpfId = "eq.neve1081.lpfKhz"; // seven choices
const juce::StringArray hpfLabels { "OFF", "27", "47", "82", "150", "270" };
const juce::StringArray lpfLabels { "OFF", "3.9", "4.7", "5.6", "6.8", "8.2", "10" };

class Neve1081FilterDualTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.neve1081." } };
    kol::test::GestureCounter gestures { tree.processor() };

    // 200 × 200, knob at (100, 100) with outer radius r = 50: the inner knob's zone ends at
    // 32.55 px, the ring's at 65 px; the legends stand at 68 px.
    static constexpr juce::Point<float> centre { 100.0f, 100.0f };
    // The zone limits are multiples of this radius: 0.651 r for the knob, 1.3 r for the ring and
    // 1.36 r for the legends.
    static constexpr float r = 50.0f;

    std::unique_ptr<Neve1081FilterDual> makeFilter()
    {
        auto f = std::make_unique<Neve1081FilterDual> (tree.choice (hpfId), tree.choice (lpfId), hpfLabels, lpfLabels);
        f->setBounds (0, 0, 200, 200);
        // The override and the radius fix the geometry regardless of the bounds, so the distances
        // in the tests can be given in pixels.
        f->centreOverride = centre;
        f->radius = r;
        gestures.reset();
        return f;
    }
};

TEST_F (Neve1081FilterDualTest, LegendsStandAtTheirAnglesAndShareOffAtTheBottom)
{
    // Degrees run clockwise from 12 o'clock. After OFF at 180 the high-pass goes up the left side
    // in steps of 35 from 200, and the low-pass goes down the right side in steps of 28 from 15,
    // so its last is 15 + 5 × 28 = 155.
    const float hpfDeg[] = { 180.0f, 200.0f, 235.0f, 270.0f, 305.0f, 340.0f };
    const float lpfDeg[] = { 180.0f, 15.0f, 43.0f, 71.0f, 99.0f, 127.0f, 155.0f };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (Neve1081FilterDual::hpfLegendDeg (i), hpfDeg[i]) << "HPF " << i;
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ (Neve1081FilterDual::lpfLegendDeg (i), lpfDeg[i]) << "LPF " << i;

    auto filter = makeFilter();
    const auto off = filter->lpfLegendCentre (0);
    EXPECT_NEAR (off.x, 100.0f, 1.0e-4f);
    // 1.36 × 50 = 68 px straight below the centre, so OFF stands at (100, 168).
    EXPECT_NEAR (off.y, 100.0f + 1.36f * r, 1.0e-4f);
}

// Both lists have OFF at 180 degrees, so one click spot has two possible owners. Both parameters
// start away from OFF, which lets the test see which of them moves.
TEST_F (Neve1081FilterDualTest, OffLegendBelongsToTheLowPassRing)
{
    tree.setPlain (hpfId, 3.0f);
    tree.setPlain (lpfId, 4.0f);
    auto filter = makeFilter();
    Mouse mouse (*filter);

    mouse.click (filter->lpfLegendCentre (0));
    EXPECT_EQ (filter->getLpfIndex(), 0);
    EXPECT_EQ (filter->getHpfIndex(), 3) << "the high-pass keeps its step";
    EXPECT_EQ (gestures.of (lpfId), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (gestures.of (hpfId), (GestureCounts {}));

    gestures.reset();
    mouse.click (filter->hpfLegendCentre (5));
    mouse.click (filter->lpfLegendCentre (2));
    EXPECT_EQ (filter->getHpfIndex(), 5);
    EXPECT_EQ (filter->getLpfIndex(), 2);
    EXPECT_EQ (gestures.of (hpfId), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (gestures.of (lpfId), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (filter->getTooltip(), "HPF 270 Hz   |   LPF 4.7 KHz");

    // The high-pass reaches "OFF" only by the wheel or a drag.
    mouse.wheelDown (centre, 5);
    EXPECT_EQ (filter->getHpfIndex(), 0);
    EXPECT_EQ (filter->getLpfIndex(), 2);
    EXPECT_EQ (filter->getTooltip(), "HPF OFF Hz   |   LPF 4.7 KHz");
}

// Presses on both sides of each zone limit, a quarter pixel away: 32.3 and 32.8 px around the
// knob's edge, 64.75 and 65.25 px around the ring's. The last press lies outside both zones and
// must not open a gesture.
TEST_F (Neve1081FilterDualTest, TheInnerKnobDragsTheHighPassAndTheRingTheLowPass)
{
    const auto knobEdge = 0.651f * r;
    enum Grab
    {
        hpf,
        lpf,
        none
    };
    struct Case
    {
        float distance;
        Grab grab;
    };
    for (const auto& c : { Case { 5.0f, hpf }, Case { knobEdge - 0.25f, hpf }, Case { knobEdge + 0.25f, lpf },
             Case { 1.3f * r - 0.25f, lpf }, Case { 1.3f * r + 0.25f, none } })
    {
        tree.setPlain (hpfId, 0.0f);
        tree.setPlain (lpfId, 0.0f);
        auto filter = makeFilter();
        Mouse mouse (*filter);
        // Equal arc lengths must give equal steps at any radius, so the angle is 45 / lever. The
        // press at 5 px is dragged on a 10 px circle, 4.5 rad or about 258 degrees; at 64.75 px
        // the same arc is about 40 degrees.
        const auto lever = std::max (c.distance, 10.0f);
        // From 12 o'clock, clear of every legend, 45 px of arc clockwise: two steps.
        mouse.press (Mouse::onArc (centre, c.distance, 0.0f));
        mouse.arcTo (centre, lever, 0.0f, juce::radiansToDegrees (45.0f / lever), 0.5f);
        mouse.release();
        EXPECT_EQ (filter->getHpfIndex(), c.grab == hpf ? 2 : 0) << "press at " << c.distance;
        EXPECT_EQ (filter->getLpfIndex(), c.grab == lpf ? 2 : 0) << "press at " << c.distance;
        EXPECT_EQ (gestures.begins (hpfId), c.grab == hpf ? 1 : 0) << "press at " << c.distance;
        EXPECT_EQ (gestures.begins (lpfId), c.grab == lpf ? 1 : 0) << "press at " << c.distance;
        EXPECT_FALSE (gestures.anyOpen());
    }
}

// Unlike a press, the wheel has no dead area: what is not over the inner knob goes to the ring,
// even in the corner of the component.
TEST_F (Neve1081FilterDualTest, WheelStepsTheHighPassOnlyOverTheInnerKnob)
{
    tree.setPlain (hpfId, 2.0f);
    tree.setPlain (lpfId, 2.0f);
    auto filter = makeFilter();
    Mouse mouse (*filter);

    mouse.wheelUp (Mouse::onArc (centre, 0.651f * r - 0.25f, 90.0f));
    EXPECT_EQ (filter->getHpfIndex(), 3);
    EXPECT_EQ (gestures.of (hpfId), (GestureCounts { 1, 1, 1 }));
    for (const auto where : { Mouse::onArc (centre, 0.651f * r + 0.25f, 90.0f), filter->lpfLegendCentre (0),
             juce::Point<float> { 1.0f, 1.0f } })
        mouse.wheelUp (where);
    EXPECT_EQ (filter->getLpfIndex(), 5) << "the ring, a legend and far outside all step the low-pass";
    EXPECT_EQ (filter->getHpfIndex(), 3);
    EXPECT_EQ (gestures.of (lpfId), (GestureCounts { 3, 3, 3 }));
    mouse.wheelUp ({ 1.0f, 1.0f }, 3);
    EXPECT_EQ (filter->getLpfIndex(), 6);
    // The three earlier notches and these three make six gestures. Of the last three just the
    // first moves the value, from 5 to 6, so there are 3 + 1 = 4 changes; a notch at the end still
    // opens and closes its gesture.
    EXPECT_EQ (gestures.of (lpfId), (GestureCounts { 6, 6, 4 })) << "held at the last step";
}

TEST_F (Neve1081FilterDualTest, HostValuesBeyondTheListsShowTheirEnds)
{
    auto filter = makeFilter();
    EXPECT_EQ (filter->getTooltip(), "HPF OFF Hz   |   LPF OFF KHz");
    tree.setPlain (lpfId, 6.0f);
    tree.setPlain (hpfId, 1.0f);
    EXPECT_EQ (filter->getTooltip(), "HPF 27 Hz   |   LPF 10 KHz");

    // Two labels and one label stand against six and seven choices. The low-pass is already at 6
    // when this filter is built, and the high-pass goes to 4 afterwards, so limiting to the last
    // label is checked at construction and on a later change.
    Neve1081FilterDual shortLists (tree.choice (hpfId), tree.choice (lpfId), { "OFF", "27" }, { "OFF" });
    tree.setPlain (hpfId, 4.0f);
    EXPECT_EQ (shortLists.getHpfIndex(), 1);
    EXPECT_EQ (shortLists.getLpfIndex(), 0);
    EXPECT_EQ (shortLists.getTooltip(), "HPF 27 Hz   |   LPF OFF KHz");
    kol::test::renderPng (*filter, "neve-1081-filter");
}

} // namespace
