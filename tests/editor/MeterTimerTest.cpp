// The window's timer: readings into holds, PEAK, the automatic clearing on a transport restart
// (from the play head's answer that the audio callback publishes), and the repaints it asks for.

#include "RackWindowFixture.h"
#include "core/ParamIds.h"
#include "editor/FooterMeters.h"
#include "editor/RackLayout.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

/** What the play head answers before a tick. */
struct Transport
{
    enum Kind
    {
        // The play head gives no position at all, which differs from a position that says stopped.
        none,
        playing,
        stopped
    } kind;
    // Empty when the position carries no quarter notes; the processor then publishes -1.
    std::optional<double> ppq;
};

struct Step
{
    Transport transport;
    // Whether the tick after this answer must put the holds back to their floors.
    bool clears;
};

/** Runs the steps: before each tick the play head answers as given (published by an audio
    block) and loud readings arrive, so a tick that clears leaves the holds at their floor. */
void runSteps (kol::test::RackWindow& window, const std::vector<Step>& steps, const char* name)
{
    // The steps share one window, so each is judged against the transport state that the previous
    // tick left in the editor.
    auto& e = *window.editor;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const auto& t = steps[i].transport;
        if (t.kind == Transport::none)
        {
            // Changing the play head's answer is not enough: the timer reads what the audio
            // callback has published, so a block has to run before the tick.
            window.head.none();
            window.runBlock();
        }
        else
        {
            window.transport (t.kind == Transport::playing, t.ppq);
        }
        // Lowered before each tick, so that a raised flag afterwards can only come from this step.
        window.rack->meterResetRequest.store (false);
        // The level 0.5 is about -6 dB, far above the floor of -90. A hold still at -90 after the
        // tick therefore means that the tick cleared it and did not take in the same tick's
        // reading.
        window.readings (0.5f, 0.5f, -20.0f, -3.0f);
        kol::test::tick (e);

        // The exact comparison works because the floor is an assigned constant and not the result
        // of a calculation.
        const bool cleared = e.holdInDb == -90.0f;
        EXPECT_EQ (cleared, steps[i].clears) << name << " step " << i;
        EXPECT_EQ (window.rack->meterResetRequest.load(), steps[i].clears) << name << " step " << i;
        if (cleared)
        {
            EXPECT_EQ (e.holdOutDb, -90.0f);
            EXPECT_EQ (e.holdLufsM, -90.0f);
            EXPECT_EQ (e.holdLufsS, -90.0f);
            EXPECT_EQ (e.holdLufsI, -90.0f);
            EXPECT_EQ (e.holdTruePeak, -120.0f);
        }
    }
}

/** Ticks until the analyser's screen has settled on its idle floor after the fixture's last
    audio (it decays for a while after the audio stops), then forgets what was repainted. */
void settleAnalyser (KolvariumEditor& e, kol::test::RepaintProbe& probe)
{
    // The probe is emptied before each tick, so the loop ends at the first tick that repaints
    // nothing; 400 ticks is the limit for a screen that never comes to rest.
    bool settled = false;
    for (int i = 0; i < 400 && !settled; ++i)
    {
        probe.clear();
        kol::test::tick (e);
        settled = probe.nothingRepainted();
    }
    EXPECT_TRUE (settled) << "the analyser keeps repainting without audio";
    probe.clear();
}

TEST (RackWindowTimer, AudioCallbackPublishesThePlayHeadsAnswer)
{
    kol::test::RackWindow window;
    auto& rack = *window.rack;
    EXPECT_FALSE (rack.transportKnown.load()) << "nothing before the first block";

    window.transport (true, 12.5);
    EXPECT_TRUE (rack.transportKnown.load());
    EXPECT_TRUE (rack.playing.load());
    EXPECT_DOUBLE_EQ (rack.transportPpq.load(), 12.5);

    window.transport (false, std::nullopt);
    EXPECT_FALSE (rack.playing.load());
    // The value -1 stands for a position without quarter notes, and it replaces the 12.5 from
    // before, so no old position lingers.
    EXPECT_DOUBLE_EQ (rack.transportPpq.load(), -1.0);

    window.head.none();
    window.runBlock();
    EXPECT_FALSE (rack.transportKnown.load());
    EXPECT_TRUE (rack.playing.load()) << "without a position the tape machines keep turning";
}

