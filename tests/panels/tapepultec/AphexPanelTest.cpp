// The Aphex 204 faceplate and its knob: bindings against the registry tree (the inverted PROCESS
// key on the bypass), the knob's laws (190 px of arc per range, dead band 0.02, a lever of at least
// 10 px, wheel 2 % of the range, presses beyond 1.3 radii ignored), the layout at 1086 × 100, the
// dead channel under its zone, the end legends shown whole, and the deterministic brushing.

#include "harness/BindingTable.h"
#include "harness/Harness.h"
#include "panels/console/Aphex204Panel.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/ParamTip.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Drives the faceplate and single knobs with simulated mouse input and compares what a control
// shows, what the parameter tree holds and how many gestures the processor saw. Tests of the drag
// and wheel laws use a free-standing knob with round geometry; layout, painting and the dead
// channel need the whole panel. The panel from the set-up stays bound to the same tree while a
// free-standing knob is tested. Gesture counts start at zero after each build of a panel or knob,
// so they hold only what the test does next.
constexpr auto tuneId = "exciter.aphex204.tuneHz"; // 800 … 6000, step 1
constexpr auto mixId = "exciter.aphex204.mix"; // 0 … 100, step 0.1
constexpr auto bypassId = "exciter.aphex204.bypass";

// Members are declared in order of dependence: the counter needs the tree's processor and the
// panel its state. Destruction runs backwards, so the panel goes before the things it is bound to.
class AphexPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "exciter.aphex204." } };
    kol::test::GestureCounter gestures { tree.processor() };
    std::unique_ptr<Aphex204Panel> panel;

    void SetUp() override { build (1086, 100); }

    // Replaces the panel, so references and pointers into the old one are dead afterwards. The
    // counter is reset last, which keeps construction and layout out of the counts.
    void build (int width, int height)
    {
        panel = std::make_unique<Aphex204Panel> (tree.state());
        panel->setBounds (0, 0, width, height);
        panel->setVisible (true);
        gestures.reset();
    }

    /** A free-standing 100 × 100 knob on the parameter: radius 38 about (50, 50). */
    std::unique_ptr<AphexKnob> knob (const char* id, float minValue, float maxValue, float value)
    {
        // The parameter is set before the knob exists, so the knob has to pick up its start value
        // from the parameter while being built.
        tree.setPlain (id, value);
        auto k = std::make_unique<AphexKnob> (tree.param (id), minValue, maxValue);
        k->setBounds (0, 0, 100, 100);
        gestures.reset();
        return k;
    }

    static constexpr juce::Point<float> centre { 50.0f, 50.0f };
    // Turns an arc length into degrees on a circle of radius lever: 95 px at a lever of 30 px is
    // 3.17 radians, about 181°.
    static float deg (float px, float lever) { return juce::radiansToDegrees (px / lever); }
};

TEST_F (AphexPanelTest, EveryControlFollowsItsParameter)
{
    using Kind = kol::test::Binding::Kind;
    auto& p = *panel;
    // Each row names a parameter, its kind, a plain value, how to read the control and what it
    // must then show. The two bypass rows expect the opposite value, because PROCESS is lit while
    // the exciter is in.
    kol::test::expectBindings (tree,
        {
            { "exciter.aphex204.bbDrive", Kind::continuous, 40.0f, [&] { return p.bbDrive.getValue(); }, 40.0f },
            { "exciter.aphex204.bbTuneHz", Kind::continuous, 120.0f, [&] { return p.bbTune.getValue(); }, 120.0f },
            { "exciter.aphex204.bbMix", Kind::continuous, 66.6f, [&] { return p.bbMix.getValue(); }, 66.6f },
            { tuneId, Kind::continuous, 1200.0f, [&] { return p.tune.getValue(); }, 1200.0f },
            { "exciter.aphex204.harmonics", Kind::continuous, 90.0f, [&] { return p.harmonics.getValue(); }, 90.0f },
            { mixId, Kind::continuous, 12.5f, [&] { return p.mix.getValue(); }, 12.5f },
            { bypassId, Kind::toggle, 1.0f, [&] { return float (p.process.isLit()); }, 0.0f },
            { bypassId, Kind::toggle, 0.0f, [&] { return float (p.process.isLit()); }, 1.0f },
        });
    EXPECT_EQ (p.tune.getTooltip(), paramTip (tree.param (tuneId)));
    EXPECT_EQ (p.process.getTooltip(), "PROCESS");

    // The binding table has moved parameters, so the counts are cleared before the click is
    // measured on its own. The bypass has to stand at 0 here for the click to take it to 1.
    gestures.reset();
    Mouse mouse (*panel);
    mouse.click (p.process.getBounds().toFloat().getCentre());
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f) << "PROCESS switches the exciter out";
    EXPECT_FALSE (p.process.isLit());
    // The order is begins, ends, changes: a click is one complete gesture with a single change in
    // it.
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
}

