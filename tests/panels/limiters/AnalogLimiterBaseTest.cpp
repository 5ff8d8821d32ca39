// The limiter faceplates' base: the 50 ms poll and its thresholds, placing controls, the knurled
// face, the switches' central box, the scale ring, the meter face, the flat key, and controls
// whose attachments are gone before the controls themselves.

#include "panels/console/AnalogLimiterBase.h"
#include "LimiterTestSupport.h"
#include "panels/console/LimKey.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/La2aToggle.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using limtest::polar;

namespace
{

// Blue (be) far outweighs red (28) in this colour. The knurled face test relies on that to tell
// the knob's body from a white pointer or the black background.
const juce::Colour face { 0xff2878beu };

/** A faceplate on the base with one of each control, its members opened up for the tests. */
class ProbePanel : public AnalogLimiterBase
{
public:
    // The three controls come back as references and initialise the members in declaration order:
    // knob, switch, toggle. The switch takes nine labels and nine angles that pair up by index.
    // The angles advance by 35° and wrap past the top, so 340° is followed by 15°.
    ProbePanel (juce::AudioProcessorValueTreeState& tree, limtest::Readings& r)
        : AnalogLimiterBase (tree, r.grDb, r.level)
        , knob (pot ("limiter.dbx160.threshold", -40.0f, 10.0f, face, juce::Colours::white))
        , sw (step ("limiter.dbx160.ratio", { "1:1", "1.5", "2", "3", "4", "6", "10", "20", "inf" },
              { 200.0f, 235.0f, 270.0f, 305.0f, 340.0f, 15.0f, 50.0f, 85.0f, 120.0f }, face, juce::Colours::white))
        , toggle (own (std::make_unique<La2aToggle> ("POWER", true)))
    {
        // The toggle is only handed over by own, so it has to be shown and bound here. The tests
        // use the knob and the switch with no such calls after pot and step.
        addAndMakeVisible (toggle);
        attach ("limiter.dbx160.bypass", toggle);
    }

    // A plain black ground means that any colour the pixel tests find comes from a control.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    using AnalogLimiterBase::lastGr;
    using AnalogLimiterBase::lastLevel;
    using AnalogLimiterBase::ringT;

    // These are references to controls handed to the base, so they are valid only as long as the
    // panel itself.
    NevePot& knob;
    NeveBlueSwitch& sw;
    La2aToggle& toggle;
};

class AnalogLimiterBaseTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "limiter.dbx160." } };
    // The panel sees later changes to these fields, so a test sets a value and then ticks the
    // poll. As a member of the fixture the readings outlive the panels made in the test bodies.
    limtest::Readings readings;
};

