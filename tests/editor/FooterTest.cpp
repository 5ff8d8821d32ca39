// The footer: LED bars in both styles (lit and hold segments, zone colours), the loudness
// readouts against their target, the reset zone, the target list and the LED-style menu.

#include "RackWindowFixture.h"
#include "editor/FooterMeters.h"
#include "editor/LoudnessTargets.h"
#include "editor/RackLayout.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

using kol::ui::LedStyle;

// Green, amber and red serve twice: as hue references for the painted bar zones 0 to 2, and as the
// exact readout colours for indices 1 to 3. Grey is the ink of a readout at its floor.
const juce::Colour green { 0xff2f8f3eu }, amber { 0xffd8860fu }, red { 0xffc4281au }, grey { 0xff6a6a70u };

// The bar spans 60 dB up to 0 dB, so a round segment stands for 3 dB and a square one for 2 dB. At
// -57 dB that gives 3 / 3 = 1 round segment and 3 / 2 = 1.5, rounded to 2, square ones. At -3 dB,
// 57 / 2 = 28.5 rounds to the even 28. Levels outside the span are limited to none or all
// segments.
TEST (RackFooter, LitAndHoldSegmentsOfBothStyles)
{
    const struct
    {
        float db;
        // The lit columns are counts and the hold columns are zero-based indices, so a hold sits
        // at the count for its level minus one, and -1 means no hold.
        int litRound, litSquare, holdRound, holdSquare;
    } rows[] {
        { -100.0f, 0, 0, -1, -1 },
        { -60.0f, 0, 0, -1, -1 },
        { -59.9f, 0, 0, -1, -1 }, // a hold at or below -59.9 marks nothing
        { -58.5f, 0, 1, -1, 0 }, // 0.5 of a segment rounds to even (round style)
        { -57.0f, 1, 2, 0, 1 }, // 1.5 of a segment rounds to even (square style)
        { -55.5f, 2, 2, 1, 1 },
        { -30.0f, 10, 15, 9, 14 },
        { -3.0f, 19, 28, 18, 27 },
        { 0.0f, 20, 30, 19, 29 },
        { 6.0f, 20, 30, 19, 29 },
    };
    // The rows below pass 20 and 30 as plain numbers; these two checks tie those numbers to the
    // styles.
    EXPECT_EQ (kol::ui::segmentCount (LedStyle::round), 20);
    EXPECT_EQ (kol::ui::segmentCount (LedStyle::square), 30);
    for (const auto& row : rows)
    {
        EXPECT_EQ (kol::ui::litSegments (row.db, 20), row.litRound) << row.db;
        EXPECT_EQ (kol::ui::litSegments (row.db, 30), row.litSquare) << row.db;
        EXPECT_EQ (kol::ui::holdSegment (row.db, 20), row.holdRound) << row.db;
        EXPECT_EQ (kol::ui::holdSegment (row.db, 30), row.holdSquare) << row.db;
    }

    // With PEAK on the lit count follows the live level; hold, number and colour the held value.
    const auto view = kol::ui::levelBarView (-30.0f, -2.0f, -2.0f, LedStyle::round);
    EXPECT_EQ (view.lit, 10);
    // The held -2 dB lies 58 dB up the bar: 58 / 3 = 19.3 rounds to 19 segments, which is index
    // 18.
    EXPECT_EQ (view.hold, 18);
    EXPECT_EQ (view.tenths, -20);
    EXPECT_EQ (view.zone, 2);
    EXPECT_EQ (kol::ui::oneDecimal (view.tenths), "-2.0");
    EXPECT_EQ (kol::ui::oneDecimal (kol::ui::tenthsOf (-90.0f)), "-90.0");
    // Silence has no finite decibel value, so it reads as -100; NaN input ends at the same floor.
    EXPECT_EQ (kol::ui::peakLevelDb (0.0f, 0.0f), -100.0f);
    EXPECT_EQ (kol::ui::peakLevelDb (std::nanf (""), std::nanf ("")), -100.0f);
    // The louder of the two channels counts: 20 * log10 (0.5) is -6.0206, while 0.1 alone would
    // give -20.
    EXPECT_NEAR (kol::ui::peakLevelDb (0.1f, 0.5f), -6.0206f, 1e-3f);
}