TEST (RackWindowTimer, HoldsStartAtTheirFloorsAndFollowTheLoudestReading)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    EXPECT_EQ (e.holdInDb, -90.0f);
    EXPECT_EQ (e.holdOutDb, -90.0f);
    EXPECT_EQ (e.holdLufsI, -90.0f);
    EXPECT_EQ (e.holdTruePeak, -120.0f);
    EXPECT_EQ (e.meterTruePeak, -120.0f);

    // Silence is -100 dB: the holds stay at -90.
    window.readings (0.0f, 0.0f);
    kol::test::tick (e);
    EXPECT_EQ (e.holdInDb, -90.0f);
    EXPECT_EQ (e.holdOutDb, -90.0f);

    // As levels, 0.1 is 20 * log10(0.1) = -20 dB and 1.0 is 0 dB. The next readings, -40 and about
    // -6 dB, are lower on both sides, so the holds have to keep these first values.
    window.readings (0.1f, 1.0f, -14.0f, -0.5f);
    kol::test::tick (e);
    window.readings (0.01f, 0.5f, -30.0f, -6.0f);
    kol::test::tick (e);
    EXPECT_NEAR (e.holdInDb, -20.0f, 1e-4f);
    EXPECT_NEAR (e.holdOutDb, 0.0f, 1e-4f);
    EXPECT_EQ (e.holdLufsM, -14.0f);
    EXPECT_EQ (e.holdLufsI, -14.0f);
    EXPECT_EQ (e.holdTruePeak, -0.5f);
    // The meter fields carry the latest reading, unlike the holds, so they have already fallen to
    // the second set.
    EXPECT_EQ (e.meterLufsS, -30.0f);
    EXPECT_FLOAT_EQ (e.meterOutL, 0.5f);
}

TEST (RackWindowTimer, PeakOffResetsTheHoldsAndStopsHolding)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    window.readings (1.0f, 1.0f, -10.0f, 0.0f);
    kol::test::tick (e);
    // Makes sure that a loud hold exists; without it the return to the floor below would prove
    // nothing.
    ASSERT_GT (e.holdInDb, -1.0f);

    mouse.click (e.peakKey->getBounds().getCentre().toFloat());
    EXPECT_FALSE (e.peakHoldOn);
    // The click itself resets the holds: no tick has run since.
    EXPECT_EQ (e.holdInDb, -90.0f);
    EXPECT_EQ (e.holdLufsS, -90.0f);
    EXPECT_EQ (e.holdTruePeak, -120.0f);
    // The loud readings are still in place, so this tick would lift the holds again if PEAK were
    // on.
    kol::test::tick (e);
    EXPECT_EQ (e.holdInDb, -90.0f) << "no holding while PEAK is off";

    mouse.click (e.peakKey->getBounds().getCentre().toFloat());
    EXPECT_TRUE (e.peakHoldOn);
    // A level of 0.1 is -20 dB, below the 0 dB held earlier, so a hold that had survived the
    // switching would show up here.
    window.readings (0.1f, 0.1f);
    kol::test::tick (e);
    EXPECT_NEAR (e.holdInDb, -20.0f, 1e-4f) << "holding starts again from the floor";
}

TEST (RackWindowTimer, AutoClearsOnPlayStartAndOnAJumpBack)
{
    using T = Transport;
    // Clearing is expected when playback starts after a stop or after no position, and when the
    // position falls by more than 0.0001 from the step before. From 8.0, the moves to 7.99995 and
    // 7.9999 are 0.00005 each and clear nothing; the move to 7.9997 is 0.0002 and clears. A step
    // without quarter notes drops the remembered position, so 6.0, none, 2.0 is no jump back.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] {
        { "opened during playback, then forward",
            { { { T::playing, 4.0 }, true }, { { T::playing, 4.5 }, false }, { { T::playing, 5.0 }, false } } },
        { "stop and start again",
            { { { T::stopped, 2.0 }, false }, { { T::playing, 2.0 }, true }, { { T::stopped, 3.0 }, false },
                { { T::playing, 3.0 }, true } } },
        { "loop back",
            { { { T::playing, 8.0 }, true }, { { T::playing, 16.0 }, false }, { { T::playing, 8.0 }, true } } },
        { "back by 0.0001 or less",
            { { { T::playing, 8.0 }, true }, { { T::playing, 7.99995 }, false }, { { T::playing, 7.9999 }, false },
                { { T::playing, 7.9997 }, true } } },
        { "back from exactly 0 or into the pre-roll",
            { { { T::playing, 0.0 }, true }, { { T::playing, -2.0 }, false }, { { T::playing, 1.0 }, false } } },
        { "playing without quarter notes",
            { { { T::playing, std::nullopt }, true }, { { T::playing, std::nullopt }, false },
                { { T::playing, 6.0 }, false }, { { T::playing, std::nullopt }, false },
                { { T::playing, 2.0 }, false } } },
        { "no position clears nothing and forgets the transport",
            { { { T::playing, 4.0 }, true }, { { T::none, std::nullopt }, false }, { { T::playing, 5.0 }, true } } },
    };
    for (const auto& c : cases)
    {
        // Each case needs a new window: a first step that is already playing clears only because
        // the editor has not seen playback yet.
        kol::test::RackWindow window;
        runSteps (window, c.steps, c.name);
    }
}