TEST_F (AphexPanelTest, OneHundredAndNinetyPixelsOfArcCoverEveryRange)
{
    struct Case
    {
        const char* id;
        float minValue, maxValue, distance;
    };
    const Case cases[] = {
        { tuneId, 800.0f, 6000.0f, 30.0f }, { mixId, 0.0f, 100.0f, 30.0f },
        { mixId, 0.0f, 100.0f, 4.0f }, // 4 px from the centre counts as 10
    };
    for (const auto& c : cases)
    {
        // Starting at the minimum makes the midpoint the target of the first drag: 95 px is half
        // of 190, so tune goes from 800 to 3400 and mix from 0 to 50.
        auto k = knob (c.id, c.minValue, c.maxValue, c.minValue);
        Mouse mouse (*k);
        // Mirrors the knob's shortest lever. At 4 px from the centre the angle is worked out for
        // 10 px, so 95 px of arc takes 9.5 radians, about one and a half turns.
        const auto lever = std::max (10.0f, c.distance);
        mouse.dragArc (centre, c.distance, 200.0f, 200.0f + deg (95.0f, lever), 1.0f);
        // The tolerance is about 1.58 Hz for tune and 0.05 for mix, which leaves room for a rest
        // of arc still below the dead band when the drag ends.
        EXPECT_NEAR (
            k->getValue(), (c.minValue + c.maxValue) / 2.0f, 0.03f * (c.maxValue - c.minValue) / 100.0f + 0.02f)
            << c.id << " at " << c.distance;
        // 200 px is more than the whole range, so the knob runs into its maximum from any start.
        // This is the second drag, hence two begins and two ends below.
        mouse.dragArc (centre, c.distance, 100.0f, 100.0f + deg (200.0f, lever), 1.0f);
        EXPECT_FLOAT_EQ (k->getValue(), c.maxValue) << "clamped at the end";
        EXPECT_FLOAT_EQ (tree.plain (c.id), c.maxValue);
        EXPECT_EQ (gestures.begins (c.id), 2);
        EXPECT_EQ (gestures.ends (c.id), 2);
    }
}

