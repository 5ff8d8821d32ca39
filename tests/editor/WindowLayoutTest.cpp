// The rack window's geometry: the bands, the header row, the strip band's PATH key, the footer's
// children at two widths, the size limits through the corner, and the layout that follows the
// rack's height.

#include "RackWindowFixture.h"
#include "editor/RackContent.h"
#include "editor/RackLayout.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

using Rect = juce::Rectangle<int>;

// One line of a geometry table; what names the piece in the failure message.
struct Expected
{
    const char* what;
    Rect actual;
    Rect expected;
};

// Uses EXPECT, so one run reports each rectangle that is off and doesn't stop at the first.
void expectAll (const std::vector<Expected>& rows)
{
    for (const auto& row : rows)
        EXPECT_EQ (row.actual, row.expected) << row.what;
}

TEST (RackWindowLayout, OpeningSizeBandsAndHeaderRow)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    ASSERT_EQ (e.getWidth(), 1250);
    ASSERT_EQ (e.getHeight(), 1176);
    // The first tick gives the rack content the height it needs at its width.
    kol::test::tick (e);

    // The header, strip, analyser and footer have fixed heights, 56 + 60 + 164 + 112 = 392, and
    // the viewport gets the rest: 1176 - 392 = 784.
    const auto bands = kol::ui::cutRackBands (e.getLocalBounds());
    const kol::ui::FooterLayout footer (1250, 1176);
    // The header row runs with 6 px gaps: B>A ends at 702 + 40 = 742 and A>B starts at 748, and so
    // on up to the settings button, which ends 18 px before the window's right edge. The rack
    // content is 8 px narrower than its viewport.
    expectAll ({
        { "header band", bands.header, { 0, 0, 1250, 56 } },
        { "strip band", bands.strip, { 0, 56, 1250, 60 } },
        { "viewport band", bands.viewport, { 0, 116, 1250, 784 } },
        { "analyser band", bands.analyser, { 0, 900, 1250, 164 } },
        { "footer band", bands.footer, { 0, 1064, 1250, 112 } },
        { "footer layout band", footer.band(), { 0, 1064, 1250, 112 } },
        { "viewport", e.rackViewport.getBounds(), { 0, 116, 1250, 784 } },
        { "rack content", e.rackContent->getBounds(), { 0, 0, 1242, e.rackContent->requiredHeight() } },
        { "PATH key", e.keyPath->getBounds(), { 1162, 68, 78, 42 } },
        { "B>A", e.keyBtoA->getBounds(), { 702, 15, 40, 26 } },
        { "A>B", e.keyAtoB->getBounds(), { 748, 15, 40, 26 } },
        { "A", e.keyA->getBounds(), { 794, 15, 36, 26 } },
        { "B", e.keyB->getBounds(), { 836, 15, 36, 26 } },
        { "POWER", e.keyPower->getBounds(), { 878, 15, 40, 26 } },
        { "preset button", e.presetButton.getBounds(), { 924, 15, 164, 26 } },
        { "stereo-mode box", e.stereoModeBox.getBounds(), { 1094, 15, 104, 26 } },
        { "settings button", e.settingsButton.getBounds(), { 1204, 15, 28, 26 } },
    });

    // The stacking order, bottom to top; the tooltip window, always on top, above them all.
    const std::vector<juce::Component*> stack { &e.rackViewport, e.peakKey.get(), e.autoKey.get(), &e.targetBox,
        &e.trimSlider, e.inZone.get(), e.outZone.get(), e.loudnessZone.get(), e.keyA.get(), e.keyB.get(),
        e.keyBtoA.get(), e.keyAtoB.get(), e.keyPower.get(), &e.presetButton, e.keyPath.get(), &e.settingsButton,
        &e.stereoModeBox, &e.tooltipWindow };
    // Comparing neighbours is enough to fix the whole order. Other children may stand between them
    // without failing the test.
    for (size_t i = 1; i < stack.size(); ++i)
        EXPECT_LT (e.getIndexOfChildComponent (stack[i - 1]), e.getIndexOfChildComponent (stack[i])) << i;
    EXPECT_FALSE (e.tooltipWindow.isVisible());
}

