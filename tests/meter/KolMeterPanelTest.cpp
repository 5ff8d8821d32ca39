// The meter-bridge panel driven by ticking its timer with fed readings: the VU needles' ballistics
// and angle law, the three hold behaviours, the LED level bars in both styles, the LUFS bar's
// zones and target line, the readouts' floors and colours, the keys' bindings and layout, and RST.

#include "MeterPanelFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace kol::test;
using kol::meter::zoneAmber;
using kol::meter::zoneGreen;
using kol::meter::zoneRed;

// Checks the panel without a processor: a test writes readings into atomics and settings into a
// parameter tree, ticks the panel's timer by hand and looks at the result. The result is read as
// numbers from the view and the getters, or as pixels of a snapshot. Settings and readings reach
// the view at a tick, so each change needs one before it is checked; the keys' toggle states and
// RST act at once. Positions are given for a face 1200 wide and multiplied by the scale, which
// lets the same checks run at 1200 and 2400.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

/** The centre of LED j of level bar channel with count LEDs, in panel pixels at the scale. */
juce::Point<float> levelLed (int channel, int j, int count, float s)
{
    // Both bars start at x = 70 and share 650 pixels among their LEDs, whatever the count. With 24
    // LEDs the pitch is 27.08, so LED 0 is centred at x = 83.5; the second channel lies 52 lower,
    // at y = 97.
    return { (70.0f + 650.0f / float (count) * (float (j) + 0.5f)) * s, (45.0f + 52.0f * float (channel)) * s };
}

/** The centre of LED j of the LUFS bar. */
juce::Point<float> lufsLed (int j, float s)
{
    // Thirty LEDs on the same 650 pixels have a pitch of 21.67, so LED 0 is centred at x = 80.8.
    return { (70.0f + 650.0f / 30.0f * (float (j) + 0.5f)) * s, 165.0f * s };
}

// ---- Needles ------------------------------------------------------------------------------------

TEST (MeterBridgeLaws, NeedleLevelFloorsAtMinus45AndTheScaleIsLinearOver23Db)
{
    struct Row
    {
        float peak, db;
    };
    // Zero, a negative peak and NaN have no usable logarithm and must give the floor rather than
    // spread into the needle's position. There is no ceiling at this stage: a peak of 2 gives
    // +6.02 dB, and the clamp follows in needleFraction.
    for (const auto& row :
        { Row { 0.0f, -45.0f }, Row { nan, -45.0f }, Row { -1.0f, -45.0f }, Row { linear (-50.0f), -45.0f },
            Row { linear (-40.0f), -40.0f }, Row { 1.0f, 0.0f }, Row { 2.0f, 6.0206f } })
        EXPECT_NEAR (kol::meter::needleDbFor (row.peak), row.db, 1e-3f) << row.peak;

    EXPECT_FLOAT_EQ (kol::meter::needleFraction (-45.0f), 0.0f) << "rest clamps to the -20 end";
    EXPECT_FLOAT_EQ (kol::meter::needleFraction (-20.0f), 0.0f);
    EXPECT_FLOAT_EQ (kol::meter::needleFraction (3.0f), 1.0f);
    EXPECT_FLOAT_EQ (kol::meter::needleFraction (12.0f), 1.0f);
    // The fraction is (dB + 20) / 23, as the scale runs from -20 to +3; -10 dB gives 10 / 23,
    // about 0.435.
    EXPECT_NEAR (kol::meter::needleFraction (-10.0f), 10.0f / 23.0f, 1e-6f);
    EXPECT_FLOAT_EQ (kol::meter::vuAngleDeg (0.0f), -52.0f);
    EXPECT_FLOAT_EQ (kol::meter::vuAngleDeg (1.0f), 52.0f);
    // The angle is 104 x fraction - 52 degrees, so the middle of the scale points straight up.
    EXPECT_FLOAT_EQ (kol::meter::vuAngleDeg (0.5f), 0.0f);
}