/** The colour at the centre of segment j of a bar at (10, 10) 300 wide, painted in the view. */
juce::Colour segmentCentre (const juce::Image& image, LedStyle style, int j)
{
    const int n = kol::ui::segmentCount (style);
    const float gap = style == LedStyle::round ? 3.0f : 2.5f;
    // The segments share what the n - 1 gaps leave over: (300 - 57) / 20 = 12.15 for round and
    // (300 - 72.5) / 30 = about 7.58 for square. The gaps, the origin and the width have to agree
    // with what paintLevelBar draws, or the samples drift off the segment centres.
    const float s = (300.0f - float (n - 1) * gap) / float (n);
    return kol::test::pixelAt (image, { 10.0f + float (j) * (s + gap) + s / 2.0f, 10.0f + 12.0f });
}

// Compares hue alone, so a segment's brightness does not decide its zone. On a tie the lower zone
// wins, because a later one must be strictly closer.
int nearestZone (juce::Colour c)
{
    const juce::Colour zones[] { green, amber, red };
    int best = 0;
    float bestDistance = 1e9f;
    for (int z = 0; z < 3; ++z)
    {
        const float d = std::abs (c.getHue() - zones[z].getHue());
        if (d < bestDistance)
        {
            bestDistance = d;
            best = z;
        }
    }
    return best;
}

TEST (RackFooter, BarsPaintTheirZonesLitUnlitAndTheHoldSegment)
{
    for (const auto style : { LedStyle::round, LedStyle::square })
    {
        const int n = kol::ui::segmentCount (style);
        const kol::ui::LevelBarView allLit { n, -1, 0, 2 };
        // Two lit segments and a separate hold at index 16 (round) or 26 (square), well away from
        // the lit run.
        const kol::ui::LevelBarView lowWithHold { 2, n - 4, 0, 0 };
        const auto paint = [style] (const kol::ui::LevelBarView& view)
        {
            return kol::test::paintToImage (380, 50,
                [&] (juce::Graphics& g)
                {
                    g.fillAll (juce::Colour (0xff101012u));
                    kol::ui::paintLevelBar (g, 10.0f, 10.0f, 300.0f, view, style);
                });
        };
        const auto lit = paint (allLit);
        const auto low = paint (lowWithHold);

        int counts[3] {};
        for (int j = 0; j < n; ++j)
            ++counts[nearestZone (segmentCentre (lit, style, j))];
        // Green covers 14 * 3 = 42 dB in round style and 21 * 2 = 42 dB in square style, so it
        // ends at -18 dB in both. Amber then adds 15 or 14 dB, and red takes what is left.
        const std::array<int, 3> expected
            = style == LedStyle::round ? std::array<int, 3> { 14, 5, 1 } : std::array<int, 3> { 21, 7, 2 };
        EXPECT_EQ (counts[0], expected[0]);
        EXPECT_EQ (counts[1], expected[1]);
        EXPECT_EQ (counts[2], expected[2]);

        for (int j = 0; j < n; ++j)
        {
            const bool on = j < 2 || j == n - 4;
            const float brightness = segmentCentre (low, style, j).getBrightness();
            // Each segment is measured against itself in the fully lit bar, since the zone colours
            // differ in brightness and one fixed threshold would not suit them all.
            const float litBrightness = segmentCentre (lit, style, j).getBrightness();
            if (on)
                EXPECT_NEAR (brightness, litBrightness, 0.02f) << j;
            else
                EXPECT_LT (brightness, 0.5f * litBrightness) << j;
        }
    }
}