TEST_F (AphexPanelTest, DragStepsBelowTheDeadBandCollectAndTheWheelMovesTwoPercent)
{
    auto mix = knob (mixId, 0.0f, 100.0f, 50.0f);
    Mouse mouse (*mix);
    // Press, moves and release are separate calls here, so the value can be read in the middle of
    // one drag.
    mouse.press (Mouse::onArc (centre, 30.0f, 90.0f));
    mouse.arcTo (centre, 30.0f, 90.0f, 90.0f + deg (0.035f, 30.0f), deg (0.05f, 30.0f));
    EXPECT_FLOAT_EQ (mix->getValue(), 50.0f) << "0.035 px move 0.0184, below the dead band";
    mouse.arcTo (centre, 30.0f, 90.0f + deg (0.035f, 30.0f), 90.0f + deg (0.07f, 30.0f), deg (0.05f, 30.0f));
    // The second arc is as short as the first and would also stay below the dead band alone. Only
    // if the first 0.035 px was kept do the two make 0.0368 and move the knob.
    EXPECT_NEAR (mix->getValue(), 50.0f + 0.07f * 100.0f / 190.0f, 1.0e-3f) << "the whole collected arc at once";
    mouse.release();

    auto tune = knob (tuneId, 800.0f, 6000.0f, 3000.0f);
    Mouse second (*tune);
    second.dragArc (centre, 30.0f, 90.0f, 90.0f + deg (1.0f, 30.0f), 1.0f);
    EXPECT_NEAR (tune->getValue(), 3000.0f + 5200.0f / 190.0f, 0.01f) << "one px of arc is about 27 Hz";

    struct Case
    {
        const char* id;
        float minValue, maxValue, start, step;
    };
    // The last column is 2 % of the range: 0.02 · 140 = 2.8, 0.02 · 5200 = 104 and 0.02 · 100 = 2.
    const Case cases[] = {
        { "exciter.aphex204.bbTuneHz", 50.0f, 190.0f, 100.0f, 2.8f },
        { tuneId, 800.0f, 6000.0f, 3500.0f, 104.0f },
        { mixId, 0.0f, 100.0f, 99.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        auto k = knob (c.id, c.minValue, c.maxValue, c.start);
        Mouse wheel (*k);
        wheel.wheelDown (centre);
        EXPECT_NEAR (k->getValue(), c.start - c.step, 1.0e-3f) << c.id;
        // Two steps up after one down end one step above the start. Mix goes 99, 97, 99 and would
        // reach 101, so it is held at 100. The three wheel events make three gestures.
        wheel.wheelUp (centre, 2);
        EXPECT_NEAR (k->getValue(), std::min (c.maxValue, c.start + c.step), 1.0e-3f) << c.id;
        EXPECT_EQ (gestures.of (c.id).begins, 3);
        EXPECT_EQ (gestures.of (c.id).ends, 3);
    }
}

TEST_F (AphexPanelTest, PressesBeyondOnePointThreeRadiiAndOnTheEndLegendsSetNothing)
{
    auto k = knob (mixId, 0.0f, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ (k->knobRadius(), 38.0f);
    Mouse mouse (*k);
    // MIN is printed 1.42 radii out at 230°, MAX at 130°.
    for (const auto d : { 1.31f * 38.0f, 1.42f * 38.0f })
        for (const auto from : { 230.0f, 130.0f })
            mouse.dragArc (centre, d, from, from + 30.0f, 2.0f);
    EXPECT_EQ (gestures.of (mixId), (GestureCounts {}));
    // The counterpart just inside the limit, at 49.0 px. It shows that the simulated mouse does
    // reach the knob, so the zero counts above mean refused presses.
    mouse.dragArc (centre, 1.29f * 38.0f, 100.0f, 110.0f, 2.0f);
    EXPECT_EQ (gestures.begins (mixId), 1);
}

TEST_F (AphexPanelTest, LayoutAt1086By100)
{
    EXPECT_NEAR (panel->pitch(), 73.848f, 1.0e-3f);
    const AphexKnob* knobs[]
        = { &panel->bbDrive, &panel->bbTune, &panel->bbMix, &panel->tune, &panel->harmonics, &panel->mix };
    for (int j = 0; j < 6; ++j)
    {
        // The centre is cut to a whole pixel before half the box is taken off: for the first knob
        // 168.33 + 36.92 = 205.25, so its left edge is 205 - 31 = 174. The cut is also why the
        // centre check below allows 1 px.
        const auto x = 0.155f * 1086.0f + (float (j) + 0.5f) * 73.848f;
        EXPECT_EQ (knobs[j]->getBounds(), juce::Rectangle<int> (int (x) - 31, 32, 62, 62)) << j;
        EXPECT_NEAR (knobs[j]->getBounds().toFloat().getCentreX(), 205.2f + 73.848f * float (j), 1.0f);
        EXPECT_FLOAT_EQ (knobs[j]->knobRadius(), 0.38f * 62.0f);
    }
    EXPECT_EQ (panel->process.getBounds(), juce::Rectangle<int> (591, 55, 16, 16));
    EXPECT_EQ (panel->channel2Zone.getBounds(), juce::Rectangle<int> (624, 2, 456, 96));

    // Without height the children must collapse to empty bounds. The snapshot carries no
    // expectation; it makes the panel paint at that size.
    build (1400, 0);
    for (auto* c : panel->getChildren())
        EXPECT_TRUE (c->getBounds().isEmpty());
    kol::test::snapshot (*panel);
}

TEST_F (AphexPanelTest, ChannelTwoIsPaintedButReachesNothing)
{
    EXPECT_EQ (panel->channel2Zone.getTooltip(),
        "Kanal 2: unser Modell verarbeitet stereo verlinkt  -  die Regler von Kanal 1 gelten fuer beide Seiten.");
    Mouse mouse (*panel);
    for (int j = 0; j < 6; ++j)
    {
        // The first argument picks the channel, the second the knob. The zone has to be the
        // topmost component at each of these points, otherwise the drag and the wheel would land
        // elsewhere.
        const auto at = panel->knobCentre (2, j);
        EXPECT_EQ (panel->getComponentAt (at.toInt()), &panel->channel2Zone);
        mouse.dragArc (at, 10.0f, 100.0f, 160.0f);
        mouse.wheelUp (at);
    }
    EXPECT_EQ (gestures.total(), (GestureCounts {}));

    // The dead knobs stand at their minimum: the pointer shows 0.6 radii out at 225°.
    const auto image = kol::test::snapshot (*panel);
    const auto r = 24.0f;
    // Reads the brightness 14.4 px out from a dead knob's centre. Comparing 225° with the opposite
    // point at 45° needs no absolute colour: the pointer only has to be darker by 0.2.
    const auto pointer = [&] (int j, float degrees)
    {
        return kol::test::pixelAt (image, panel->knobCentre (2, j) + n73::dir (degrees * n73::radPerDeg) * (0.6f * r))
            .getBrightness();
    };
    for (int j = 0; j < 6; ++j)
        EXPECT_LT (pointer (j, 225.0f), pointer (j, 45.0f) - 0.2f) << j;
}

TEST_F (AphexPanelTest, TheLiveKnobsEndLegendsShowWholeBeyondTheirBoxes)
{
    build (Aphex204Panel::openingWidth, Aphex204Panel::openingHeight);
    const auto image = kol::test::snapshot (*panel);
    const auto& box = panel->bbTune.getBounds();
    const auto r = panel->bbTune.knobRadius();
    const auto c = box.toFloat().getCentre();
    // "MAX" is centred 1.42 radii out at 130°, about 1.09 radii right of the centre: its box
    // reaches 0.65 radii further, past the knob's own bounds, and the plate carries that part.
    const auto maxBox = juce::Rectangle<float> (1.3f * r, 0.42f * r)
                            .withCentre (c + n73::dir (130.0f * n73::radPerDeg) * (1.42f * r))
                            .getSmallestIntegerContainer();
    // Keeps only the part of the legend right of the knob's box; 10000 is simply larger than the
    // panel. The legend ends near 1.74 radii, while a square box with a radius of 0.38 of its side
    // ends at 1.32.
    const auto outside = maxBox.getIntersection (juce::Rectangle<int> (box.getRight(), 0, 10000, 10000));
    ASSERT_FALSE (outside.isEmpty());
    const auto ink = [] (juce::Colour colour) { return colour.getBrightness() < 0.6f; };
    EXPECT_GT (kol::test::countPixels (image, ink, outside), 3) << "the X of MAX beyond the knob's box";
}

TEST_F (AphexPanelTest, TheBrushingLooksTheSameOnEveryPaint)
{
    const auto first = kol::test::snapshot (*panel);
    // The second picture comes from a newly built panel, so a pattern that varied from one
    // instance to the next would show up, not only one that changes between paints.
    build (1086, 100);
    EXPECT_TRUE (kol::test::identical (first, kol::test::snapshot (*panel)));
}

} // namespace
