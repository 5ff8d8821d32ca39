// The Trident A-Range controls: the frequency knob's four angles, legend clicks, hover and drag
// law (20 px of arc per position, a 10 px lever at least); the fader's printed-scale mapping
// both ways, its grab and jump, wheel steps and end stops; the key's lamp.

#include "harness/Harness.h"
#include "panels/console/TridentFader.h"
#include "panels/console/TridentKey.h"
#include "panels/console/TridentKnob.h"
#include "panels/kit/Geometry.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

constexpr auto freqId = "eq.arange.lowFrequencyHz";
constexpr auto gainId = "eq.arange.lowGainDb";
const juce::StringArray lowLegends { "50", "80", "100", "150" };

// The tree comes before the counter, which is built from the tree's processor. Controls made by
// the two helpers refer to parameters of the tree and live within the test's body, so they are
// gone before the fixture is.
class TridentControlsTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.arange." } };
    kol::test::GestureCounter gestures { tree.processor() };

    /** A 100 × 100 knob: centre (50, 50), radius 30. */
    std::unique_ptr<TridentKnob> makeKnob()
    {
        auto knob = std::make_unique<TridentKnob> (tree.param (freqId), lowLegends);
        knob->setBounds (0, 0, 100, 100);
        // Changes made before this call are not counted, so a test can set its starting value
        // first and then make the control.
        gestures.reset();
        return knob;
    }

    /** A 40 × 544 fader: unit 10 px, so a fader unit reads as ten pixels. */
    std::unique_ptr<TridentFader> makeFader()
    {
        auto fader = std::make_unique<TridentFader> (tree.param (gainId));
        // A fader is 54.4 units high, so 544 px gives 10 px per unit.
        fader->setBounds (0, 0, 40, 544);
        gestures.reset();
        return fader;
    }

    static constexpr juce::Point<float> centre { 50.0f, 50.0f };
};

TEST_F (TridentControlsTest, KnobPointsAtItsFourAnglesAndItsLegendsSelectThemWhenClicked)
{
    EXPECT_FLOAT_EQ (TridentKnob::deg (0), -44.0f);
    EXPECT_FLOAT_EQ (TridentKnob::deg (1), -13.0f);
    EXPECT_FLOAT_EQ (TridentKnob::deg (2), 18.0f);
    EXPECT_FLOAT_EQ (TridentKnob::deg (3), 48.0f);
    // An index outside 0 to 3 is held to the nearest end, so a knob with more legends than angles
    // still gets a valid angle.
    EXPECT_FLOAT_EQ (TridentKnob::deg (7), 48.0f) << "extra legends stand with the last";
    EXPECT_FLOAT_EQ (TridentKnob::deg (-1), -44.0f);

    auto knob = makeKnob();
    Mouse mouse (*knob);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        const auto legend = knob->legendCentre (i);
        EXPECT_NEAR (legend.getDistanceFrom (centre), 1.62f * 30.0f, 1.0e-3f);
        // The angles are compared within a full turn from 0 to 360°, so the two negative ones are
        // raised by 360: −44° becomes 316°.
        EXPECT_NEAR (n73::angleAt (legend, centre),
            juce::degreesToRadians (TridentKnob::deg (i) + (i < 2 ? 360.0f : 0.0f)), 1.0e-4f);

        // Cleared on each pass, so the count checked after the loop belongs to the last click
        // alone, the one from position 2 to 3.
        gestures.reset();
        mouse.click (legend);
        EXPECT_FLOAT_EQ (tree.plain (freqId), float (i)) << "a click on the legend selects it";
        EXPECT_EQ (knob->getSelected(), i);
        EXPECT_EQ (knob->getTooltip(), "A-Range LF Freq  -  " + lowLegends[i]);

        // The pointer (0xfffcfcfa) lies along the selected angle and nowhere else.
        const auto image = kol::test::snapshot (*knob);
        for (int j = 0; j < 4; ++j)
        {
            // Samples 15 px from the centre along each of the four angles; exactly one of them may
            // be bright.
            const auto along = apiPointOnCircle (centre, juce::degreesToRadians (TridentKnob::deg (j)), 0.5f * 30.0f);
            const auto bright = kol::test::pixelAt (image, along).getBrightness() > 0.9f;
            EXPECT_EQ (bright, j == i) << "pointer at position " << j;
        }
    }
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 1, 1, 1 })) << "one complete gesture per click";

    // The hit box reaches 0.62 radii either side of the legend and 0.4 radii above and below it.
    const auto last = knob->legendCentre (3);
    // With a radius of 30 the box reaches 18.6 px sideways and 12 px up and down: 0.61 (18.3 px)
    // hits and 0.63 (18.9 px) misses. The last case, near a corner, still hits, so the area is a
    // rectangle and not an ellipse.
    for (const auto& [dx, dy, hit] : { std::tuple { 0.61f, 0.0f, 3 }, { 0.63f, 0.0f, -1 }, { 0.0f, 0.39f, 3 },
             { 0.0f, 0.41f, -1 }, { -0.61f, 0.39f, 3 } })
        EXPECT_EQ (knob->legendAt (last + juce::Point<float> (dx, dy) * 30.0f), hit) << dx << ", " << dy;

    gestures.reset();
    mouse.click (knob->legendCentre (3));
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "the legend of the position shown sends nothing";
    // 1.45 radii is 43.5 px straight below the centre, just past the limit of 42 px and clear of
    // the legends.
    mouse.click ({ 50.0f, 50.0f + 1.45f * 30.0f });
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "a press beyond 1.4 radii is ignored";
}