TEST (RackWindowTimer, AutoOffNeverClearsAndSwitchingItOnDuringPlaybackClears)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    mouse.click (e.autoKey->getBounds().getCentre().toFloat());
    ASSERT_FALSE (e.autoClearOn);
    runSteps (window, { { { Transport::playing, 1.0 }, false }, { { Transport::playing, 0.5 }, false } }, "auto off");
    // With AUTO off the editor keeps no position, although the transport was playing at 0.5.
    EXPECT_EQ (e.lastPpq, -1.0);

    mouse.click (e.autoKey->getBounds().getCentre().toFloat());
    // The transport never stopped and 1.0 lies ahead of 0.5, so this clear can only come from AUTO
    // being switched on, which makes the next playing tick count as a start.
    runSteps (window, { { { Transport::playing, 1.0 }, true }, { { Transport::playing, 2.0 }, false } }, "auto on");
}

TEST (RackWindowTimer, IdleTickRepaintsNothingAndMovingMetersOnlyTheirAreas)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    e.setVisible (true);
    // Built from the window's own size, so the expected areas come from the same layout
    // calculation and not from copied numbers.
    const kol::ui::FooterLayout footer (e.getWidth(), e.getHeight());
    const auto style = kol::ui::LedStyle::round;
    const auto inBar = kol::ui::levelBarArea (footer.inBarX(), footer.barTop(), footer.barW, style);
    const auto outBar = kol::ui::levelBarArea (footer.outBarX(), footer.barTop(), footer.barW, style);
    const auto readout = [&] (int i) { return kol::ui::readoutArea (footer.readoutX (i), footer.rowTop, footer.colW); };

    kol::test::RepaintProbe probe (e);
    settleAnalyser (e, probe);
    // The readings have not changed since the analyser settled, so five more ticks must ask for
    // nothing.
    kol::test::tick (e, 5);
    EXPECT_TRUE (probe.nothingRepainted());

    // Only the output moves (by more than a segment): only the OUT bar.
    window.readings (0.0f, 0.5f);
    kol::test::tick (e);
    ASSERT_FALSE (probe.nothingRepainted());
    EXPECT_TRUE (probe.allInside (outBar));
    // Forgets the repaint that the move caused; the ticks after it see the same reading again and
    // must stay quiet.
    probe.clear();
    kol::test::tick (e, 3);
    EXPECT_TRUE (probe.nothingRepainted());

    // A reading that moves less than the display shows repaints nothing.
    window.readings (0.0f, 0.50001f);
    kol::test::tick (e);
    EXPECT_TRUE (probe.nothingRepainted());

    // Everything moves: the two bars and the four readouts, each inside its own area.
    window.readings (0.3f, 0.9f, -14.0f, -1.5f);
    kol::test::tick (e);
    const std::vector<juce::Rectangle<int>> allowed { inBar, outBar, readout (0), readout (1), readout (2),
        readout (3) };
    // Each area is checked by itself, since a bounding box around them all would also accept a
    // repaint in the gaps between bars and readouts.
    for (const auto& area : probe.areas())
        EXPECT_TRUE (std::any_of (allowed.begin(), allowed.end(), [&] (auto a) { return a.contains (area); }))
            << area.toString();
    EXPECT_TRUE (probe.allInside (footer.band()));

    // A trim change repaints its printed value.
    probe.clear();
    window.set (kol::id::inputTrim, 3.0f);
    kol::test::tick (e);
    // The slider moves with its parameter as well, so its bounds are allowed beside the printed
    // value.
    EXPECT_TRUE (probe.allInside (footer.trimValueArea().getUnion (e.trimSlider.getBounds())));
}