TEST_F (MeterPanelTest, NeedlesRiseByThreeTenthsFallBySixHundredthsAndRestWithin002Db)
{
    EXPECT_FLOAT_EQ (panel->getDisplayDbL(), -45.0f);
    EXPECT_FLOAT_EQ (panel->getDisplayDbR(), -45.0f);
    EXPECT_FLOAT_EQ (panel->view().needle[0], 0.0f) << "at rest the needle lies at the -20 end";

    fed.peakL = linear (-10.0f);
    tick (*panel);
    // Each tick covers 0.3 of the remaining gap: from -45 towards -10 that is 0.3 x 35 = 10.5,
    // giving -34.5. The next step is 0.3 x 24.5 = 7.35, giving -27.15.
    EXPECT_NEAR (panel->getDisplayDbL(), -34.5f, 1e-4f);
    EXPECT_FLOAT_EQ (panel->getDisplayDbR(), -45.0f);
    tick (*panel);
    EXPECT_NEAR (panel->getDisplayDbL(), -27.15f, 1e-4f);

    settleNeedles();
    const auto rest = panel->getDisplayDbL();
    // A step is 0.3 of the gap, so a step of 0.02 dB means a gap of 0.0667 dB. A rising needle
    // therefore stops slightly short of its target, near -10.07 instead of -10.
    EXPECT_LE (-10.0f - rest, 0.02f / 0.3f + 1e-4f) << "it stops once a step would be 0.02 dB or less";
    // The tolerance covers that remaining gap: 0.0667 / 23 is 0.0029 of the scale.
    EXPECT_NEAR (panel->view().needle[0], 10.0f / 23.0f, 0.003f) << "a steady -10 dB points at 10/23";
    EXPECT_GT (panel->view().needle[0], 0.35f) << "to the right of the -10 mark";

    fed.peakL = 0.0f;
    tick (*panel);
    // Falling covers 0.06 of the gap per tick, here towards the -45 floor that a zero peak gives:
    // about 2.1 dB in the first step.
    EXPECT_NEAR (panel->getDisplayDbL(), rest + (-45.0f - rest) * 0.06f, 1e-4f);
}

TEST_F (MeterPanelTest, NeedlesMoveTogetherOrNotAtAll)
{
    fed.peakL = linear (-10.0f);
    settleNeedles();
    // The left needle has stopped with a small gap left over, and that leftover is what shows
    // whether it is moved along later.
    const auto left = panel->getDisplayDbL();

    // The right needle's own step of 0.015 dB is inside the dead band: nothing moves.
    fed.peakR = linear (-44.95f);
    // The left needle's own step is inside the dead band as well, so neither of the two asks for
    // movement.
    tick (*panel);
    EXPECT_FLOAT_EQ (panel->getDisplayDbL(), left);
    EXPECT_FLOAT_EQ (panel->getDisplayDbR(), -45.0f);

    // A step of 0.03 dB on the right takes the left needle's small step along.
    fed.peakR = linear (-44.9f);
    tick (*panel);
    EXPECT_NEAR (panel->getDisplayDbR(), -44.97f, 1e-3f);
    EXPECT_NE (panel->getDisplayDbL(), left);
    // The left needle makes its own step, 0.3 of its leftover gap, and not the right needle's; as
    // it had come to rest, that step is at most 0.02 dB.
    EXPECT_LE (std::abs (panel->getDisplayDbL() - left), 0.02f);
}

TEST_F (MeterPanelTest, TheNeedleIsDrawnAtItsAngle)
{
    tree.setPlain ("meter.bridge.vu", 1.0f);
    fed.peakL = linear (-10.0f);
    settleNeedles();
    // About 0.43 for a settled -10 dB, which puts the needle near -7 degrees, slightly left of
    // upright.
    const auto f = panel->view().needle[0];

    for (const auto width : { 1200, 2400 })
    {
        panel->setBounds (0, 0, width, width * 220 / 1200);
        // Read after setBounds, so that the sampling points match the new width.
        const auto k = s();
        const auto image = snapshot (*panel);
        // The left meter's face: plate (60, 30, 300, 96) inset by 0.07 of its height.
        const auto fh = 0.86f * 96.0f, fy = 30.0f + 0.07f * 96.0f;
        // The pivot lies below the plate: fh is 82.56 and fy 36.72, so its y is about 148.2, while
        // the plate ends at 126.
        const juce::Point<float> pivot (210.0f, fy + 1.35f * fh);
        const auto at = [&] (float deg)
        {
            const auto a = juce::degreesToRadians (deg);
            // Half of 1.2 x fh, about 49.5 pixels from the pivot. At these small angles the point
            // falls inside the visible face, at a height of roughly 99.
            const auto radius = 0.5f * 1.2f * fh;
            return juce::Point<float> (pivot.x + radius * std::sin (a), pivot.y - radius * std::cos (a)) * k;
        };
        const auto deg = 104.0f * f - 52.0f;
        EXPECT_LT (pixelAt (image, at (deg)).getBrightness(), 0.55f) << "needle at " << deg << " deg, width " << width;
        EXPECT_GT (pixelAt (image, at (-deg)).getBrightness(), 0.7f) << "bare face at the mirrored angle";
        // Six degrees beside the needle the face must be bright again, so a broad shadow or a dark
        // face cannot pass for the needle.
        EXPECT_GT (pixelAt (image, at (deg + 6.0f)).getBrightness(), 0.7f);
    }
}

