// ApiDualSwitch: gain legends from the module's gain table, the diamond hit zones, legend clicks,
// the two drag rings (24 px per frequency step, clockwise lowering; 19 px per gain step,
// clockwise raising), the wheel by zone, hover, legend colours, the tooltip and the cached face.

#include "panels/kit/ApiDualSwitch.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Both parameters hold step indices as plain values, not Hz or dB: the last frequency legend is
// step 6 and the last gain step is 10. An untouched tree starts at frequency step 3 ("10") and
// gain step 5 (0 dB), and several tests count on that.
constexpr auto freqId = "eq.api550a.highFrequencyHz";
constexpr auto gainId = "eq.api550a.highGainDb";

// Base colour of a frequency legend. The hover test expects it brightened by 0.35 for the selected
// legend and by 0.5 for the hovered one.
const juce::Colour freqBlue { 0xff28b0eeu };
const juce::Colour legendWhite { 0xffe8e8e2u };

// The position in the array is the frequency step it names, so the order must follow the
// parameter's steps: label 3, "10", belongs to step 3.
juce::StringArray highLabels()
{
    return { "2.5", "5", "7", "10", "12.5", "15", "20" };
}

class ApiDualSwitchTest : public ::testing::Test
{
protected:
    // Must be declared before the gesture counter, which is built from this tree's processor and,
    // as the later member, is destroyed first.
    kol::test::PanelTree tree { { "eq.api550a." } };
    kol::test::GestureCounter gestures { tree.processor() };

    // A 300 × 300 switch with its knob of radius 52 (unit 10 px) at (150, 130).
    static constexpr juce::Point<float> c { 150.0f, 130.0f };
    static constexpr float r = 52.0f;
    // Offsets from legend centres are written in this unit, so 2.1u means 21 px; distances from
    // the knob's centre are written as fractions of r.
    static constexpr float u = 10.0f;

    // Builds the switch on the tree's current values, so a test that needs another starting step
    // sets the parameter before calling this.
    std::unique_ptr<ApiDualSwitch> makeSwitch (juce::StringArray labels = highLabels())
    {
        auto s = std::make_unique<ApiDualSwitch> (
            tree.param (freqId), tree.param (gainId), "HF", "kHz", std::move (labels));
        s->setBounds (0, 0, 300, 300);
        s->centre = c;
        s->radius = r;
        // Comes last, so the counts a test reads hold nothing from its earlier parameter changes
        // or from the construction.
        gestures.reset();
        return s;
    }

    /** Pixels of the image in the legend box around p whose colour is near the given one and
        whose alpha is at least minAlpha. */
    static int pixelsNear (const juce::Image& image, juce::Point<float> p, juce::Colour colour, int minAlpha = 250)
    {
        const auto box = juce::Rectangle<float> (p.x - 2.6f * u, p.y - 1.5f * u, 5.2f * u, 3.0f * u).toNearestInt();
        // Alpha is tested by itself and then replaced by the wanted colour's alpha, so the
        // comparison with tolerance 4 judges the hue alone. That lets a caller tell an opaque
        // legend from a translucent one of the same colour through minAlpha.
        return kol::test::countPixels (
            image,
            [=] (juce::Colour px)
            { return px.getAlpha() >= minAlpha && kol::test::near (px.withAlpha (colour.getAlpha()), colour, 4); },
            box);
    }
};

// The first half sets the parameters before the switch exists, so its constructor must read them.
// The second half changes one while it lives, so the tooltip has to follow without a repaint or a
// mouse event.
TEST_F (ApiDualSwitchTest, ShowsTheParametersAtOnceAndNamesBandFrequencyAndGainInItsTooltip)
{
    tree.setPlain (freqId, 1.0f);
    tree.setPlain (gainId, 7.0f);
    auto s = makeSwitch();
    EXPECT_EQ (s->getFreqIndex(), 1);
    EXPECT_EQ (s->getGainIndex(), 7);
    // Gain step 7 lies two steps above the middle step 5 (0, +2, +4), so the tooltip adds the sign
    // that the legend itself leaves out.
    EXPECT_EQ (s->getTooltip(), "HF: 5 / +4");

    tree.setPlain (freqId, 3.0f);
    EXPECT_EQ (s->getTooltip(), "HF: 10 / +4");
}