TEST (RackWindowTimer, AMovingBarRepaintsOnlyTheSegmentsThatChangeInEitherStyle)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    e.setVisible (true);
    const kol::ui::FooterLayout footer (e.getWidth(), e.getHeight());
    // PEAK off: the printed value follows the level, as a moving hold does.
    kol::test::Mouse mouse (e);
    mouse.click (e.peakKey->getBounds().getCentre().toFloat());
    ASSERT_FALSE (e.peakHoldOn);

    for (const int style : { 0, 1 })
    {
        SCOPED_TRACE (style == 0 ? "round" : "square");
        // The style is stored in the processor and picked up by the window, so it is set before
        // the ticks that settle the picture; a later change would mix the restyling into the
        // measured steps.
        window.rack->uiLedStyle = style;
        const auto ledStyle = kol::ui::ledStyleFor (style);
        const auto outBar = kol::ui::levelBarArea (footer.outBarX(), footer.barTop(), footer.barW, ledStyle);
        kol::test::RepaintProbe probe (e);
        // Gives the bar a lit starting level that is already painted, so that the first step, to
        // 0.35, is a move of a few segments.
        window.readings (0.0f, 0.25f);
        kol::test::tick (e);
        settleAnalyser (e, probe);

        // Up a few segments, down a few, up across the zones, to silence.
        for (const float out : { 0.35f, 0.3f, 0.95f, 0.0f })
        {
            SCOPED_TRACE (out);
            probe.release();
            const auto before = kol::test::snapshot (e);
            // Kept outside the inner block because the step's probe ends there, before the second
            // snapshot, while the rectangles are still needed for the comparison.
            juce::RectangleList<int> asked;
            {
                kol::test::RepaintProbe step (e);
                window.readings (0.0f, out);
                kol::test::tick (e);
                for (const auto& area : step.areas())
                    asked.add (area);
            }
            ASSERT_FALSE (asked.isEmpty());
            // The bounding box of what was asked for has to stay within the OUT bar, so neither
            // the IN bar nor a readout may be repainted.
            EXPECT_TRUE (outBar.contains (asked.getBounds()));
            const auto after = kol::test::snapshot (e);
            int outside = 0;
            // Full snapshots before and after show what the bar should look like. A pixel that
            // differs but lies outside the requested areas would stay stale on the screen, so the
            // count of such pixels must be 0.
            for (int y = outBar.getY(); y < outBar.getBottom(); ++y)
                for (int x = outBar.getX(); x < outBar.getRight(); ++x)
                    outside += before.getPixelAt (x, y) != after.getPixelAt (x, y) && !asked.containsPoint ({ x, y });
            EXPECT_EQ (outside, 0);
            // Comparing floats exactly works here, as both sides are the same literal. The step
            // from 0.35 to 0.3 is about -9.1 to -10.5 dB, a small move that must not repaint half
            // the bar's width.
            if (out == 0.3f)
            {
                EXPECT_LT (asked.getBounds().getWidth(), outBar.getWidth() / 2) << "a small move, not the whole bar";
            }
        }
    }
}

TEST (RackWindowTimer, IdleTickRepaintsNothingWhileTheRoutingOverlayIsShown)
{
    // The overlay follows the parameters through its attachments: a tick has nothing to redraw.
    kol::test::RackWindow window;
    auto& e = *window.editor;
    e.setVisible (true);
    // The overlay exists from the start and covers the whole window, also before it is shown.
    ASSERT_NE (e.routingOverlay, nullptr);
    EXPECT_EQ (e.routingOverlay->getBounds(), e.getLocalBounds());

    kol::test::RepaintProbe probe (e);
    settleAnalyser (e, probe);
    e.showRoutingOverlay();
    // Showing the overlay may repaint the window; that is dropped here, so the ticks are judged
    // alone.
    probe.clear();
    kol::test::tick (e, 3);
    EXPECT_TRUE (probe.nothingRepainted());
    e.closeRoutingOverlay();
    // Closing hides the overlay and keeps the object, so the pointer can still be used.
    EXPECT_FALSE (e.routingOverlay->isVisible());
}

} // namespace
