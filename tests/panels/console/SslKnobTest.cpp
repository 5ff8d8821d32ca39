// SslKnob: press zone, the travel law (190 px per travel, dead band 0.0005), ends, the log and
// inverted travels, the wheel, host values, faces and the two looks.

#include "panels/console/SslKnob.h"
#include "harness/Harness.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// The step noted with each ID sets the tolerances below: a plain value read back from the tree is
// compared to within about half a step, 0.051 for a step of 0.1.
constexpr auto gainId = "eq.ssl9kj.hfGainDb"; // −20 … 20 dB, step 0.1
constexpr auto freqId = "eq.ssl9kj.hfFrequencyHz"; // 1500 … 16000 Hz, step 1
constexpr auto ratioId = "comp.ssl9kj.ratio"; // 1 … 20, step 0.1
constexpr float pi = juce::MathConstants<float>::pi;

class SslKnobTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.ssl9kj.", "comp.ssl9kj." } };
    // Declared after the tree so that it is destroyed first and can still take its listeners off
    // living parameters.
    kol::test::GestureCounter gestures { tree.processor() };

    /** A 100 × 100 knob (centre (50, 50), radius 32) on the parameter between min and max. */
    std::unique_ptr<SslKnob> makeKnob (const char* id, float minValue, float maxValue)
    {
        auto knob = std::make_unique<SslKnob> (tree.param (id), minValue, maxValue, juce::Colour (0xff3c78c8u));
        knob->setBounds (0, 0, 100, 100);
        // Drops whatever was counted before and during construction, so a test's counts start with
        // the knob it has just been given.
        gestures.reset();
        return knob;
    }

    static constexpr juce::Point<float> centre { 50.0f, 50.0f };
    // Arc length over radius gives radians: 95 px at radius 30 is 3.17 rad, about 181.4°. The
    // result holds only for a drag run at the same radius d.
    static float pxToDeg (float px, float d = 30.0f) { return juce::radiansToDegrees (px / d); }
};