TEST_F (ApiDualSwitchTest, GainLegendsAreTheMagnitudesOfTheModulesGainSteps)
{
    // The legends mirror around step 5: steps i and 10 - i carry the same text, and just their
    // place around the knob tells boost from cut.
    const char* expected[] = { "12", "9", "6", "4", "2", "0", "2", "4", "6", "9", "12" };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (ApiDualSwitch::gainLegend (i), expected[i]) << "gain legend " << i;
}

// Most points come in pairs 2 px apart, one just inside and one just outside an edge, so a small
// change to a zone's size or shape fails by name.
TEST_F (ApiDualSwitchTest, LegendZonesAreDiamondsAndTheBetterMatchWins)
{
    auto s = makeSwitch();
    struct Case
    {
        const char* what;
        juce::Point<float> p;
        int index;
        bool onFreq;
    };
    // The two kinds of legend have zones of different size: the frequency zone still hits 4.1u to
    // the left of its centre, while the gain zone ends between 2.1u and 2.3u above its own.
    const auto g5 = s->gainLegendCentre (5), f0 = s->freqLegendCentre (0);
    const Case cases[] = {
        { "gain 5 centre", g5, 5, false },
        { "gain 5, 2.1u above", g5 + juce::Point<float> (0.0f, -2.1f * u), 5, false },
        { "gain 5, 2.3u above", g5 + juce::Point<float> (0.0f, -2.3f * u), -1, false },
        { "gain 5, half-diamond corner", g5 + juce::Point<float> (1.5f * u, -1.1f * u), 5, false },
        { "gain 5, outside the diamond's edge", g5 + juce::Point<float> (1.7f * u, -1.3f * u), -1, false },
        { "freq 0 centre", f0, 0, true },
        { "freq 0, 4.1u left", f0 + juce::Point<float> (-4.1f * u, 0.0f), 0, true },
        { "freq 0, 4.3u left", f0 + juce::Point<float> (-4.3f * u, 0.0f), -1, false },
        { "freq 6 centre", s->freqLegendCentre (6), 6, true },
        // Where the zones of gain 2 and frequency 1 overlap, the nearer one by the diamond measure wins.
        { "overlap nearer freq 1", { 56.0f, 137.5f }, 1, true },
        { "overlap nearer gain 2", { 62.0f, 137.5f }, 2, false },
    };
    for (const auto& k : cases)
    {
        const auto hit = s->legendAt (k.p);
        EXPECT_EQ (hit.index, k.index) << k.what;
        // On a miss the index is -1 and the ring flag carries no meaning, so it is compared for
        // hits alone.
        if (k.index >= 0)
        {
            EXPECT_EQ (hit.onFreq, k.onFreq) << k.what;
        }
    }

    // An exact tie between two legends goes to the lower index.
    const auto f3 = s->freqLegendCentre (3), f4 = s->freqLegendCentre (4);
    const juce::Point<float> between ((f3.x + f4.x) / 2.0f, f3.y);
    // These two checks demand exact equality on purpose. With a rounding error in either, one
    // legend would be nearer and the result below would say nothing about ties.
    ASSERT_EQ (f3.y, f4.y);
    ASSERT_EQ (between.x - f3.x, f4.x - between.x);
    EXPECT_EQ (s->legendAt (between).index, 3);
}

// Steps 9 and 0 differ from the starting steps 5 and 3, so each first click has a value to change;
// the second round then clicks legends that are already selected.
TEST_F (ApiDualSwitchTest, ALegendClickSelectsItAsOneGestureAndTheSelectedOneDoesNothing)
{
    auto s = makeSwitch();
    Mouse mouse (*s);
    mouse.click (s->gainLegendCentre (9));
    EXPECT_FLOAT_EQ (tree.plain (gainId), 9.0f);
    EXPECT_EQ (s->getGainIndex(), 9);
    // One begin, one end and one value change, so a host records the click as a single edit.
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 1, 1 }));
    EXPECT_FALSE (s->isDragging()) << "a legend click starts no drag";

    mouse.click (s->freqLegendCentre (0));
    EXPECT_FLOAT_EQ (tree.plain (freqId), 0.0f);
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 1, 1, 1 }));

    // Clears the counts of the two real selections, so the empty total below belongs to the
    // repeated clicks.
    gestures.reset();
    mouse.click (s->gainLegendCentre (9));
    mouse.click (s->freqLegendCentre (0));
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the selected legends";
}