// Steps a sequence of readings through the poll and checks after each tick both what was repainted
// and what the panel now holds.
TEST_F (AnalogLimiterBaseTest, PollTakesBothReadingsOverPastItsThresholdsAndRepaintsTheWholePanel)
{
    ProbePanel panel (tree.state(), readings);
    // The panel needs a size, because the repainted area is compared with its local bounds.
    panel.setBounds (0, 0, 200, 100);
    panel.setVisible (true);
    EXPECT_TRUE (panel.isTimerRunning());
    EXPECT_EQ (panel.getTimerInterval(), 50);

    // The rows form one sequence: each starts from the values the row before left behind, so they
    // can't be reordered freely. For example, a level of 0.0036 is taken over because it lies
    // 0.0021 from the held 0.0015, while 0.09 dB is not, being 0.0399 from the held 0.0501.
    struct Step
    {
        float gr, level;
        bool repaints;
        // The values the panel must hold after the tick; on a row without a repaint they equal
        // those of the row before.
        float shownGr, shownLevel;
    };
    // Each reading is measured against what was last taken over, not against the last reading.
    const Step steps[] = {
        { 0.05f, 0.0f, false, 0.0f, 0.0f }, // exactly the threshold: nothing
        { 0.0f, 0.002f, false, 0.0f, 0.0f },
        { 0.04f, 0.0015f, false, 0.0f, 0.0f },
        { 0.0501f, 0.0015f, true, 0.0501f, 0.0015f }, // both taken over, though only one moved
        { 0.0501f, 0.0036f, true, 0.0501f, 0.0036f },
        { 0.09f, 0.0036f, false, 0.0501f, 0.0036f },
        { 12.0f, 0.5f, true, 12.0f, 0.5f },
        { std::numeric_limits<float>::quiet_NaN(), 0.5f, false, 12.0f, 0.5f }, // not a number: kept
        { std::numeric_limits<float>::quiet_NaN(), 0.9f, true, 12.0f, 0.9f },
        { 0.0f, std::numeric_limits<float>::quiet_NaN(), true, 0.0f, 0.9f },
    };
    // The last rows mix a valid reading with one that is not a number. A level of 0.9 is still
    // taken over and repaints, while the gain reduction beside it stays at 12, so the two are
    // guarded separately.
    for (const auto& s : steps)
    {
        // A fresh probe for each step, made before the tick, keeps repaints of earlier steps out
        // of the result.
        kol::test::RepaintProbe probe (panel);
        readings.grDb = s.gr;
        readings.level = s.level;
        kol::test::tick (panel);
        SCOPED_TRACE (juce::String (s.gr) + " dB, " + juce::String (s.level));
        if (s.repaints)
        {
            ASSERT_FALSE (probe.nothingRepainted());
            // The union must equal the full bounds; a repaint of just the meter would fail here.
            EXPECT_EQ (probe.unionArea(), panel.getLocalBounds());
        }
        else
            EXPECT_TRUE (probe.nothingRepainted());
        // Checked on quiet steps too, since a value taken over without a repaint would shift the
        // reference for the next comparison.
        EXPECT_FLOAT_EQ (panel.lastGr, s.shownGr);
        EXPECT_FLOAT_EQ (panel.lastLevel, s.shownLevel);
    }
}

// Checks that a control gets whole-pixel bounds of three radii a side, while the fractional part
// of its centre is kept inside the control.
TEST_F (AnalogLimiterBaseTest, PutRoundsTheBoundsAndGivesKnobsTheirExactCentreAndRadius)
{
    ProbePanel panel (tree.state(), readings);
    // The bounds reach 1.5 radii from the centre: 100 − 15 = 85 and 50 − 15 = 35, with a side of
    // 30.
    AnalogLimiterBase::put (panel.knob, { 100.0f, 50.0f }, 10.0f);
    EXPECT_EQ (panel.knob.getBounds(), juce::Rectangle<int> (85, 35, 30, 30));
    EXPECT_FLOAT_EQ (panel.knob.knobRadius(), 10.0f);

    AnalogLimiterBase::put (panel.sw, { 100.0f, 50.0f }, 10.0f);
    EXPECT_EQ (panel.sw.getBounds(), juce::Rectangle<int> (85, 35, 30, 30));
    // The centre is in the switch's own coordinates: 100 − 85 = 15 and 50 − 35 = 15.
    EXPECT_EQ (panel.sw.centre(), juce::Point<float> (15.0f, 15.0f));
    EXPECT_FLOAT_EQ (panel.sw.knobRadius(), 10.0f);

    // Rounded bounds, and the switch still turns about the exact centre.
    AnalogLimiterBase::put (panel.sw, { 100.4f, 50.6f }, 10.3f);
    // The exact square starts at 100.4 − 15.45 = 84.95 and 50.6 − 15.45 = 35.15 and is 30.9 wide,
    // which rounds to 85, 35 and 31.
    EXPECT_EQ (panel.sw.getBounds(), juce::Rectangle<int> (85, 35, 31, 31));
    // The offset is taken from the rounded corner: 100.4 − 85 = 15.4 and 50.6 − 35 = 15.6. Half of
    // the rounded width, 15.5, would be wrong on both axes.
    EXPECT_NEAR (panel.sw.centre().x, 15.4f, 1.0e-4f);
    EXPECT_NEAR (panel.sw.centre().y, 15.6f, 1.0e-4f);

    // The toggle gets the same bounds rule, and its bounds are all that is checked for it.
    AnalogLimiterBase::put (panel.toggle, { 100.0f, 50.0f }, 10.0f);
    EXPECT_EQ (panel.toggle.getBounds(), juce::Rectangle<int> (85, 35, 30, 30));
}