TEST_F (TridentControlsTest, KnobHoverLightsTheLegendUnderTheMouseAndLeavingClearsIt)
{
    auto knob = makeKnob();
    Mouse mouse (*knob);
    mouse.moveTo (knob->legendCentre (2));
    EXPECT_EQ (knob->getHover(), 2);
    EXPECT_EQ (knob->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    mouse.moveTo (centre);
    EXPECT_EQ (knob->getHover(), -1);
    EXPECT_EQ (knob->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // Moves onto a legend again first, so that the hover is cleared by the mouse leaving and not
    // by the earlier move to the centre.
    mouse.moveTo (knob->legendCentre (1));
    mouse.leave();
    EXPECT_EQ (knob->getHover(), -1);
}

// The arc is the angle turned times the lever, the pointer's distance from the centre. Every full
// 20 px moves one position and is taken off; the signed rest stays for the next movement.
TEST_F (TridentControlsTest, KnobTurnsOnePositionPerTwentyPixelsOfArcWithATenPixelLeverAtLeast)
{
    struct Case
    {
        const char* what;
        float distance, fromDeg, toDeg;
        int start, end;
        float arcLeft;
    };
    // At 8 px a full turn is counted as 10 × 2π = 62.8 px, three positions with 2.8 px left; the
    // true distance would give only 50.3 px and two positions. At 20 px it is 125.7 px, or six
    // steps: only three can move the knob, but all 120 px are used up, leaving 5.7.
    const auto twoPi = juce::MathConstants<float>::twoPi;
    const Case cases[] = {
        // Pressed below the knob, away from the legends.
        { "19 px of arc stays in the arc", 40.0f, 180.0f, 180.0f + juce::radiansToDegrees (19.0f / 40.0f), 1, 1,
            19.0f },
        { "21 px of arc is one position", 40.0f, 180.0f, 180.0f + juce::radiansToDegrees (21.0f / 40.0f), 1, 2, 1.0f },
        { "counter-clockwise lowers it", 40.0f, 180.0f, 180.0f - juce::radiansToDegrees (41.0f / 40.0f), 3, 1, -1.0f },
        { "a full turn at 8 px counts a 10 px lever", 8.0f, 180.0f, 540.0f, 0, 3, 10.0f * twoPi - 60.0f },
        { "past the last position the steps are used up", 20.0f, 180.0f, 540.0f, 0, 3, 20.0f * twoPi - 120.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Set before the knob is made: the knob then starts there, and the helper clears the count
        // of this change.
        tree.setPlain (freqId, float (c.start));
        auto knob = makeKnob();
        Mouse mouse (*knob);
        // The last argument keeps the button down after the drag, so the remaining arc and the
        // open gesture can be checked before the release.
        mouse.dragArc (centre, c.distance, c.fromDeg, c.toDeg, 2.0f, true);
        EXPECT_EQ (knob->getSelected(), c.end);
        EXPECT_FLOAT_EQ (tree.plain (freqId), float (c.end));
        EXPECT_NEAR (knob->arcAccum(), c.arcLeft, 0.05f);
        EXPECT_TRUE (knob->isDragging());
        EXPECT_TRUE (gestures.anyOpen());
        mouse.release();
        EXPECT_FALSE (knob->isDragging());
        EXPECT_EQ (gestures.of (freqId).begins, 1);
        EXPECT_EQ (gestures.of (freqId).ends, 1) << "the gesture closes even without a step";
    }
}

TEST_F (TridentControlsTest, KnobWheelMovesOnePositionPerEventAndFollowsOddHostValues)
{
    tree.setPlain (freqId, 1.0f);
    auto knob = makeKnob();
    Mouse mouse (*knob);
    mouse.wheelUp (centre);
    EXPECT_EQ (knob->getSelected(), 2);
    mouse.wheel (centre, 0.0f);
    EXPECT_EQ (knob->getSelected(), 1) << "a zero vertical delta is down";
    // One complete gesture for each of the two wheel events.
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 2, 2, 2 }));

    // The host's change is counted too, so the reset has to come after it.
    tree.setPlain (freqId, 0.0f);
    gestures.reset();
    mouse.wheelDown (centre);
    EXPECT_EQ (gestures.of (freqId), (GestureCounts { 1, 1, 0 }))
        << "at the end stop the gesture still opens and closes";

    // Values beyond 0 to 1 are held to the end positions; 0.34 × 3 = 1.02 rounds to position 1.
    for (const auto& [normalised, expected] : { std::pair { 1.7f, 3 }, { -0.5f, 0 }, { 0.34f, 1 } })
    {
        tree.hostSet (freqId, normalised);
        EXPECT_EQ (knob->getSelected(), expected) << normalised;
    }
}