// Drags in three stretches with the button held, stopping half a pixel before or after a step, to
// show that travel adds up across mouse moves rather than being rounded away in each.
TEST_F (ApiDualSwitchTest, FrequencyRingTakes24PixelsPerStepAndClockwiseLowersIt)
{
    tree.setPlain (freqId, 5.0f);
    auto s = makeSwitch();
    Mouse mouse (*s);
    const auto d = 30.0f; // on the inner disc
    // Turns a length along the arc into its angle, px / d in radians. At d = 30 one step of 24 px
    // is 0.8 rad, about 45.8 degrees.
    const auto degFor = [d] (float px) { return juce::radiansToDegrees (px / d); };

    // The final true keeps the button down, so the arcs that follow continue this same drag until
    // the release.
    mouse.dragArc (c, d, 90.0f, 90.0f + degFor (23.5f), 1.0f, true);
    EXPECT_TRUE (s->isDraggingFrequency());
    EXPECT_EQ (s->getFreqIndex(), 5) << "23.5 px";
    mouse.arcTo (c, d, 90.0f + degFor (23.5f), 90.0f + degFor (47.5f), 1.0f);
    EXPECT_EQ (s->getFreqIndex(), 4) << "47.5 px: one step, 23.5 px kept";
    // Steps fall at 24 px and 48 px of total travel, so going from 47.5 to 48.5 px crosses the
    // second one although the mouse moved a single pixel.
    mouse.arcTo (c, d, 90.0f + degFor (47.5f), 90.0f + degFor (48.5f), 1.0f);
    EXPECT_EQ (s->getFreqIndex(), 3) << "one more pixel";
    mouse.release();
    EXPECT_FLOAT_EQ (tree.plain (freqId), 3.0f);
    // The value changed twice during the drag, but both changes must sit inside one gesture.
    EXPECT_EQ (gestures.of (freqId).begins, 1);
    EXPECT_EQ (gestures.of (freqId).ends, 1);
    EXPECT_EQ (gestures.of (gainId), (GestureCounts {}));

    // Travels 122.5 px the other way, which is five whole steps. From step 3 that would reach 8,
    // so the result shows the clamp at 6.
    mouse.dragArc (c, d, 90.0f, 90.0f - degFor (24.5f * 5.0f), 1.0f);
    EXPECT_EQ (s->getFreqIndex(), 6) << "counter-clockwise raises it, up to the last step";
}

TEST_F (ApiDualSwitchTest, GainRingTakes19PixelsPerStepAndClockwiseRaisesIt)
{
    auto s = makeSwitch();
    Mouse mouse (*s);
    // 49.4 px from the centre, outside the inner knob's edge at 0.775 r (40.3 px), so the press
    // takes the gain ring.
    const auto d = 0.95f * r; // on the band around the inner knob
    const auto degFor = [d] (float px) { return juce::radiansToDegrees (px / d); };

    // 38.5 px hold two steps of 19 px and leave 0.5 px over: the gain goes from 5 to 7.
    mouse.dragArc (c, d, 90.0f, 90.0f + degFor (38.5f), 1.0f, true);
    EXPECT_TRUE (s->isDragging());
    EXPECT_FALSE (s->isDraggingFrequency());
    EXPECT_EQ (s->getGainIndex(), 7);
    // The net travel is 0.5 - 76 = -75.5 px, which holds three whole steps (57 px) and not four.
    // Dropping the remainder when the direction turns would give step 3 here.
    mouse.arcTo (c, d, 90.0f + degFor (38.5f), 90.0f + degFor (38.5f - 19.0f * 4.0f), 1.0f);
    EXPECT_EQ (s->getGainIndex(), 4)
        << "76 px back counter-clockwise: three steps, the 0.5 px kept counting against them";
    mouse.release();
    EXPECT_FLOAT_EQ (tree.plain (gainId), 4.0f);
    EXPECT_EQ (gestures.of (gainId).begins, 1);
    EXPECT_EQ (gestures.of (gainId).ends, 1);
    EXPECT_EQ (s->getTooltip(), "HF: 10 / -2");

    // 234 px are twelve full steps, far more than the six left between step 4 and the end of the
    // range.
    mouse.dragArc (c, d, 90.0f, 90.0f + degFor (19.5f * 12.0f), 1.0f);
    EXPECT_EQ (s->getGainIndex(), 10) << "clamped at the last step";
}