TEST_F (SslKnobTest, PressBeyondOnePointThreeRadiiStartsNothing)
{
    tree.setPlain (gainId, -20.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    EXPECT_FLOAT_EQ (knob->knobRadius(), 32.0f);
    // Declared after the knob, so it goes first and can release the buttons and take the knob off
    // the desktop while the knob still exists.
    Mouse mouse (*knob);
    // The zone ends at 1.3 · 32 = 41.6 px. This press lies at 41.92 px, just outside, and the one
    // below at 41.28 px, just inside; both make the same 60° clockwise drag, so only the distance
    // decides.
    mouse.dragArc (centre, 1.31f * 32.0f, 100.0f, 160.0f);
    EXPECT_EQ (gestures.of (gainId), (GestureCounts {}));
    mouse.dragArc (centre, 1.29f * 32.0f, 100.0f, 160.0f);
    EXPECT_EQ (gestures.begins (gainId), 1);
    EXPECT_EQ (gestures.ends (gainId), 1);
    EXPECT_GT (tree.plain (gainId), -20.0f);
}

TEST_F (SslKnobTest, ArcOf190PixelsIsTheWholeTravel)
{
    tree.setPlain (gainId, -20.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    Mouse mouse (*knob);
    // 95 px is half of the 190 px travel, so 20 of the 40 dB: −20 becomes 0.
    mouse.dragArc (centre, 30.0f, 200.0f, 200.0f + pxToDeg (95.0f), 1.0f);
    EXPECT_NEAR (tree.plain (gainId), 0.0f, 0.051f);
    EXPECT_NEAR (knob->getValue(), 0.0f, 0.01f);
    // Goes on from the 0 dB the first drag left: 47.5 px is a quarter of the travel, so 10 dB
    // more. A move of 0.25° is about 0.13 px, still above the dead band's 0.095 px.
    mouse.dragArc (centre, 30.0f, 200.0f, 200.0f + pxToDeg (47.5f), 0.25f);
    EXPECT_NEAR (tree.plain (gainId), 10.0f, 0.051f) << "the same law with finer moves";
    EXPECT_EQ (gestures.begins (gainId), 2);
    EXPECT_EQ (gestures.ends (gainId), 2);
}

TEST_F (SslKnobTest, VerySlowDragsCollectUntilTheyPassTheDeadBand)
{
    tree.setPlain (gainId, 0.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    Mouse mouse (*knob);
    mouse.press (Mouse::onArc (centre, 30.0f, 90.0f));
    // 0.09 px of arc: below 0.0005 of travel (0.095 px).
    mouse.arcTo (centre, 30.0f, 90.0f, 90.0f + pxToDeg (0.09f), pxToDeg (0.03f));
    EXPECT_EQ (gestures.changes (gainId), 0);
    EXPECT_FLOAT_EQ (knob->getValue(), 0.0f);
    mouse.arcTo (centre, 30.0f, 90.0f + pxToDeg (0.09f), 90.0f + pxToDeg (0.12f), pxToDeg (0.03f));
    // 40 · 0.12 / 190 is about 0.025 dB, which is reached only if the first 0.09 px count as well;
    // a knob that threw small moves away would stay at 0. The knob is read here because the amount
    // is below the parameter's 0.1 dB step.
    EXPECT_NEAR (knob->getValue(), 40.0f * 0.12f / 190.0f, 1.0e-4f) << "the whole collected arc at once";
    mouse.release();
}

TEST_F (SslKnobTest, EndsHoldAndAReversalMovesAtOnce)
{
    tree.setPlain (gainId, 19.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    Mouse mouse (*knob);
    mouse.press (Mouse::onArc (centre, 30.0f, 90.0f));
    // 110° at radius 30 is about 57.6 px or 12.1 dB, far more than the 1 dB left before the end.
    mouse.arcTo (centre, 30.0f, 90.0f, 200.0f);
    EXPECT_FLOAT_EQ (tree.plain (gainId), 20.0f);
    // 4.75 px is a fortieth of the travel, 1 dB back. If the overshoot of about 11 dB were
    // remembered, it would have to be unwound first and the value would still be 20.
    mouse.arcTo (centre, 30.0f, 200.0f, 200.0f - pxToDeg (4.75f), 0.5f);
    mouse.release();
    EXPECT_NEAR (tree.plain (gainId), 19.0f, 0.051f);
}

TEST_F (SslKnobTest, DragThroughTheBottomGapIsASmallMove)
{
    tree.setPlain (gainId, 0.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    Mouse mouse (*knob);
    // A single move crosses 6 o'clock, where an angle measured from 12 o'clock flips from 180° to
    // −180°. It must count as the short 20° arc, 10.5 px or about 2.2 dB, not as 340° the other
    // way.
    mouse.dragArc (centre, 30.0f, 170.0f, 190.0f, 20.0f);
    EXPECT_NEAR (tree.plain (gainId), 40.0f * (30.0f * 20.0f * pi / 180.0f) / 190.0f, 0.051f);
}

TEST_F (SslKnobTest, LogTravelPutsTheGeometricMeanAtTwelveOClock)
{
    tree.setPlain (freqId, 1500.0f);
    auto knob = makeKnob (freqId, 1500.0f, 16000.0f);
    knob->logScale = true;
    // About 4899 Hz. On a log travel equal ratios take equal arcs, so this value lies at half
    // travel, midway between 225° and 495°: 360°, or 2π.
    const auto mean = std::sqrt (1500.0f * 16000.0f);
    EXPECT_NEAR (knob->valueAt (0.5f), mean, 0.5f);
    EXPECT_NEAR (knob->angleFor (mean), 2.0f * pi, 1.0e-4f);
    EXPECT_NEAR (knob->travelFor (16000.0f), 1.0f, 1.0e-6f);

    Mouse mouse (*knob);
    mouse.dragArc (centre, 30.0f, 200.0f, 200.0f + pxToDeg (95.0f), 1.0f);
    EXPECT_NEAR (tree.plain (freqId), mean, 3.0f);
}

TEST_F (SslKnobTest, InvertedKnobRunsTheOtherWay)
{
    auto knob = makeKnob (ratioId, 1.0f, 20.0f);
    // Inverting swaps the ends: the maximum sits at 225° and the minimum at 495°.
    knob->inverted = true;
    EXPECT_NEAR (knob->angleFor (20.0f), juce::degreesToRadians (225.0f), 1.0e-5f);
    EXPECT_NEAR (knob->angleFor (1.0f), juce::degreesToRadians (495.0f), 1.0e-5f);

    tree.setPlain (ratioId, 10.0f);
    Mouse mouse (*knob);
    // 19 px is a tenth of the travel, 1.9 of the range of 19, taken off because the knob is
    // inverted. The wheel step below is a hundredth, 0.19, and starts from the 8.1 left here.
    mouse.dragArc (centre, 30.0f, 90.0f, 90.0f + pxToDeg (19.0f), 1.0f);
    EXPECT_NEAR (tree.plain (ratioId), 10.0f - 1.9f, 0.051f) << "clockwise lowers";
    mouse.wheelUp (centre);
    EXPECT_NEAR (tree.plain (ratioId), 8.1f - 0.19f, 0.051f) << "wheel-up lowers";
}

TEST_F (SslKnobTest, EachWheelEventIsOneGestureOfOneHundredthOfTravel)
{
    tree.setPlain (gainId, 0.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    Mouse mouse (*knob);
    // One step is 0.01 · 40 = 0.4 dB, so five make 2.0 dB, each with its own begin, end and value.
    mouse.wheelUp (centre, 5);
    EXPECT_NEAR (tree.plain (gainId), 2.0f, 0.051f);
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 5, 5, 5 }));
    mouse.wheel (centre, 0.0f, 3.0f);
    EXPECT_NEAR (tree.plain (gainId), 1.6f, 0.051f) << "no vertical movement: down";
    mouse.wheel (centre, 40.0f);
    EXPECT_NEAR (tree.plain (gainId), 2.0f, 0.051f) << "the size of the delta does not matter";

    tree.setPlain (gainId, -20.0f);
    // Clears the seven wheel gestures above, so that the counts below belong to the step at the
    // end alone.
    gestures.reset();
    mouse.wheelDown (centre);
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 1, 0 })) << "at the end: a gesture without a value";
    // This point is about 68 px from the centre, well outside the 41.6 px in which a press would
    // count.
    mouse.wheelUp ({ 2.0f, 2.0f });
    EXPECT_EQ (gestures.begins (gainId), 2) << "the wheel needs no press zone";
}