// ---- Holds --------------------------------------------------------------------------------------

TEST_F (MeterPanelTest, HoldKeepsTheMaximumAutoDecaysOtherwiseNothingIsHeld)
{
    struct Row
    {
        bool hold, autoPeak;
        float holdL, truePeakHold;
        const char* what;
    };
    // The first tick takes in 0.5, 0.25 and -3 dB, the second sees lower readings, and the rule in
    // force decides what remains. For AUTO that is 0.5 x 0.999 = 0.4995 and -3 - 0.02 = -3.02.
    const Row rows[] = {
        { true, false, 0.5f, -3.0f, "PEAK keeps the maximum" },
        { true, true, 0.5f, -3.0f, "PEAK takes precedence over AUTO" },
        { false, true, 0.4995f, -3.02f, "AUTO: x0.999 and -0.02 dB per tick" },
        { false, false, 0.2f, -6.0f, "neither: the current values" },
    };
    for (const auto& row : rows)
    {
        open (1200, 220);
        tree.setPlain ("meter.bridge.hold", row.hold ? 1.0f : 0.0f);
        tree.setPlain ("meter.bridge.auto", row.autoPeak ? 1.0f : 0.0f);
        fed.peakL = 0.5f;
        fed.peakR = 0.25f;
        fed.truePeak = -3.0f;
        tick (*panel);
        fed.peakL = 0.2f;
        fed.peakR = 0.1f;
        fed.truePeak = -6.0f;
        tick (*panel);
        EXPECT_NEAR (panel->getHoldL(), row.holdL, 1e-6f) << row.what;
        // The right channel is fed half of the left one in both ticks, and each of the rules keeps
        // that ratio.
        EXPECT_NEAR (panel->getHoldR(), row.holdL / 2.0f, 1e-6f) << row.what;
        EXPECT_NEAR (panel->getTruePeakHold(), row.truePeakHold, 1e-5f) << row.what;
        // The true-peak readout shows the hold and not the current reading, rounded to one
        // decimal: -3.02 appears as -3.0.
        EXPECT_EQ (panel->view().readouts[4].value, juce::String (row.truePeakHold, 1)) << row.what;
    }

    // AUTO keeps sinking tick by tick.
    fed.peakL = fed.peakR = 0.0f;
    // The readings are put at their floors before the panel is opened again, so that the values of
    // the last row cannot get into the new holds.
    fed.truePeak = -120.0f;
    open (1200, 220);
    tree.setPlain ("meter.bridge.hold", 0.0f);
    tree.setPlain ("meter.bridge.auto", 1.0f);
    fed.peakL = 0.5f;
    fed.truePeak = -3.0f;
    tick (*panel);
    fed.peakL = 0.0f;
    fed.truePeak = -120.0f;
    // One hundred decays after the tick that took the peak: 0.5 x 0.999^100 is about 0.452, and -3
    // - 100 x 0.02 is -5 dB.
    tick (*panel, 100);
    EXPECT_NEAR (panel->getHoldL(), 0.5f * std::pow (0.999f, 100.0f), 1e-4f);
    EXPECT_NEAR (panel->getTruePeakHold(), -5.0f, 1e-3f);
}

TEST_F (MeterPanelTest, TheHeldLedStaysLitAboveTheBar)
{
    tree.setPlain ("meter.bridge.hold", 1.0f);
    fed.peakL = 0.5f;
    tick (*panel);
    fed.peakL = 0.2f;
    tick (*panel);
    // 0.2 is about -13.98 dB, 46.02 dB above the bar's lower end: 46.02 / 60 x 24 = 18.4, rounded
    // to 18.
    EXPECT_EQ (panel->view().lit[0], 18);
    EXPECT_EQ (panel->view().hold[0], 21) << "0.5 is -6 dB: 21.6 of 24 LEDs, the 22nd held";

    const auto image = snapshot (*panel);
    // LEDs 18 to 20 between the bar and the held LED must stay dark, as must 22 and 23 above it.
    for (int j = 0; j < 24; ++j)
        EXPECT_EQ (looksLit (pixelAt (image, levelLed (0, j, 24, 1.0f))), j < 18 || j == 21) << "LED " << j;
    kol::test::renderPng (*panel, "meter-bridge-led-hold");
}

// ---- LED level bars -----------------------------------------------------------------------------