TEST (RackWindowLayout, FooterAtTheOpeningWidthAndAtTheMinimum)
{
    // What one window size should give; the children whose place follows directly from the width
    // and height are worked out in the loop instead.
    struct Row
    {
        int width, height;
        int barW, outBarX, colW;
        std::array<int, 4> readoutX;
        Rect loudnessZone;
    };
    // The bars grow with the window up to 300 px, reached at 1400, and from there only the
    // readouts widen. OUT starts at 68 + barW + 66, so 389 at 1250, and the readouts another barW
    // + 66 further, at 710. They stand colW + 8 apart: 710, 807, 904, 1001. The loudness zone
    // holds four columns, three gaps and 10 px: 356 + 24 + 10 = 390.
    const Row rows[] {
        { 1250, 1176, 255, 389, 89, { 710, 807, 904, 1001 }, { 710, 1084, 390, 72 } },
        { 1000, 880, 180, 314, 64, { 560, 632, 704, 776 }, { 560, 788, 290, 72 } },
        { 1400, 1176, 300, 434, 104, { 800, 912, 1024, 1136 }, { 800, 1084, 450, 72 } },
        { 2200, 1800, 300, 434, 304, { 800, 1112, 1424, 1736 }, { 800, 1708, 1250, 72 } },
    };
    kol::test::RackWindow window;
    auto& e = *window.editor;
    for (const auto& row : rows)
    {
        // The same window goes through all the sizes, smaller and then larger, so a layout that
        // depended on the previous size would show up here.
        e.setSize (row.width, row.height);
        const kol::ui::FooterLayout f (row.width, row.height);
        const int w = row.width, h = row.height;
        EXPECT_EQ (f.barW, row.barW) << w;
        EXPECT_EQ (f.inBarX(), 68) << w;
        EXPECT_EQ (f.outBarX(), row.outBarX) << w;
        EXPECT_EQ (f.colW, row.colW) << w;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (f.readoutX (i), row.readoutX[size_t (i)]) << w << " readout " << i;
        // PEAK, AUTO and the target box hang from the right edge, TRIM and the IN zone from the
        // left, and all of them from the bottom. A zone is 50 px wider than its bar, which leaves
        // 16 px before the next: at 1250 the IN zone ends at 373 and OUT starts at 389.
        expectAll ({
            { "PEAK", e.peakKey->getBounds(), { w - 138, h - 68, 58, 30 } },
            { "AUTO", e.autoKey->getBounds(), { w - 74, h - 68, 58, 30 } },
            { "TRIM", e.trimSlider.getBounds(), { 12, h - 70, 42, 30 } },
            { "target box", e.targetBox.getBounds(), { w - 138, h - 96, 124, 22 } },
            { "IN zone", e.inZone->getBounds(), { 68, h - 84, row.barW + 50, 44 } },
            { "OUT zone", e.outZone->getBounds(), { row.outBarX, h - 84, row.barW + 50, 44 } },
            { "loudness zone", e.loudnessZone->getBounds(), row.loudnessZone },
        });
    }
}

TEST (RackWindowLayout, MinimumSizeLeavesTheViewport488High)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    e.setSize (1000, 880);
    // The fixed bands still take 392 px, and 880 - 392 = 488.
    EXPECT_EQ (e.rackViewport.getBounds(), Rect (0, 116, 1000, 488));
    EXPECT_EQ (e.keyPath->getBounds(), Rect (912, 68, 78, 42));
    // The header row keeps its distance from the right edge, so it moves by the full 250 px: 702 -
    // 250 = 452.
    EXPECT_EQ (e.keyBtoA->getX(), 452);

    // Each cut takes at most what is left.
    const auto tiny = kol::ui::cutRackBands ({ 0, 0, 300, 100 });
    EXPECT_EQ (tiny.header, Rect (0, 0, 300, 56));
    // After the header 44 of the 100 px are left, so the strip gets those instead of 60 and the
    // other bands come out empty.
    EXPECT_EQ (tiny.strip, Rect (0, 56, 300, 44));
    EXPECT_TRUE (tiny.footer.isEmpty() && tiny.analyser.isEmpty() && tiny.viewport.isEmpty());
}