// Places both controls at known angles and samples single pixels on and off their pointers.
TEST_F (AnalogLimiterBaseTest, KnobsAndSwitchesWearTheKnurledFaceWithTheirPointer)
{
    ProbePanel panel (tree.state(), readings);
    // Both controls fit inside: with a radius of 30 they reach 45 px from their centres, so x runs
    // from 15 to 105 and from 155 to 245, and y from 15 to 105.
    panel.setBounds (0, 0, 300, 120);
    AnalogLimiterBase::put (panel.knob, { 60.0f, 60.0f }, 30.0f);
    AnalogLimiterBase::put (panel.sw, { 200.0f, 60.0f }, 30.0f);
    tree.setPlain ("limiter.dbx160.threshold", -40.0f); // the start of the travel: 225°
    // The parameter holds an index, not a ratio: index 2 is the third label, "2", and the third
    // angle, 270°.
    tree.setPlain ("limiter.dbx160.ratio", 2.0f); // position 2 at 270°

    const auto image = kol::test::snapshot (panel);
    const juce::Point<float> knobCentre { 60.0f, 60.0f }, switchCentre { 200.0f, 60.0f };
    // 18 px is 0.6 of the radius, a point that the pointer must cover.
    EXPECT_TRUE (
        kol::test::colourNear (kol::test::pixelAt (image, polar (knobCentre, 18.0f, 225.0f)), juce::Colours::white, 8));
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (image, polar (switchCentre, 18.0f, 270.0f)), juce::Colours::white, 8));
    // Elsewhere on the body the gradient of the face colour, no pointer.
    for (const auto c : { knobCentre, switchCentre })
    {
        // 90° lies well away from both pointers, which stand at 225° and 270°.
        const auto body = kol::test::pixelAt (image, polar (c, 12.0f, 90.0f));
        // The limit on brightness rules out a white pointer, and more blue than red rules out the
        // black ground and any grey.
        EXPECT_LT (body.getBrightness(), 0.8f);
        EXPECT_GT (body.getFloatBlue(), body.getFloatRed());
    }
}

// Covers three zones of the switch by distance from its centre: the box that selects, the ring
// that drags, and the outside that ignores the mouse.
TEST_F (AnalogLimiterBaseTest, TheSwitchesCentralBoxSelectsTheFirstPositionAndTheRingAroundItDrags)
{
    ProbePanel panel (tree.state(), readings);
    panel.setBounds (0, 0, 200, 100);
    AnalogLimiterBase::put (panel.sw, { 100.0f, 50.0f }, 20.0f);
    kol::test::GestureCounter gestures (tree.processor());
    kol::test::Mouse mouse (panel);
    const auto id = "limiter.dbx160.ratio";

    // Starts away from the first position so that the click has something to change. The reset
    // then drops whatever this write was counted as.
    tree.setPlain (id, 6.0f);
    gestures.reset();
    // The point lies 10 px right of and 6 px above the centre, within the box's half extents of 11
    // and 7 px.
    mouse.click ({ 100.0f + 0.5f * 20.0f, 50.0f - 0.3f * 20.0f }); // inside 0.55 r × 0.35 r of the centre
    EXPECT_FLOAT_EQ (tree.plain (id), 0.0f);
    // The counts stand for begins, ends and changes: one complete gesture around a single write.
    EXPECT_EQ (gestures.of (id), (GestureCounts { 1, 1, 1 }));

    tree.setPlain (id, 4.0f);
    gestures.reset();
    // 16 px above the centre is outside the box's 7 px but within the 28 px reach of the ring.
    mouse.press ({ 100.0f, 50.0f - 0.8f * 20.0f });
    EXPECT_EQ (gestures.of (id), (GestureCounts { 1, 0, 0 })) << "a drag began, nothing selected";
    // The arc starts at 0° with a radius of 16, exactly where the button was pressed, so the drag
    // has no jump. Its length is 16 × 150° in radians, about 41.9 px.
    mouse.arcTo ({ 100.0f, 50.0f }, 16.0f, 0.0f, 150.0f); // 42 px of arc: two steps
    mouse.release();
    EXPECT_GT (tree.plain (id), 4.0f);
    EXPECT_EQ (gestures.begins (id), 1);
    EXPECT_EQ (gestures.ends (id), 1);

    gestures.reset();
    // 29 px above the centre is still inside the switch's square bounds, which reach 30 px, but
    // outside the round 28 px reach.
    mouse.click ({ 100.0f, 50.0f - 1.45f * 20.0f }); // beyond 1.4 r
    EXPECT_EQ (gestures.of (id), (GestureCounts {}));
}