TEST_F (SslKnobTest, HostValuesFollowClampedToTheKnobsRangeAndNonNumbersAreIgnored)
{
    // The knob covers only half of the parameter's −20 … 20 dB. A host value beyond it stops the
    // knob at its end, while the tooltip goes on showing the parameter's true value.
    auto knob = makeKnob (gainId, -10.0f, 10.0f);
    tree.setPlain (gainId, 4.2f);
    EXPECT_FLOAT_EQ (knob->getValue(), 4.2f);
    EXPECT_EQ (knob->getTooltip(), "9KJ HF Gain  -  4.2");
    tree.setPlain (gainId, 15.0f);
    EXPECT_FLOAT_EQ (knob->getValue(), 10.0f);
    EXPECT_EQ (knob->getTooltip(), "9KJ HF Gain  -  15.0");
    // A normalised value belongs in 0 … 1; −3 lies far below it and must leave the knob at its own
    // lower end, not outside its range.
    tree.hostSet (gainId, -3.0f);
    EXPECT_FLOAT_EQ (knob->getValue(), -10.0f);
    tree.hostSet (gainId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (knob->getValue(), -10.0f);
    EXPECT_TRUE (kol::test::snapshot (*knob).isValid());

    // A text set from outside lasts only until the next host value, which writes the parameter's
    // name and value again.
    knob->setTooltip ("ein Hinweis");
    tree.setPlain (gainId, 1.0f);
    EXPECT_EQ (knob->getTooltip(), "9KJ HF Gain  -  1.0");
}

TEST_F (SslKnobTest, FaceReplacesTheScaleAndTheKnob)
{
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    tree.setPlain (gainId, 20.0f);
    float seenAngle = 0.0f, seenRadius = 0.0f;
    knob->radius = 20.0f;
    // This face draws nothing and only notes what it is given, so an empty picture proves that
    // neither the scale nor the knob body was painted beside it.
    knob->face = [&] (juce::Graphics&, juce::Point<float>, float r, float a)
    {
        seenRadius = r;
        seenAngle = a;
    };
    EXPECT_TRUE (kol::test::paintedArea (kol::test::snapshot (*knob)).isEmpty());
    EXPECT_FLOAT_EQ (seenRadius, 20.0f);
    EXPECT_NEAR (seenAngle, juce::degreesToRadians (495.0f), 1.0e-5f);
}

TEST_F (SslKnobTest, BothLooksPaintDeterministically)
{
    tree.setPlain (gainId, 6.0f);
    for (const auto skirted : { false, true })
    {
        auto knob = makeKnob (gainId, -20.0f, 20.0f);
        knob->skirted = skirted;
        kol::test::renderPng (*knob, skirted ? "console-sslknob-skirted" : "console-sslknob-classic");
        EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*knob, 2.0f), kol::test::snapshot (*knob, 2.0f)));
        // The scale's eleven dots sit at 1.375 r: the first at 7:30.
        const auto dot = apiPointOnCircle (centre, juce::degreesToRadians (225.0f), 1.375f * 32.0f);
        // 1.375 · 32 is 44 px, which puts the dot near (18.9, 81.1). The limit of 60 out of 255
        // lets the dot cover the pixel only in part.
        EXPECT_GT (kol::test::pixelAt (kol::test::snapshot (*knob), dot).getAlpha(), 60);
    }
}

} // namespace