// One function gives units from the fader's top, the other takes units from the plate's top;
// TridentFader::top is the distance between them and has to be added before going back.
TEST_F (TridentControlsTest, FaderScaleMapsGainAndHeightBothWaysOverTheWholeTravel)
{
    EXPECT_FLOAT_EQ (TridentFader::yForDb (15.0f), 10.0f);
    EXPECT_FLOAT_EQ (TridentFader::yForDb (0.0f), 27.2f);
    EXPECT_FLOAT_EQ (TridentFader::yForDb (-15.0f), 44.4f);
    // The 0 dB mark is at 52 on the plate and the 3 dB mark at 47, so 1.5 dB lies at 49.5.
    EXPECT_NEAR (TridentFader::yForDb (1.5f) + TridentFader::top, 49.5f, 1.0e-4f) << "halfway between 3 and 0 dB";
    EXPECT_FLOAT_EQ (TridentFader::yForDb (40.0f), 10.0f) << "held to +15 dB";
    EXPECT_FLOAT_EQ (TridentFader::yForDb (-40.0f), 44.4f);
    // At the scale's marks the mapping must give the printed value itself, with no trace of the
    // interpolation between them.
    for (size_t j = 0; j < TridentFader::dbs.size(); ++j)
        EXPECT_FLOAT_EQ (TridentFader::dbForY (TridentFader::ys[j]), TridentFader::dbs[j]);
    EXPECT_FLOAT_EQ (TridentFader::dbForY (0.0f), 15.0f) << "above the +15 dB point";
    EXPECT_FLOAT_EQ (TridentFader::dbForY (100.0f), -15.0f) << "below the -15 dB point";

    auto lastY = -1.0f;
    // Counts in whole tenths so that no rounding error builds up over the 301 values.
    for (int tenths = -150; tenths <= 150; ++tenths)
    {
        const auto db = 0.1f * float (tenths);
        const auto y = TridentFader::yForDb (db);
        EXPECT_NEAR (TridentFader::dbForY (y + TridentFader::top), db, 1.0e-4f) << db;
        // The first value has no predecessor to be compared with.
        if (tenths > -150)
        {
            EXPECT_LT (y, lastY) << "higher gain, higher cap";
        }
        lastY = y;
    }
    for (int step = 0; step <= 344; ++step)
    {
        // Runs over the whole travel in plate units, from 10 + 24.8 = 34.8 at +15 dB to 44.4 +
        // 24.8 = 69.2 at −15 dB.
        const auto y = 34.8f + 0.1f * float (step);
        EXPECT_NEAR (TridentFader::yForDb (TridentFader::dbForY (y)) + TridentFader::top, y, 1.0e-4f) << y;
    }
}