TEST (RackFooter, ReadoutsShowTheirFloorInGreyAndZonesAroundTheTarget)
{
    const auto& spotify = kol::ui::loudnessTargetAt (0);
    EXPECT_STREQ (spotify.name, "Spotify");
    const struct
    {
        float value, ceiling, floor;
        bool shown;
        // 0 is grey, 1 green, 2 amber and 3 red, as the readoutColour checks further down confirm.
        int colour;
    } rows[] {
        { -90.0f, spotify.integratedLufs, -69.0f, false, 0 },
        { -69.0f, spotify.integratedLufs, -69.0f, false, 0 },
        { -68.9f, spotify.integratedLufs, -69.0f, true, 1 },
        { -120.0f, spotify.truePeakDbtp, -100.0f, false, 0 },
        { -12.0f, spotify.shortTermLufs, -69.0f, true, 1 },
        { -11.5f, spotify.shortTermLufs, -69.0f, true, 2 },
        { -11.0f, spotify.shortTermLufs, -69.0f, true, 2 },
        { -10.9f, spotify.shortTermLufs, -69.0f, true, 3 },
    };
    for (const auto& row : rows)
    {
        const auto view = kol::ui::readoutView (row.value, row.ceiling, row.floor);
        EXPECT_EQ (view.shown, row.shown) << row.value;
        EXPECT_EQ (view.colour, row.colour) << row.value;
    }
    EXPECT_EQ (kol::ui::readoutColour ({ false, 0, 0 }), grey);
    EXPECT_EQ (kol::ui::readoutColour ({ true, 0, 1 }), green);
    EXPECT_EQ (kol::ui::readoutColour ({ true, 0, 2 }), amber);
    EXPECT_EQ (kol::ui::readoutColour ({ true, 0, 3 }), red);

    // In the window: at rest every readout prints its floor text in grey; a short-term loudness
    // of -11.5 against Spotify prints in amber.
    kol::test::RackWindow window;
    auto& e = *window.editor;
    // Built from the editor's real size, so the sampled areas follow the layout instead of fixed
    // window coordinates.
    const kol::ui::FooterLayout footer (e.getWidth(), e.getHeight());
    const auto valueArea = [&] (int i)
    { return juce::Rectangle<int> (footer.readoutX (i) + 4, footer.rowTop + 12, footer.colW - 8, 26); };
    // Counts the pixels close to the ink inside one readout's value area. The tolerance and the
    // loose limit of 10 pixels keep the checks independent of the exact glyph shapes.
    const auto inks = [&] (const juce::Image& image, int i, juce::Colour ink)
    {
        return kol::test::countPixels (
            image, [ink] (juce::Colour c) { return kol::test::near (c, ink, 12); }, valueArea (i));
    };

    auto image = kol::test::snapshot (e);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT (inks (image, i, grey), 10) << i;

    window.readings (0.0f, 0.0f, -11.5f, -120.0f);
    kol::test::tick (e);
    image = kol::test::snapshot (e);
    EXPECT_GT (inks (image, 1, amber), 10);
    // No grey may remain, which shows that the value replaced the floor text and was not drawn
    // over it.
    EXPECT_EQ (inks (image, 1, grey), 0);
    EXPECT_GT (inks (image, 0, red), 10) << "LUFS-I -11.5 is above Spotify's -14";
    EXPECT_GT (inks (image, 3, grey), 10) << "the true peak stays at its floor";
}

TEST (RackFooter, ResetZoneTakesAnyButtonAndLeavesTheHolds)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    window.readings (0.5f, 0.5f, -20.0f, -2.0f);
    kol::test::tick (e);
    // Taken after the tick has processed the readings, so the later comparison is with the hold as
    // it stood before the clicks.
    const float held = e.holdLufsI;
    kol::test::Mouse mouse (e);
    const auto zone = e.loudnessZone->getBounds().getCentre().toFloat();

    mouse.click (zone);
    // exchange reads the request and clears it in one step, so the check after the right click can
    // pass only if that click raised it again.
    EXPECT_TRUE (window.rack->meterResetRequest.exchange (false));
    mouse.rightClick (zone);
    EXPECT_TRUE (window.rack->meterResetRequest.exchange (false));
    EXPECT_EQ (e.holdLufsI, held);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "a right click on the zone opens no menu";
}