TEST_F (AnalogLimiterBaseTest, ScaleRingRunsFrom225DegreesOverTheTopAndEmptyLabelsLeaveADot)
{
    ProbePanel panel (tree.state(), readings);
    const juce::Point<float> c { 100.0f, 100.0f };
    // Draws just the ring on an otherwise unpainted image, so the alpha of a pixel tells whether
    // the ring touched it.
    const auto paint = [&] (limui::Marks marks)
    {
        return kol::test::paintToImage (
            200, 200, [&] (juce::Graphics& g) { panel.ringT (g, c, 50.0f, marks, 10.0f, juce::Colours::white); });
    };
    const auto dots = paint ({ { 0.0f, "" }, { 0.5f, "" }, { 1.0f, "" } });
    // The marks at 0, 0.5 and 1 map to 225° + 270° × t, that is 225°, 360° and 495°. The dots sit
    // 43 px out, at 0.86 of the radius.
    for (const auto deg : { 225.0f, 360.0f, 495.0f })
        EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (dots, polar (c, 43.0f, deg)), juce::Colours::white, 16))
            << deg;
    // Dots of diameter 2.4 px only: nothing near the labels' place at 1.02 radii.
    EXPECT_EQ (kol::test::countPixels (
                   dots, [] (juce::Colour p) { return p.getAlpha() > 0; },
                   juce::Rectangle<float> (c.x - 20.0f, c.y - 58.0f, 40.0f, 10.0f).toNearestInt()),
        0);

    // The same middle mark with a wide label. The rectangle counted ends at y = 52, above where
    // the dot would sit at about 57, so the pixels found must be text.
    const auto labelled = paint ({ { 0.5f, "MMM" } });
    EXPECT_GT (kol::test::countPixels (
                   labelled, [] (juce::Colour p) { return p.getAlpha() > 128; },
                   juce::Rectangle<float> (c.x - 20.0f, c.y - 58.0f, 40.0f, 10.0f).toNearestInt()),
        20);
}