TEST_F (MeterPanelTest, LevelBarsSpanMinus60To0InBothStyles)
{
    struct Row
    {
        float peak;
        int round, square;
    };
    // The count is (dB + 60) / 60 times the LEDs, rounded and clamped. At -6 dB the share is 0.9:
    // 21.6 of 24 gives 22, and 23.4 of 26 gives 23. NaN lights nothing, while infinity fills the
    // bar like any peak above full scale.
    const Row rows[] = { { 0.0f, 0, 0 }, { nan, 0, 0 }, { linear (-70.0f), 0, 0 }, { linear (-60.0f), 0, 0 },
        { linear (-30.0f), 12, 13 }, { linear (-6.0f), 22, 23 }, { 1.0f, 24, 26 }, { 4.0f, 24, 26 }, { inf, 24, 26 } };
    for (const bool square : { false, true })
    {
        tree.setPlain ("meter.bridge.squareLeds", square ? 1.0f : 0.0f);
        for (const auto& row : rows)
        {
            fed.peakL = row.peak;
            fed.peakR = row.peak;
            tick (*panel);
            const auto expected = square ? row.square : row.round;
            EXPECT_EQ (panel->view().lit[0], expected) << row.peak << (square ? " square" : " round");
            EXPECT_EQ (panel->view().lit[1], expected) << row.peak << (square ? " square" : " round");
        }
    }
}

TEST_F (MeterPanelTest, LevelLedsLightInTheirZonesInBothStyles)
{
    struct Style
    {
        bool square;
        int count, lastGreen, lastAmber;
    };
    // Full scale on the left lights the whole bar, which makes each LED's zone visible.
    fed.peakL = 1.0f;
    fed.peakR = linear (-30.0f);
    // The indices count from 0. The round bar has 17 green, 6 amber and 1 red LED, the square bar
    // 18, 7 and 1, so the zone edges have to be worked out for each LED count.
    for (const auto& style : { Style { false, 24, 16, 22 }, Style { true, 26, 17, 24 } })
    {
        tree.setPlain ("meter.bridge.squareLeds", style.square ? 1.0f : 0.0f);
        tick (*panel);
        for (const auto width : { 1200, 2400 })
        {
            // No tick follows the resize: the view's values do not depend on the size, so painting
            // at the new width is enough.
            panel->setBounds (0, 0, width, width * 220 / 1200);
            const auto image = snapshot (*panel);
            for (int j = 0; j < style.count; ++j)
            {
                const auto pixel = pixelAt (image, levelLed (0, j, style.count, s()));
                const auto zone = j <= style.lastGreen ? zoneGreen : j <= style.lastAmber ? zoneAmber : zoneRed;
                EXPECT_TRUE (looksLit (pixel)) << "LED " << j << " of " << style.count;
                EXPECT_EQ (nearestZone (pixel), zone) << "LED " << j << " of " << style.count;
                // The right bar at -30 dB: the lower half lit.
                EXPECT_EQ (looksLit (pixelAt (image, levelLed (1, j, style.count, s()))), j < style.count / 2)
                    << "right LED " << j << " of " << style.count;
            }
        }
        // Back to the base size, so the rendered picture and the next style's tick start from the
        // same layout.
        panel->setBounds (0, 0, 1200, 220);
        kol::test::renderPng (*panel, style.square ? "meter-bridge-led-square" : "meter-bridge-led-round");
    }
}

// ---- LUFS bar -----------------------------------------------------------------------------------

TEST_F (MeterPanelTest, LufsBarShowsMomentaryOrShortTermFromMinus36To0)
{
    struct Row
    {
        float lufs;
        int lit;
    };
    // The short-term reading stays at its floor, so a bar that used the wrong source would stay
    // dark in these rows.
    fed.shortTerm = -90.0f;
    // Thirty LEDs over 36 LU make 1.2 LU for each one: -18 lies 18 LU above the lower end and
    // lights 15, -6 lights 25. Values above 0 fill the bar and NaN empties it.
    for (const auto& row : { Row { -90.0f, 0 }, Row { -36.0f, 0 }, Row { -18.0f, 15 }, Row { -6.0f, 25 },
             Row { 0.0f, 30 }, Row { 3.0f, 30 }, Row { nan, 0 } })
    {
        fed.momentary = row.lufs;
        tick (*panel);
        EXPECT_EQ (panel->view().lufsLit, row.lit) << row.lufs;
    }

    // Two readings with different counts, 25 and 15, tell which source the bar follows.
    fed.momentary = -6.0f;
    fed.shortTerm = -18.0f;
    tick (*panel);
    EXPECT_EQ (panel->view().lufsLit, 25);
    EXPECT_FALSE (panel->view().settings.shortTermBar);
    tree.setPlain ("meter.bridge.srcS", 1.0f);
    EXPECT_EQ (panel->view().lufsLit, 25) << "the face follows at the next tick";
    tick (*panel);
    EXPECT_TRUE (panel->view().settings.shortTermBar);
    EXPECT_EQ (panel->view().lufsLit, 15);
}