TEST (RackFooter, TargetListStoresItsRowAndAStoredRowOutsideTheTableIsLimited)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    EXPECT_EQ (e.targetBox.getNumItems(), 13);
    EXPECT_EQ (e.targetBox.getItemText (0), "Spotify");
    EXPECT_EQ (e.targetBox.getItemText (12), "CD Master (loud)");
    // Combo box ids start at 1, because 0 means that nothing is selected; row 0 therefore has id
    // 1, and id 11 below selects row 10.
    EXPECT_EQ (e.targetBox.getSelectedId(), 1);

    // The synchronous notification runs the change handler before the call returns, so the checks
    // can follow directly.
    e.targetBox.setSelectedId (11, juce::sendNotificationSync);
    EXPECT_EQ (e.targetIndex, 10);
    EXPECT_EQ (window.rack->uiLoudnessTarget.load(), 10);

    // A project saved with a row beyond the table: the readouts use the last row.
    window.rack->uiLoudnessTarget.store (40);
    window.reopen();
    // The editor keeps the stored 40 as it is; the limit applies in loudnessTargetAt, which hands
    // out row 12, the last of the 13. The next check compares addresses, so it proves the very
    // same table entry.
    EXPECT_EQ (window.editor->targetIndex, 40);
    EXPECT_EQ (&kol::ui::loudnessTargetAt (window.editor->targetIndex), &kol::ui::loudnessTargets()[12]);
    kol::test::snapshot (*window.editor); // paints without reading past the table
}

TEST (RackFooter, RightClickInTheFreeFooterOpensTheLedMenuInsideTheWindow)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    const float h = float (e.getHeight());

    // Points where a right click must not bring up the LED menu: a footer zone, the peak key, the
    // trim slider and a spot outside the free footer.
    for (const auto p : { e.inZone->getBounds().getCentre().toFloat(), e.peakKey->getBounds().getCentre().toFloat(),
             e.trimSlider.getBounds().getCentre().toFloat(), juce::Point<float> (400.0f, 500.0f) })
    {
        mouse.rightClick (p);
        EXPECT_EQ (kol::test::openMenuIn (e), nullptr) << p.toString();
        // The check before this one looks for a menu inside the window; this one also catches a
        // menu opened anywhere else, and closes it so that it cannot affect the next point.
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << p.toString();
    }

    mouse.rightClick ({ 30.0f, h - 20.0f });
    auto* menu = kol::test::openMenuIn (e);
    ASSERT_NE (menu, nullptr) << "the menu opens as a child of the window";
    EXPECT_EQ (&menu->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&e.rackLnf));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // A menu reports its result through the message loop, so the loop has to run briefly before
    // the unchanged style means anything.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (window.rack->uiLedStyle.load(), 0) << "a dismissed menu changes nothing";

    // The argument is the menu's result, one above the stored style: 2 stores 1, the square style.
    // A result of 0 means no choice, and the last check shows that it leaves the stored 1 alone.
    e.chooseLedStyle (2);
    EXPECT_EQ (window.rack->uiLedStyle.load(), 1);
    const kol::ui::FooterLayout footer (e.getWidth(), e.getHeight());
    // Taken before the readings arrive, as the unlit reference for the same point in the same
    // style.
    const auto image = kol::test::snapshot (e);
    // Square segments: the well between two round lamps' centres is lit in square style.
    const float s = (float (footer.barW) - 29.0f * 2.5f) / 30.0f;
    // Full scale on both channels is 0 dB, which lights the whole bar.
    window.readings (1.0f, 1.0f);
    kol::test::tick (e);
    const auto lit = kol::test::snapshot (e);
    EXPECT_GT (kol::test::pixelAt (lit, { float (footer.inBarX()) + s / 2.0f, float (footer.barTop()) + 2.5f })
                   .getBrightness(),
        kol::test::pixelAt (image, { float (footer.inBarX()) + s / 2.0f, float (footer.barTop()) + 2.5f })
                .getBrightness()
            + 0.2f);
    e.chooseLedStyle (0);
    EXPECT_EQ (window.rack->uiLedStyle.load(), 1);
}

} // namespace