// Draws the meter for values in, at and beyond the range and looks for the needle at three fixed
// angles.
TEST (LimiterMeterFace, NeedleStopsAtTheEndsIsClippedToTheWindowAndStandsUpMidway)
{
    const juce::Rectangle<float> area { 10.0f, 10.0f, 200.0f, 150.0f };
    // The window is the area inset by 10.5 px on all sides: 200 − 21 = 179 wide and 150 − 21 = 129
    // high.
    const auto window = limui::meterWindow (area);
    // The pivot lies at y = 194.65, below the window's lower edge at 149.5, so the needle's lower
    // part has to be clipped away.
    const auto pivot = limui::meterPivot (area);
    const auto radius = 1.2f * window.getHeight();
    EXPECT_EQ (window, juce::Rectangle<float> (20.5f, 20.5f, 179.0f, 129.0f));
    EXPECT_FLOAT_EQ (pivot.y, 20.5f + 1.35f * 129.0f);

    const auto paint = [&] (float value, juce::Colour faceColour)
    {
        return kol::test::paintToImage (220, 240,
            [&] (juce::Graphics& g)
            {
                limui::meterFace (g, area, faceColour, juce::Colours::white, { { 0.0f, "" }, { 1.0f, "" } }, value, "",
                    -31.0f, 31.0f);
            });
    };
    struct Case
    {
        float value, expectedDeg;
    };
    // The angle is −31 + 62 × value with the value held to 0..1, so 0.5 stands upright and 2 stops
    // at 31°. A value that is not a number rests at the left end.
    const Case cases[] = { { -1.0f, -31.0f }, { 0.0f, -31.0f }, { 0.5f, 0.0f }, { 1.0f, 31.0f }, { 2.0f, 31.0f },
        { std::numeric_limits<float>::quiet_NaN(), -31.0f } };
    for (const auto& c : cases)
    {
        const auto image = paint (c.value, juce::Colour (0xffe8e4d2u)); // a light face: a near-black needle
        // All three angles are sampled for each value, so the test also fails when a needle shows
        // up where it shouldn't.
        for (const auto deg : { -31.0f, 0.0f, 31.0f })
            EXPECT_EQ (limtest::dark (image, polar (pivot, 0.85f * radius, deg)), deg == c.expectedDeg)
                << c.value << " at " << deg;
        EXPECT_FLOAT_EQ (limui::needleDeg (c.value, -31.0f, 31.0f), c.expectedDeg);
    }

    // On a dark face the needle takes the ink; below the window the bezel stays dark.
    const auto onDark = paint (0.5f, juce::Colour (0xff18181au));
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (onDark, polar (pivot, 0.85f * radius, 0.0f)), juce::Colours::white, 40));
    // This point is 3 px below the window on the line from the pivot to the upright needle;
    // without clipping the white needle would show here.
    EXPECT_TRUE (limtest::dark (onDark, { pivot.x, window.getBottom() + 3.0f }));
    // On a light face the ink is ignored: white is passed, yet the needle colour is near black.
    EXPECT_EQ (limui::needleColour (juce::Colour (0xffe4e4dau), juce::Colours::white), juce::Colour (0xff141414u));

    // Passes labels, a caption and a mid-range value, so there would be plenty to draw if the
    // empty height were not caught first.
    const auto flat = kol::test::paintToImage (220, 240,
        [&] (juce::Graphics& g)
        {
            limui::meterFace (g, area.withHeight (0.0f), juce::Colours::white, juce::Colours::black,
                { { 0.0f, "0" }, { 1.0f, "1" } }, 0.5f, "CAPTION", -31.0f, 31.0f);
        });
    EXPECT_TRUE (kol::test::paintedArea (flat).isEmpty()) << "a meter without height draws nothing";
}

TEST (LimKey, FaceDarkensWhileOnAndTheHighlightFollowsTheMouseOnlyWhileOff)
{
    LimKey key ("key");
    key.setBounds (0, 0, 41, 21);
    // Calls paintButton directly, so highlight and press are plain arguments and no mouse is
    // needed. The toggle state is set without notification, since only the picture matters.
    const auto paint = [&] (bool on, bool highlighted, bool down)
    {
        key.setToggleState (on, juce::dontSendNotification);
        return kol::test::paintToImage (41, 21, [&] (juce::Graphics& g) { key.paintButton (g, highlighted, down); });
    };
    // The face (2.5, 2.5, 36, 16) shades from its top to its bottom edge.
    const juce::Point<float> middle { 20.0f, 10.5f };
    // y = 10.5 is halfway down the face, from 2.5 to 18.5, so the expected colour is the
    // gradient's two ends mixed by half.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (paint (false, false, false), middle),
        juce::Colour (0xff3a3a3cu).interpolatedWith (juce::Colour (0xff1e1e20u), 0.5f), 3));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (paint (true, false, false), middle),
        juce::Colour (0xff1e1e20u).interpolatedWith (juce::Colour (0xff101012u), 0.5f), 3));
    EXPECT_TRUE (kol::test::colourNear (
        kol::test::pixelAt (paint (false, false, false), { 20.0f, 1.5f }), juce::Colour (0xff060607u), 3))
        << "the dark surround";

    // The highlight line (3.5, 2.5, 34, 1): brightest under the mouse while off, faint while on.
    const auto lineBrightness = [&] (bool on, bool highlighted) {
        return kol::test::pixelAt (paint (on, highlighted, false), { 20.0f, 2.5f }).getBrightness();
    };
    // Three brightness levels are put in order: highlighted while off, plain while off, then on.
    // While on, the mouse makes no difference.
    EXPECT_GT (lineBrightness (false, true), lineBrightness (false, false));
    EXPECT_GT (lineBrightness (false, false), lineBrightness (true, false));
    EXPECT_FLOAT_EQ (lineBrightness (true, true), lineBrightness (true, false));
    EXPECT_TRUE (kol::test::identical (paint (false, false, true), paint (false, false, false)))
        << "the press changes nothing";

    // Insets of 2.5 px on each side leave no face in a 1 × 1 key, and then even the surround is
    // not drawn.
    key.setBounds (0, 0, 1, 1);
    EXPECT_TRUE (kol::test::paintedArea (
        kol::test::paintToImage (1, 1, [&] (juce::Graphics& g) { key.paintButton (g, true, false); }))
                     .isEmpty());
}