// A press picks its ring by distance from the centre: frequency inside 0.775 r, gain beyond it,
// and nothing at all once it is too far out.
TEST_F (ApiDualSwitchTest, PressZonesSplitAtTheInnerKnobAndEndPastTheWing)
{
    auto s = makeSwitch();
    Mouse mouse (*s);
    struct Case
    {
        float distance;
        bool drags, onFreq;
    };
    // The second and third cases lie half a pixel on either side of the inner edge at 40.3 px. The
    // last two, at 62.4 and 83.2 px, enclose the outer limit without fixing it exactly.
    for (const auto& k : { Case { 0.0f, true, true }, Case { 0.775f * r - 0.5f, true, true },
             Case { 0.775f * r + 0.5f, true, false }, Case { 1.2f * r, true, false }, Case { 1.6f * r, false, false } })
    {
        const auto p = Mouse::onArc (c, k.distance, 180.0f);
        // A legend under the point would take the press as a click and hide which zone the point
        // lies in, so this must hold before the result means anything.
        ASSERT_EQ (s->legendAt (p).index, -1) << k.distance;
        mouse.press (p);
        EXPECT_EQ (s->isDragging(), k.drags) << k.distance;
        EXPECT_EQ (s->isDraggingFrequency(), k.drags && k.onFreq) << k.distance;
        mouse.release();
    }

    // A press beyond the knob and its legends ignores the drag that follows.
    gestures.reset();
    // Twenty degrees at 83.2 px are about 29 px of travel, more than one gain step, so a drag that
    // had wrongly started would show in the value.
    mouse.dragArc (c, 1.6f * r, 180.0f, 200.0f, 1.0f);
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_EQ (s->getGainIndex(), 5);
}

// Turning the wheel steps the current value of the ring it picks; it does not select the legend
// under the mouse. The steps run on from one check to the next, so their order matters.
TEST_F (ApiDualSwitchTest, WheelStepsTheRingUnderTheMouseAsOneGestureEach)
{
    auto s = makeSwitch();
    Mouse mouse (*s);

    mouse.wheelUp ({ 290.0f, 12.0f });
    EXPECT_EQ (s->getGainIndex(), 6) << "empty space far from the knob turns the gain";
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 1, 1 }));
    // The vertical delta is zero here and the horizontal one positive, which counts as a step
    // down.
    mouse.wheel ({ 290.0f, 12.0f }, 0.0f, 0.5f);
    EXPECT_EQ (s->getGainIndex(), 5) << "a horizontal wheel steps down";

    // The frequency goes from 3 to 4 and not to 0, although the mouse is over the legend of step
    // 0.
    mouse.wheelUp (s->freqLegendCentre (0));
    EXPECT_EQ (s->getFreqIndex(), 4) << "a frequency legend outside the knob turns the frequency";
    mouse.wheelDown (c + juce::Point<float> (0.0f, 0.3f * r), 2);
    EXPECT_EQ (s->getFreqIndex(), 2) << "the inner disc turns the frequency";
    // Likewise the gain goes from 5 to 4, one step, and not to the step 2 that the legend names.
    mouse.wheelDown (s->gainLegendCentre (2));
    EXPECT_EQ (s->getGainIndex(), 4) << "a gain legend turns the gain";

    // Puts the gain on its last step first, so the wheel has nowhere to go and the third count,
    // the value changes, stays at 0.
    tree.setPlain (gainId, 10.0f);
    gestures.reset();
    mouse.wheelUp ({ 290.0f, 12.0f });
    EXPECT_EQ (s->getGainIndex(), 10);
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 1, 0 })) << "at the bound the gesture opens and closes";
    EXPECT_FALSE (gestures.anyOpen());
}

// The range comes from the parameter and the legends from the labels: five labels leave steps 5
// and 6 reachable by wheel, but without text and without a place to click.
TEST_F (ApiDualSwitchTest, FewerLabelsStillReachTheLastStepAndOnlyTheirLegendsExist)
{
    auto s = makeSwitch ({ "2.5", "5", "7", "10", "12.5" });
    Mouse mouse (*s);
    mouse.wheelUp (c, 5);
    EXPECT_EQ (s->getFreqIndex(), 6);
    // Step 6 has no label, so the frequency part is empty and two spaces remain before the slash.
    EXPECT_EQ (s->getTooltip(), "HF:  / 0");

    gestures.reset();
    // The centre of a legend can still be computed without its label, which gives the clicks a
    // definite spot that must not react.
    mouse.click (s->freqLegendCentre (5));
    mouse.click (s->freqLegendCentre (6));
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "no legend where none is drawn";
    EXPECT_EQ (s->legendAt (s->freqLegendCentre (4)).index, 4);
    EXPECT_EQ (s->freqLegendCentre (7), s->freqLegendCentre (6)) << "an eighth label would share the seventh's place";
}