namespace
{

// The same knob is painted again after each change of value, radius and look. The fields are
// assigned directly, with no call to tell the knob, so a picture kept from an earlier state would
// differ from the fresh one and fail.
TEST_F (SslKnobTest, PictureFollowsTheValueTheRadiusAndTheLook)
{
    tree.setPlain (gainId, -10.0f);
    auto knob = makeKnob (gainId, -20.0f, 20.0f);
    knob->skirted = true;
    const auto before = kol::test::snapshot (*knob);
    EXPECT_TRUE (kol::test::identical (before, kol::test::snapshot (*knob)));

    // Each change shows exactly what a knob painted afresh in that state shows.
    const auto fresh = [this] (bool skirted, float radius)
    {
        // The new knob takes its value from the tree as it stands at the call, so the tree has to
        // be set before the comparison. Radius 0 must look the same as a radius that was never
        // set.
        auto other = makeKnob (gainId, -20.0f, 20.0f);
        other->skirted = skirted;
        other->radius = radius;
        return kol::test::snapshot (*other);
    };
    tree.setPlain (gainId, 12.0f);
    EXPECT_FALSE (kol::test::identical (before, kol::test::snapshot (*knob))) << "the host turned it";
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*knob), fresh (true, 0.0f)));
    knob->radius = 24.0f;
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*knob), fresh (true, 24.0f)));
    knob->skirted = false;
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*knob), fresh (false, 24.0f)));
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*knob, 2.0f),
        [&]
        {
            // The look is not set here, so the comparison also relies on a new knob not being
            // skirted.
            auto other = makeKnob (gainId, -20.0f, 20.0f);
            other->radius = 24.0f;
            return kol::test::snapshot (*other, 2.0f);
        }()))
        << "at twice the pixel scale";
}

} // namespace