TEST (RackWindowLayout, CornerKeepsTheSizeWithinTheLimits)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    // Starts inside both limits, so that each drag has room to change the size.
    e.setSize (1100, 900);
    kol::test::Mouse mouse (e);

    // Worked out anew at each call, since the first drag moves the corner. The point lies 4 px
    // inside the edges, where the resizer can be grabbed.
    const auto corner = [&e] { return juce::Point<float> (float (e.getWidth() - 4), float (e.getHeight() - 4)); };
    mouse.press (corner());
    mouse.dragTo (corner() + juce::Point<float> (3000.0f, 3000.0f));
    mouse.release();
    EXPECT_EQ (e.getWidth(), 2200);
    EXPECT_EQ (e.getHeight(), 1800);

    mouse.press (corner());
    // Asks for a window of about 24 by 24, far below the minimum, so both sides stop at their
    // lower limit.
    mouse.dragTo ({ 20.0f, 20.0f });
    mouse.release();
    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_EQ (e.getHeight(), 880);
}

TEST (RackWindowLayout, TickLaysTheWindowOutOnlyWhenTheRacksHeightChanges)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::tick (e);
    kol::test::snapshot (e);
    kol::test::snapshot (e);
    // The first snapshot may have to render the background; the second must draw it from the
    // cache. The checks below mean nothing without this starting point.
    ASSERT_FALSE (e.backgroundCache.lastDrawRendered());

    // Nothing changed: no layout, so the background stays cached.
    kol::test::tick (e, 3);
    kol::test::snapshot (e);
    EXPECT_FALSE (e.backgroundCache.lastDrawRendered());

    // The rack content no longer has the height it needs: the next tick lays the window out, and
    // the window's background, whose size did not change, stays cached.
    e.rackContent->setSize (e.rackContent->getWidth(), 300);
    kol::test::tick (e);
    // The tick has replaced the forced 300 with the height the content asks for.
    EXPECT_EQ (e.rackContent->getHeight(), e.rackContent->requiredHeight());
    kol::test::snapshot (e);
    EXPECT_FALSE (e.backgroundCache.lastDrawRendered());

    // A new window size renders it anew.
    e.setSize (e.getWidth() + 10, e.getHeight());
    kol::test::snapshot (e);
    EXPECT_TRUE (e.backgroundCache.lastDrawRendered());
}

TEST (RackWindowLayout, ScrollsToTheTopForAStageWithoutAFaceplate)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    // Makes the content tall enough to scroll: with a 784 px viewport the position can go up to
    // 3000 - 784 = 2216. No tick may come in between, as it would set the content back to the
    // height it needs.
    e.rackContent->setSize (e.rackContent->getWidth(), 3000);
    e.rackViewport.setViewPosition (0, 900);
    // Confirms that the view really moved, so that the 0 below can only come from the jump.
    ASSERT_EQ (e.rackViewport.getViewPositionY(), 900);
    e.jumpToStage (kol::routing::compressor);
    EXPECT_EQ (e.rackViewport.getViewPositionY(), 0);

    e.rackViewport.setViewPosition (0, 500);
    // Fixed stage 1 is the limiter; the model it starts with has no faceplate in the rack.
    e.jumpToFixedStage (1);
    EXPECT_EQ (e.rackViewport.getViewPositionY(), 0);
}

} // namespace