TEST_F (MeterPanelTest, LufsZonesSitAroundTheTargetAndTheLineMarksIt)
{
    struct Row
    {
        float target;
        int lastGreen, lastAmber;
    };
    // 0 LUFS lights the whole bar, so the colour of each LED can be read.
    fed.momentary = 0.0f;
    // LED j is centred at -36 + 1.2 x (j + 0.5) LUFS. For -14 the amber LEDs 17 and 18 are centred
    // at -15.0 and -13.8, for -23 LEDs 10 and 11 at -23.4 and -22.2, and for -9 LED 22 at -9.0.
    // The bar's amber thus reaches slightly above the target, unlike that of the readouts, where
    // -13.9 against -14 is already red.
    for (const auto& row : { Row { -14.0f, 16, 18 }, Row { -23.0f, 9, 11 }, Row { -9.0f, 21, 22 } })
    {
        tree.setPlain ("meter.bridge.targetLufs", row.target);
        tick (*panel);
        for (const auto width : { 1200, 2400 })
        {
            panel->setBounds (0, 0, width, width * 220 / 1200);
            const auto image = snapshot (*panel);
            for (int j = 0; j < 30; ++j)
            {
                const auto zone = j <= row.lastGreen ? zoneGreen : j <= row.lastAmber ? zoneAmber : zoneRed;
                EXPECT_EQ (nearestZone (pixelAt (image, lufsLed (j, s()))), zone)
                    << "LED " << j << " against " << row.target;
            }
        }
        // The picture taken after the loop and the next row's tick both expect the base size.
        panel->setBounds (0, 0, 1200, 220);
    }
    kol::test::renderPng (*panel, "meter-bridge-lufs-target-9");

    // The line runs over the plate's margin above the (dark) LEDs, white at 0.7.
    fed.momentary = -90.0f;
    for (const auto target : { -30.0f, -23.0f, -14.0f, 0.0f })
    {
        tree.setPlain ("meter.bridge.targetLufs", target);
        tick (*panel);
        for (const auto width : { 1200, 2400 })
        {
            panel->setBounds (0, 0, width, width * 220 / 1200);
            const auto image = snapshot (*panel);
            // The line is placed by the exact target and not by an LED's centre: -14 gives 70 + 22
            // x 650 / 36, about 467.2, and 0 gives 720, the bar's right end.
            const auto x = (70.0f + (target + 36.0f) * 650.0f / 36.0f) * s();
            // 14 pixels above the LED centres, where the line crosses the plate without an LED
            // behind it.
            const auto y = 151.0f * s();
            EXPECT_GT (pixelAt (image, { x, y }).getBrightness(), 0.35f) << target << " at width " << width;
            EXPECT_LT (pixelAt (image, { x - 4.0f * s(), y }).getBrightness(), 0.1f) << target;
            // At a target of 0 the line stands at the very end of the bar, so the point to its
            // right is no longer compared with the dark plate.
            if (target < 0.0f)
            {
                EXPECT_LT (pixelAt (image, { x + 4.0f * s(), y }).getBrightness(), 0.1f) << target;
            }
        }
        panel->setBounds (0, 0, 1200, 220);
    }
}

// ---- Readouts -----------------------------------------------------------------------------------

TEST_F (MeterPanelTest, ReadoutsShowDashesAtTheirFloorsBeforeAnySound)
{
    // One tick without any fed value, so the readings are still where the fixture starts them.
    tick (*panel);
    const auto& readouts = panel->view().readouts;
    const juce::Colour dead (0xff6a6a70u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (readouts[(size_t)i].value, "--.-") << i;
        EXPECT_EQ (readouts[(size_t)i].colour, dead) << i;
    }
    // The sixth readout shows the target and not a measurement, so it has a value before any
    // sound.
    EXPECT_EQ (readouts[5].value, "-14.0");
    EXPECT_EQ (readouts[5].colour, juce::Colour (0xffd6a846u));
    // The limits in the last two units come from the true-peak target, here -1.0; the next test
    // changes it and sees both follow.
    const char* const units[] = { "gated", "3 s", "400 ms", "lu", "max -1.0", "tp -1.0" };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ (readouts[i].unit, units[i]) << i;
    kol::test::renderPng (*panel, "meter-bridge-at-rest");
}