/** A key that notes whether its parameter can still reach it while it is being destroyed. */
class WatchedToggle : public La2aToggle
{
public:
    // Both references belong to the caller and are used in the destructor, so the parameter and
    // the flag must outlive the key.
    WatchedToggle (juce::RangedAudioParameter& p, bool& reachedWhileDying)
        : La2aToggle ("POWER", true)
        , param (p)
        , reached (reachedWhileDying)
    {
    }

    // Changes the parameter from inside the destructor. At this point the object is still a
    // WatchedToggle, so a call to clicked still lands in the override below; in the base
    // destructors it no longer would.
    ~WatchedToggle() override
    {
        dying = true;
        // Sends the opposite of the shown state, so an attachment that still listened would have
        // to flip the button and thereby call clicked.
        param.setValueNotifyingHost (getToggleState() ? 0.0f : 1.0f);
    }

    void clicked() override
    {
        // Clicks while the key is alive, such as the one from binding or from a host change, must
        // not count.
        if (dying)
            reached = true;
    }

private:
    juce::RangedAudioParameter& param;
    bool& reached;
    bool dying = false;
};

/** A faceplate that declares its key as the faceplates do, by reference to a control of the base. */
class WatchedPanel : public AnalogLimiterBase
{
public:
    // The key belongs to the base, so it is destroyed in the base's part of the destruction, after
    // this class's own. The attachment must be dropped before that point.
    WatchedPanel (juce::AudioProcessorValueTreeState& tree, limtest::Readings& r, bool& reached)
        : AnalogLimiterBase (tree, r.grDb, r.level)
        , toggle (own (std::make_unique<WatchedToggle> (*tree.getParameter ("limiter.dbx160.bypass"), reached)))
    {
        addAndMakeVisible (toggle);
        attach ("limiter.dbx160.bypass", toggle);
    }

    void paint (juce::Graphics&) override { }

    WatchedToggle& toggle;
};

// Destroys a panel whose key writes to its own parameter as it dies, and checks that the write
// does not come back to the key.
TEST_F (AnalogLimiterBaseTest, AttachmentsAreGoneBeforeTheButtonsTheyListenTo)
{
    // Declared outside the inner block, because the key writes to it while the panel is destroyed
    // at the closing brace.
    bool reached = false;
    {
        WatchedPanel panel (tree.state(), readings, reached);
        // Shows that the attachment works at all; without this the final check would also pass for
        // a key that was never bound.
        tree.setPlain ("limiter.dbx160.bypass", 1.0f);
        EXPECT_TRUE (panel.toggle.getToggleState()) << "bound while alive";
    }
    EXPECT_FALSE (reached) << "the parameter reached the key while it was being destroyed";
}

} // namespace