TEST_F (ApiDualSwitchTest, HoverHighlightsTheLegendUnderTheMouse)
{
    auto s = makeSwitch();
    Mouse mouse (*s);
    // Legends 3 and 4 lie clear of the knob's shadow.
    mouse.moveTo (s->gainLegendCentre (3));
    EXPECT_EQ (s->getHover().index, 3);
    EXPECT_FALSE (s->getHover().onFreq);
    // Writes a picture for viewing; no check depends on it.
    kol::test::renderPng (*s, "apila2a-dualswitch-hover-gain");
    auto image = kol::test::snapshot (*s);
    EXPECT_GT (pixelsNear (image, s->gainLegendCentre (3), legendWhite), 0) << "a hovered gain legend is opaque";
    EXPECT_EQ (pixelsNear (image, s->gainLegendCentre (4), legendWhite), 0) << "the others are not";
    // An alpha of 0.88 is about 224 of 255, above the 200 asked for here and below the 250 that
    // the check before it requires.
    EXPECT_GT (pixelsNear (image, s->gainLegendCentre (4), legendWhite, 200), 0) << "but drawn at alpha 0.88";

    mouse.moveTo (s->freqLegendCentre (2));
    EXPECT_EQ (s->getHover().index, 2);
    EXPECT_TRUE (s->getHover().onFreq);
    image = kol::test::snapshot (*s);
    EXPECT_GT (pixelsNear (image, s->freqLegendCentre (2), freqBlue.brighter (0.5f)), 0) << "hovered";
    // Legend 3 is selected because this test leaves the frequency at its starting step.
    EXPECT_GT (pixelsNear (image, s->freqLegendCentre (3), freqBlue.brighter (0.35f)), 0) << "selected";
    EXPECT_GT (pixelsNear (image, s->freqLegendCentre (1), freqBlue), 0) << "plain";
    // Guards the tolerance: if plain and hovered blue were close enough to be confused, the checks
    // above would pass for any state.
    EXPECT_EQ (pixelsNear (image, s->freqLegendCentre (1), freqBlue.brighter (0.5f)), 0);

    mouse.moveTo (c + juce::Point<float> (0.0f, 0.3f * r));
    EXPECT_EQ (s->getHover().index, -1);
    // Hovers a legend again, so that leaving the component has something to clear.
    mouse.moveTo (s->freqLegendCentre (2));
    mouse.leave();
    EXPECT_EQ (s->getHover().index, -1);
}

// The centre is assigned directly, with no resize, so the cached image has to be checked against
// the geometry it was drawn for. A cache that watched the size alone would show the knob 6 px too
// high.
TEST_F (ApiDualSwitchTest, CachedFaceFollowsAKnobMovedWithinTheSameBounds)
{
    ApiDualSwitch band (tree.param ("eq.api550a.lowFrequencyHz"), tree.param ("eq.api550a.lowGainDb"), "LF", "Hz",
        { "30", "40", "50", "100", "200", "300", "400" });
    band.setBounds (0, 0, 300, 252);
    band.centre = { 150.0f, 110.0f };
    band.radius = 52.0f;
    const auto before = kol::test::snapshot (band);
    band.centre = { 150.0f, 116.0f };
    const auto moved = kol::test::snapshot (band);
    EXPECT_FALSE (kol::test::identical (before, moved));

    // Bound to the same parameters and given the final geometry from the start. An exact match
    // shows that nothing of the earlier face is left in the moved one.
    ApiDualSwitch fresh (tree.param ("eq.api550a.lowFrequencyHz"), tree.param ("eq.api550a.lowGainDb"), "LF", "Hz",
        { "30", "40", "50", "100", "200", "300", "400" });
    fresh.setBounds (0, 0, 300, 252);
    fresh.centre = { 150.0f, 116.0f };
    fresh.radius = 52.0f;
    EXPECT_TRUE (kol::test::identical (moved, kol::test::snapshot (fresh))) << "as if drawn there from the start";
}

} // namespace