TEST_F (MeterPanelTest, ReadoutsShowTheirValuesAboveTheirFloorsInTheirZones)
{
    struct Row
    {
        std::atomic<float>* reading;
        size_t index;
        float value;
        const char* text;
        juce::Colour colour;
    };
    const juce::Colour dead (0xff6a6a70u), lra (0xff9a9aa2u);
    // The rows stand on both sides of each limit. A loudness of -69.0 still gives dashes and -68.9
    // a number. Against a target of -14, -15.0 is green, -14.5 and -14.0 are amber and -13.9 is
    // red. The range has a single colour and no zones.
    const Row rows[] = {
        { &fed.integrated, 0, -69.0f, "--.-", dead },
        { &fed.integrated, 0, -68.9f, "-68.9", zoneGreen },
        { &fed.integrated, 0, -15.0f, "-15.0", zoneGreen },
        { &fed.integrated, 0, -14.5f, "-14.5", zoneAmber },
        { &fed.integrated, 0, -14.0f, "-14.0", zoneAmber },
        { &fed.integrated, 0, -13.9f, "-13.9", zoneRed },
        { &fed.shortTerm, 1, -13.0f, "-13.0", zoneRed },
        { &fed.momentary, 2, -20.0f, "-20.0", zoneGreen },
        { &fed.momentary, 2, nan, "--.-", dead },
        { &fed.range, 3, 0.0f, "--.-", dead },
        { &fed.range, 3, 0.01f, "--.-", dead },
        { &fed.range, 3, 5.3f, "5.3", lra },
        { &fed.truePeak, 4, -100.0f, "--.-", dead },
        { &fed.truePeak, 4, -0.5f, "-0.5", zoneRed },
        { &fed.truePeak, 4, -1.5f, "-1.5", zoneAmber },
        { &fed.truePeak, 4, -2.5f, "-2.5", zoneGreen },
    };
    // AUTO would let the true-peak hold sink by just 0.02 dB per tick, so the row at -1.5 after
    // the one at -0.5 would show about -0.5.
    tree.setPlain ("meter.bridge.auto", 0.0f);
    for (const auto& row : rows)
    {
        *row.reading = row.value;
        // The rows add up: each writes one reading and leaves the others as they were, so -13.0
        // short-term and -2.5 true peak are still there for the checks after the loop.
        tick (*panel);
        const auto& shown = panel->view().readouts[row.index];
        EXPECT_EQ (shown.value, row.text) << row.index << " at " << row.value;
        EXPECT_EQ (shown.colour, row.colour) << row.index << " at " << row.value;
    }

    // Changing the targets alone, with the readings kept, shows that units and colours are worked
    // out again at the tick.
    tree.setPlain ("meter.bridge.targetTp", -0.3f);
    tree.setPlain ("meter.bridge.targetLufs", -23.0f);
    tick (*panel);
    EXPECT_EQ (panel->view().readouts[4].unit, "max -0.3");
    EXPECT_EQ (panel->view().readouts[5].unit, "tp -0.3");
    EXPECT_EQ (panel->view().readouts[5].value, "-23.0");
    EXPECT_EQ (panel->view().readouts[4].colour, zoneGreen) << "-2.5 against -0.3";

    // The value is drawn in its colour in the box below the title.
    const auto image = snapshot (*panel, 2.0f);
    // Written in snapshot pixels at scale 2. The upper 32 pixels of the box are cut off to leave
    // out the title, so the count covers the value alone.
    const auto box = juce::Rectangle<int> (876 * 2, 30 * 2 + 32, 118 * 2, 54 * 2 - 32);
    // A count within a colour tolerance is used because the edges of the digits are blended with
    // the background. -13.0 is far above the new target of -23 and therefore red.
    EXPECT_GT (countPixels (
                   image, [] (juce::Colour c) { return near (c, zoneRed, 30); }, box),
        20)
        << "LUFS-S -13.0 in red against -23";
}

// ---- Keys ---------------------------------------------------------------------------------------