TEST_F (TridentControlsTest, FaderGrabsItsCapOrJumpsUnderThePointerAndFollowsIt)
{
    tree.setPlain (gainId, 0.0f);
    auto fader = makeFader();
    Mouse mouse (*fader);
    EXPECT_FLOAT_EQ (fader->capCentreY(), 272.0f);

    // 50 px below the cap's centre is still on the cap. This offset is kept during the drag, so
    // the pointer at 222 puts the cap's centre at 172.
    mouse.press ({ 20.0f, 272.0f + 50.0f });
    EXPECT_FLOAT_EQ (tree.plain (gainId), 0.0f) << "a press on the cap leaves the value";
    // The press opens the gesture but changes nothing yet.
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 0, 0 }));
    mouse.dragTo ({ 20.0f, 172.0f + 50.0f });
    // Cap centre at 17.2 fader units, 42.0 on the plate: 9 dB less 2/3.3 of the 3 dB to the 6 dB point.
    EXPECT_NEAR (tree.plain (gainId), 7.2f, 1.0e-4f) << "the cap follows the pointer, held where it was grabbed";
    mouse.release();
    EXPECT_EQ (gestures.of (gainId).ends, 1);

    tree.setPlain (gainId, 0.0f);
    // 150 px below the centre is off the cap, so the cap's centre moves to the pointer at 422 px:
    // 42.2 units, or 67.0 on the plate.
    mouse.press ({ 20.0f, 272.0f + 150.0f });
    EXPECT_NEAR (tree.plain (gainId), -12.6f, 1.0e-4f) << "a press beside the cap jumps to the pointer";
    mouse.dragTo ({ 20.0f, 0.0f });
    EXPECT_FLOAT_EQ (tree.plain (gainId), 15.0f);
    // The pointer is now below the fader's lower edge at 544 px; the drag goes on and the value is
    // held at the end of the scale.
    mouse.dragTo ({ 20.0f, 600.0f });
    EXPECT_FLOAT_EQ (tree.plain (gainId), -15.0f);
    mouse.release();
    EXPECT_FALSE (fader->isDragging());
    EXPECT_FALSE (gestures.anyOpen());
}

TEST_F (TridentControlsTest, FaderWheelStepsHalfADecibelAndHoldsAtTheEnds)
{
    tree.setPlain (gainId, 1.0f);
    auto fader = makeFader();
    Mouse mouse (*fader);
    mouse.wheelUp ({ 20.0f, 300.0f });
    EXPECT_FLOAT_EQ (tree.plain (gainId), 1.5f);
    EXPECT_EQ (fader->getTooltip(), "A-Range LF Gain  -  " + tree.param (gainId).getCurrentValueAsText());
    // The value goes from 1.5 to 1 and then to 0.5, as the zero delta and the wheel down both
    // lower it by one step.
    mouse.wheel ({ 20.0f, 300.0f }, 0.0f);
    mouse.wheelDown ({ 20.0f, 300.0f });
    EXPECT_FLOAT_EQ (tree.plain (gainId), 0.5f) << "a zero vertical delta is down";
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 3, 3, 3 }));

    tree.setPlain (gainId, 15.0f);
    gestures.reset();
    // The gesture is still opened and closed, but no change is sent because the value can't rise
    // above +15 dB.
    mouse.wheelUp ({ 20.0f, 300.0f });
    EXPECT_EQ (gestures.of (gainId), (GestureCounts { 1, 1, 0 })) << "at the end stop";
    EXPECT_FLOAT_EQ (fader->getValueDb(), 15.0f);

    tree.hostSet (gainId, 1.4f);
    EXPECT_FLOAT_EQ (fader->getValueDb(), 15.0f);
    // The fader keeps the last value it showed, the +15 dB to which the host's 1.4 was held just
    // before.
    tree.hostSet (gainId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (fader->getValueDb(), 15.0f) << "a value that is not a number is ignored";
}

// Covers all four combinations: a plain key is lit while it is on, an inverted one while it is
// off.
TEST_F (TridentControlsTest, KeyShowsItsAmberLampWhileLit)
{
    const juce::Colour amber (0xffd6be28u);
    for (const auto inverted : { false, true })
        for (const auto on : { false, true })
        {
            TridentKey key ("EQ in / out", inverted);
            key.setBounds (0, 0, 60, 32);
            // Sets the state without telling any listener; the lamp must follow the state alone.
            key.setToggleState (on, juce::dontSendNotification);
            EXPECT_EQ (key.getTooltip(), "EQ in / out");
            EXPECT_EQ (key.getButtonText(), "EQ in / out");
            EXPECT_EQ (key.isLit(), on != inverted);
            // The lamp is 0.18 of the key's height in from the right edge, so 5.8 px here, at x =
            // 54.2 and half the height.
            const auto lamp = kol::test::pixelAt (kol::test::snapshot (key), { 60.0f - 0.18f * 32.0f, 16.0f });
            EXPECT_EQ (kol::test::near (lamp, amber, 8), key.isLit())
                << "inverted " << inverted << ", on " << on << ": " << lamp.toDisplayString (true);
        }
}

} // namespace