TEST_F (MeterPanelTest, KeysAreBoundToTheirSettingsAndLaidOutWithoutAPaint)
{
    struct Row
    {
        KolMeterPanel::Key* key;
        const char* name;
        const char* label;
        const char* id;
    };
    const Row rows[] = {
        { &panel->vuKey, "vu", "VU", "meter.bridge.vu" },
        { &panel->srcKey, "src", "S", "meter.bridge.srcS" },
        { &panel->sqKey, "sq", "SQ", "meter.bridge.squareLeds" },
        { &panel->holdKey, "hold", "PEAK", "meter.bridge.hold" },
        { &panel->autoKey, "auto", "AUTO", "meter.bridge.auto" },
    };
    GestureCounter gestures (tree.processor());
    Mouse mouse (*panel);
    for (int i = 0; i < 5; ++i)
    {
        const auto& row = rows[i];
        tree.toggle (row.id);
        EXPECT_EQ (row.key->getName(), row.name);
        EXPECT_EQ (row.key->label, row.label);
        EXPECT_TRUE (row.key->getClickingTogglesState());
        // 1000 is there for a scale that is no whole number: 748 x 0.8333 = 623.3 rounds to 623,
        // and the size becomes 50 x 25.
        for (const auto width : { 1200, 2400, 1000 })
        {
            panel->setBounds (0, 0, width, width * 220 / 1200);
            const auto k = float (width) / 1200.0f;
            EXPECT_EQ (row.key->getBounds(),
                juce::Rectangle<int> (juce::roundToInt ((748.0f + 68.0f * float (i)) * k),
                    juce::roundToInt (168.0f * k), juce::roundToInt (60.0f * k), juce::roundToInt (30.0f * k)))
                << row.name << " at width " << width;
        }
        panel->setBounds (0, 0, 1200, 220);

        tree.setPlain (row.id, 1.0f);
        // No tick is needed here: the key follows its parameter directly, unlike the face.
        EXPECT_TRUE (row.key->getToggleState()) << row.name;
        tree.setPlain (row.id, 0.0f);
        EXPECT_FALSE (row.key->getToggleState()) << row.name;

        // Cleared after the two setPlain calls, so that the counts cover the click alone.
        gestures.reset();
        // The parameter was left at 0, so one click has to bring it to 1, within a single gesture.
        mouse.click (row.key->getBounds().getCentre().toFloat());
        EXPECT_FLOAT_EQ (tree.plain (row.id), 1.0f) << row.name;
        EXPECT_EQ (gestures.of (row.id), (GestureCounts { 1, 1, 1 })) << row.name;
        EXPECT_FLOAT_EQ (tree.plain ("meter.bridge.reset"), 0.0f) << "a key is not RST";
    }
}

TEST_F (MeterPanelTest, PaintingMovesNoKeyAndAsksForNoRepaint)
{
    // JUCE ignores repaint requests of an invisible component, so without this the probe could
    // report nothing even if paint asked for one.
    panel->setVisible (true);
    std::vector<juce::Rectangle<int>> before;
    for (auto* key : { &panel->vuKey, &panel->srcKey, &panel->sqKey, &panel->holdKey, &panel->autoKey })
        before.push_back (key->getBounds());
    juce::Image image (juce::Image::ARGB, 1200, 220, true);
    {
        // The probe lives just around the paint call; paint is called directly so that no other
        // work of the component is counted.
        RepaintProbe probe (*panel);
        juce::Graphics g (image);
        panel->paint (g);
        EXPECT_TRUE (probe.nothingRepainted());
    }
    size_t i = 0;
    for (auto* key : { &panel->vuKey, &panel->srcKey, &panel->sqKey, &panel->holdKey, &panel->autoKey })
        EXPECT_EQ (key->getBounds(), before[i++]);
}

TEST_F (MeterPanelTest, AHostChangeShowsOnTheNextTick)
{
    tree.hostSet ("meter.bridge.vu", 1.0f);
    EXPECT_TRUE (panel->vuKey.getToggleState());
    // The key has already changed while the face still shows the settings of the last tick.
    EXPECT_FALSE (panel->view().settings.vu);
    tick (*panel);
    EXPECT_TRUE (panel->view().settings.vu);

    // hostSet takes the normalised value, so the plain -23 is converted first.
    tree.hostSet ("meter.bridge.targetLufs", tree.param ("meter.bridge.targetLufs").convertTo0to1 (-23.0f));
    tick (*panel);
    EXPECT_FLOAT_EQ (panel->view().settings.targetLufs, -23.0f);
    EXPECT_EQ (panel->view().readouts[5].value, "-23.0");

    // An unchecked host value beyond the range or not a number leaves the face sound.
    tree.hostSet ("meter.bridge.targetLufs", nan);
    tree.hostSet ("meter.bridge.squareLeds", 7.0f);
    tick (*panel);
    const auto image = snapshot (*panel);
    // Neither value has a defined look, so the test asks for no colours, just that tick and paint
    // get through and give an image.
    EXPECT_FALSE (image.isNull());
}

// ---- RST ----------------------------------------------------------------------------------------

TEST_F (MeterPanelTest, RstRaisesTheResetRequestAndClearsTheHoldsAtOnce)
{
    tree.setPlain ("meter.bridge.hold", 1.0f);
    fed.peakL = 0.5f;
    fed.peakR = 0.4f;
    fed.truePeak = -3.0f;
    tick (*panel);
    fed.truePeak = -120.0f;
    tick (*panel);
    // The reading has gone to -120, so -3.0 can come from the hold alone.
    EXPECT_EQ (panel->view().readouts[4].value, "-3.0") << "held";

    const auto rst = panel->getRstBounds();
    // RST takes the sixth place in the key row: 748 + 5 x 68 = 1088.
    EXPECT_EQ (rst, juce::Rectangle<float> (1088.0f, 168.0f, 60.0f, 30.0f)) << "laid out before any paint";

    Mouse mouse (*panel);
    // Half a pixel outside the right edge, at x = 1148.5, must neither raise the request nor touch
    // the holds.
    mouse.click ({ rst.getRight() + 0.5f, rst.getCentreY() });
    EXPECT_FLOAT_EQ (tree.plain ("meter.bridge.reset"), 0.0f) << "just right of RST";
    EXPECT_FLOAT_EQ (panel->getHoldL(), 0.5f);

    // The request and the clearing belong to the press; the checks below run before the button is
    // released.
    mouse.press (rst.getCentre());
    EXPECT_TRUE (panel->isRstDown());
    EXPECT_FLOAT_EQ (tree.plain ("meter.bridge.reset"), 1.0f);
    EXPECT_FLOAT_EQ (panel->getHoldL(), 0.0f);
    EXPECT_FLOAT_EQ (panel->getHoldR(), 0.0f);
    EXPECT_FLOAT_EQ (panel->getTruePeakHold(), -120.0f);
    // The view is refreshed by the press itself, with no tick in between. The fed true peak is at
    // -120, so dashes are left once the hold is gone.
    EXPECT_EQ (panel->view().readouts[4].value, "--.-") << "the held true peak is gone from the face";
    EXPECT_EQ (panel->view().hold[0], -1);
    // Leaving RST with the button down changes just its pressed look, and coming back restores it.
    mouse.dragTo ({ rst.getX() - 10.0f, rst.getCentreY() });
    EXPECT_FALSE (panel->isRstDown()) << "pressed only while the pointer lies on it";
    mouse.dragTo (rst.getCentre());
    EXPECT_TRUE (panel->isRstDown());
    mouse.release();
    EXPECT_FALSE (panel->isRstDown());

    // The right button presses RST too.
    tree.setPlain ("meter.bridge.reset", 0.0f);
    tick (*panel);
    // The fed peak is still 0.5, so the tick fills the hold again, which gives the right click
    // something to clear.
    EXPECT_FLOAT_EQ (panel->getHoldL(), 0.5f);
    // One pixel inside the lower left corner, so the hit area is tested close to its edge.
    mouse.rightClick ({ rst.getX() + 1.0f, rst.getBottom() - 1.0f });
    EXPECT_FLOAT_EQ (tree.plain ("meter.bridge.reset"), 1.0f);
    EXPECT_FLOAT_EQ (panel->getHoldL(), 0.0f);

    panel->setBounds (0, 0, 2400, 440);
    // The area RST answers to follows the scale of 2 without a paint, just as it was there before
    // the first one.
    EXPECT_EQ (panel->getRstBounds(), juce::Rectangle<float> (2176.0f, 336.0f, 120.0f, 60.0f));
}

TEST (MeterPanelWithoutReset, RstClearsOnlyTheHolds)
{
    // The same settings without the reset request: the panel must be usable on a tree that does
    // not have that parameter.
    PanelTree tree ({ "meter.bridge.vu", "meter.bridge.squareLeds", "meter.bridge.srcS", "meter.bridge.hold",
        "meter.bridge.auto", "meter.bridge.targetLufs", "meter.bridge.targetTp" });
    ASSERT_EQ (tree.get ("meter.bridge.reset"), nullptr);
    FedReadings fed;
    // Declared after the tree and the readings it works with, so it is destroyed before both.
    KolMeterPanel panel (tree.state(), fed.sources());
    panel.setBounds (0, 0, 1200, 220);
    fed.peakL = 0.5f;
    tick (panel);
    EXPECT_FLOAT_EQ (panel.getHoldL(), 0.5f);
    Mouse mouse (panel);
    mouse.click (panel.getRstBounds().getCentre());
    // The holds belong to the panel, so clearing them must not depend on finding a reset
    // parameter.
    EXPECT_FLOAT_EQ (panel.getHoldL(), 0.0f);
}

} // namespace
