// What the meter-bridge panel repaints: nothing on a tick with steady readings, and on every change
// only the areas of the parts that changed, which hold every pixel that changed; and the images it
// paints from give the picture of drawing the face directly.

#include "MeterPanelFixture.h"
#include "meter/MeterFace.h"
#include "meter/MeterFacePainter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace kol::test;
namespace face = kol::meter::face;

/** The pixels where two snapshots of one size differ that no repainted area holds. */
int pixelsOutside (const juce::Image& before, const juce::Image& after, const std::vector<juce::Rectangle<int>>& areas)
{
    // Areas are in component coordinates and are looked up with the pixel's own x and y, so both
    // snapshots must be taken at scale 1. The areas may overlap; the list merges them.
    juce::RectangleList<int> repainted;
    for (const auto& area : areas)
        repainted.add (area);
    int outside = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && !repainted.containsPoint ({ x, y }))
                ++outside;
    return outside;
}

/** The largest difference of a colour channel between two images of one size. */
int worstDifference (const juce::Image& a, const juce::Image& b)
{
    // Channels run from 0 to 255 and alpha is left out. For (10, 20, 30) against (12, 20, 25) the
    // differences are 2, 0 and 5, so that pixel counts as 5.
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = std::max ({ worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                std::abs (p.getBlue() - q.getBlue()) });
        }
    return worst;
}

class MeterPanelRepaint : public MeterPanelTest
{
protected:
    // Tests call this again to start a row afresh. It makes a new panel and sets all seven
    // readings, but the parameter tree lives on, so a setting changed by an earlier row stays
    // until it is set back. The panel must be visible, as a hidden component ignores repaint
    // requests.
    void SetUp() override
    {
        MeterPanelTest::SetUp();
        panel->setVisible (true);
        // Sound that the face shows everywhere.
        fed.momentary = -16.0f;
        fed.shortTerm = -15.0f;
        fed.integrated = -14.5f;
        fed.range = 4.2f;
        fed.truePeak = -1.3f;
        fed.peakL = linear (-8.0f);
        fed.peakR = linear (-12.0f);
    }

    /** Settles the needles and holds on the current readings. */
    void settle() { tick (*panel, 400); }

    /** Applies the change, ticks once and returns what was repainted; every pixel that changed
        must lie in it. */
    std::vector<juce::Rectangle<int>> repaintsOf (const std::function<void()>& change)
    {
        // Both snapshots are taken outside the probe's lifetime, so that drawing them cannot mix
        // with the panel's own requests. The change runs inside it, so a repaint asked for by the
        // change itself counts as well as one asked for by the tick.
        const auto before = snapshot (*panel);
        std::vector<juce::Rectangle<int>> areas;
        {
            RepaintProbe probe (*panel);
            change();
            tick (*panel);
            areas = probe.areas();
        }
        const auto after = snapshot (*panel);
        EXPECT_EQ (pixelsOutside (before, after, areas), 0) << "changed pixels outside the repainted areas";
        return areas;
    }

    static bool inside (const std::vector<juce::Rectangle<int>>& areas, const juce::RectangleList<int>& allowed)
    {
        // An area may span several of the allowed rectangles, as long as together they cover it.
        // No areas at all gives true, so a caller that expects a repaint has to check for that
        // separately.
        for (const auto& area : areas)
            if (!allowed.containsRectangle (area))
                return false;
        return true;
    }
};

TEST_F (MeterPanelRepaint, ATickWithSteadyReadingsRepaintsNothing)
{
    // Changing a setting repaints in its own right, so each combination is settled before the
    // probe starts.
    for (const bool vu : { false, true })
        for (const bool square : { false, true })
        {
            tree.setPlain ("meter.bridge.vu", vu ? 1.0f : 0.0f);
            tree.setPlain ("meter.bridge.squareLeds", square ? 1.0f : 0.0f);
            settle();
            RepaintProbe probe (*panel);
            tick (*panel, 5);
            EXPECT_TRUE (probe.nothingRepainted()) << (vu ? "VU" : "LED") << (square ? " square" : " round");
        }

    // At rest, a needle sinking below the scale's end changes nothing on the face.
    tree.setPlain ("meter.bridge.vu", 1.0f);
    // From silence the left peak rises to -30 dB, about 0.032 linear. The value behind the needle
    // leaves -45 within three ticks but stays under the scale's lowest mark, so the drawn needle
    // does not move. The check against -45 shows that something did change behind the still
    // picture.
    fed.peakL = fed.peakR = 0.0f;
    tick (*panel, 200);
    RepaintProbe probe (*panel);
    fed.peakL = linear (-30.0f);
    tick (*panel, 3);
    EXPECT_NE (panel->getDisplayDbL(), -45.0f);
    EXPECT_TRUE (probe.nothingRepainted()) << "the needle still lies at the -20 end";
}

TEST_F (MeterPanelRepaint, EachChangeRepaintsOnlyItsParts)
{
    // The areas are worked out for scale 1, which fits only while the panel opens 1200 wide, since
    // the scale is the width over 1200.
    const auto s = 1.0f;
    const auto readout = [s] (int i) { return face::readoutArea (i, s); };
    struct Row
    {
        const char* what;
        bool vu;
        std::function<void()> change;
        // A function and not a ready list, because some rows read key bounds from the panel, and
        // SetUp replaces the panel before each row runs.
        std::function<juce::RectangleList<int>()> allowed;
    };
    auto& f = fed;
    auto& t = tree;
    const Row rows[] = {
        // The other needle rests below its scale, so that it does not creep with the moving one.
        { "left needle", true, [&f] { f.peakL = linear (-3.0f); },
            [&] { return juce::RectangleList<int> (face::vuArea (0, s)); } },
        { "right needle", true, [&f] { f.peakR = linear (-2.0f); },
            [&] { return juce::RectangleList<int> (face::vuArea (1, s)); } },
        { "left bar", false, [&f] { f.peakL = linear (-2.0f); },
            [&] { return juce::RectangleList<int> (face::levelBarArea (0, false, s)); } },
        { "right bar", false, [&f] { f.peakR = linear (-40.0f); },
            [&] { return juce::RectangleList<int> (face::levelBarArea (1, false, s)); } },
        { "momentary", false, [&f] { f.momentary = -6.0f; },
            [&]
            {
                juce::RectangleList<int> r (face::lufsArea (s));
                r.add (readout (2));
                return r;
            } },
        { "integrated", false, [&f] { f.integrated = -13.0f; },
            [&] { return juce::RectangleList<int> (readout (0)); } },
        { "range", false, [&f] { f.range = 6.1f; }, [&] { return juce::RectangleList<int> (readout (3)); } },
        { "true peak", false, [&f] { f.truePeak = -0.2f; }, [&] { return juce::RectangleList<int> (readout (4)); } },
        { "loudness target", false, [&t] { t.setPlain ("meter.bridge.targetLufs", -18.0f); },
            [&]
            {
                // The target moves the marks and colours that depend on loudness, so the range (3)
                // and the true peak (4) are not allowed to repaint. Readout 5 depends on both
                // targets and stands in both target rows.
                juce::RectangleList<int> r (face::lufsArea (s));
                for (const int i : { 0, 1, 2, 5 })
                    r.add (readout (i));
                return r;
            } },
        { "true-peak target", false, [&t] { t.setPlain ("meter.bridge.targetTp", -2.0f); },
            [&]
            {
                juce::RectangleList<int> r (readout (4));
                r.add (readout (5));
                return r;
            } },
        { "VU key", false, [&t] { t.setPlain ("meter.bridge.vu", 1.0f); },
            [&]
            {
                // The switch exchanges LED bars and needles, so the whole level area may repaint,
                // but the LUFS bar and the readouts may not.
                juce::RectangleList<int> r (face::levelArea (s));
                r.add (panel->vuKey.getBounds());
                return r;
            } },
        { "SQ key", false, [&t] { t.setPlain ("meter.bridge.squareLeds", 1.0f); },
            [&]
            {
                juce::RectangleList<int> r (face::levelArea (s));
                r.add (face::lufsArea (s));
                r.add (panel->sqKey.getBounds());
                return r;
            } },
        { "S key", false, [&t] { t.setPlain ("meter.bridge.srcS", 1.0f); },
            [&]
            {
                // Momentary and short-term loudness are fed different values, -16 and -15, so the
                // bar has something to change when its source does. No readout is allowed to
                // repaint.
                juce::RectangleList<int> r (face::lufsArea (s));
                r.add (panel->srcKey.getBounds());
                return r;
            } },
    };
    for (const auto& row : rows)
    {
        // The tree keeps what the row before has set, for example the target of -18, so each
        // setting that a row changes is put back here. A new row that touches another setting
        // needs a line here too.
        SetUp();
        tree.setPlain ("meter.bridge.vu", row.vu ? 1.0f : 0.0f);
        tree.setPlain ("meter.bridge.squareLeds", 0.0f);
        tree.setPlain ("meter.bridge.srcS", 0.0f);
        tree.setPlain ("meter.bridge.targetLufs", -14.0f);
        tree.setPlain ("meter.bridge.targetTp", -1.0f);
        // The row's name picks the channel to silence: one beginning with "left" silences the
        // right, any other silences the left. Renaming a needle row can therefore break it.
        if (row.vu)
            (juce::String (row.what).startsWith ("left") ? fed.peakR : fed.peakL) = 0.0f;
        settle();
        const auto areas = repaintsOf (row.change);
        // Needed beside the next check, which an empty list would pass.
        EXPECT_FALSE (areas.empty()) << row.what;
        EXPECT_TRUE (inside (areas, row.allowed())) << row.what;
    }
}

/** The snapshot before, with only the areas painted over at the scale: what a host's window
    shows after painting just what the panel asked for. */
juce::Image paintedOver (
    const juce::Image& before, juce::Component& panel, const std::vector<juce::Rectangle<int>>& areas, float scale)
{
    // A juce::Image shares its pixels when copied plainly, so a real copy keeps the caller's
    // snapshot unchanged.
    auto image = before.createCopy();
    juce::RectangleList<int> dirty;
    for (const auto& area : areas)
        dirty.add (area);
    juce::Graphics g (image);
    // The scale has to come before the clip, so that the areas are scaled along with the drawing:
    // at scale 2, an area 20 wide at x = 10 covers pixels 20 to 59.
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (dirty);
    panel.paintEntireComponent (g, true);
    return image;
}

TEST_F (MeterPanelRepaint, AMovingBarRepaintsOnlyTheLedsThatChangeAndPaintsTheWholePicture)
{
    namespace layout = kol::meter::layout;
    struct Move
    {
        const char* what;
        bool lufs; ///< the LUFS bar (momentary loudness), else the left level bar
        bool square;
        float from, to; ///< dB of the left peak, or LUFS
        // The index counts within the row of the chosen LED shape, and a negative one skips the
        // check, as for the move that runs across the bar.
        int farLed; ///< an LED well away from the change, which must not be repainted
    };
    const Move moves[] = {
        { "round, up a few LEDs", false, false, -24.0f, -18.0f, 0 },
        { "round, down a few LEDs", false, false, -6.0f, -12.0f, 2 },
        { "square, up a few LEDs", false, true, -24.0f, -18.0f, 0 },
        { "square, down, the hold left behind", false, true, -3.0f, -9.0f, 25 },
        { "round, from silence to full scale", false, false, -90.0f, 0.0f, -1 },
        { "LUFS bar, round, up", true, false, -20.0f, -16.0f, 0 },
        { "LUFS bar, square, down", true, true, -10.0f, -16.0f, 29 },
    };
    for (const auto& move : moves)
        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (move.what) + " at " + juce::String (scale) + "x");
            SetUp();
            tree.setPlain ("meter.bridge.squareLeds", move.square ? 1.0f : 0.0f);
            auto& fedValue = move.lufs ? fed.momentary : fed.peakL;
            // Peaks are fed as linear values and loudness as it is: a level of -24 dB becomes
            // about 0.063, while -20 LUFS stays -20.
            const auto value = [&move] (float v) { return move.lufs ? v : linear (v); };
            const auto lit = [&] { return move.lufs ? panel->view().lufsLit : panel->view().lit[0]; };
            fedValue = value (move.from);
            settle();
            const auto wasLit = lit();

            const auto before = snapshot (*panel, scale);
            std::vector<juce::Rectangle<int>> areas;
            {
                RepaintProbe probe (*panel);
                fedValue = value (move.to);
                tick (*panel);
                areas = probe.areas();
            }
            // One tick must already move the lit count; otherwise the picture comparison below
            // would prove nothing about a moving bar.
            ASSERT_NE (lit(), wasLit);
            ASSERT_FALSE (areas.empty());
            // The framework gives a path cut by the clip's right edge 255/256 of its cover in the
            // last column, so the bar's plate may differ there by one level.
            EXPECT_LE (worstDifference (paintedOver (before, *panel, areas, scale), snapshot (*panel, scale)), 1)
                << "painting only the repainted areas leaves a different picture";

            // The local name hides the fixture's method from its own initialiser on, so the call
            // needs this->.
            const auto s = this->s();
            const auto row = move.lufs
                ? layout::LedRow::of (layout::lufsBar, kol::meter::lufsLedCount, move.square, s)
                : layout::LedRow::of (layout::levelBar (0), kol::meter::levelLedCount (move.square), move.square, s);
            const auto barArea = move.lufs ? face::lufsArea (s) : face::levelBarArea (0, move.square, s);
            for (const auto& area : areas)
            {
                // The momentary readout moves with the LUFS bar.
                EXPECT_TRUE (barArea.contains (area) || (move.lufs && area == face::readoutArea (2, s)));
                if (move.farLed >= 0)
                {
                    // Repainting the whole bar would give the right picture and stay inside the
                    // bar's area; this check is what rules it out.
                    EXPECT_FALSE (area.toFloat().contains (row.centre (move.farLed))) << "LED " << move.farLed;
                }
            }
        }
}

TEST_F (MeterPanelRepaint, RstRepaintsTheKeyAndTheHoldsItCleared)
{
    // One tick at full level sets the left and true-peak holds, then the readings fall and settle,
    // so the holds stand apart from them when RST clears them. The right peak stays steady, and
    // its bar is not in the allowed list.
    tree.setPlain ("meter.bridge.hold", 1.0f);
    fed.peakL = 1.0f;
    fed.truePeak = -0.1f;
    tick (*panel);
    fed.peakL = linear (-20.0f);
    fed.truePeak = -120.0f;
    settle();

    Mouse mouse (*panel);
    const auto before = snapshot (*panel);
    std::vector<juce::Rectangle<int>> areas;
    {
        // No tick follows the press before the areas are read, so the repaint has to come from the
        // press itself.
        RepaintProbe probe (*panel);
        mouse.press (panel->getRstBounds().getCentre());
        areas = probe.areas();
    }
    const auto pressed = snapshot (*panel);
    EXPECT_EQ (pixelsOutside (before, pressed, areas), 0);
    // The key's bounds are fractional, while repaint areas are whole pixels, so the bounds are
    // rounded outwards.
    juce::RectangleList<int> allowed (panel->getRstBounds().getSmallestIntegerContainer());
    allowed.add (face::levelBarArea (0, false, 1.0f));
    allowed.add (face::readoutArea (4, 1.0f));
    // A key the pointer last lay over repaints as the pointer leaves it.
    for (auto* key : { &panel->vuKey, &panel->srcKey, &panel->sqKey, &panel->holdKey, &panel->autoKey })
        allowed.add (key->getBounds());
    EXPECT_TRUE (inside (areas, allowed));
    // Without a visible change the two area checks above would hold for a press that did nothing.
    EXPECT_FALSE (identical (before, pressed));

    {
        // A new probe separates the release from the press: now the key alone may repaint, and it
        // must.
        RepaintProbe probe (*panel);
        mouse.release();
        EXPECT_TRUE (probe.allInside (panel->getRstBounds().getSmallestIntegerContainer()));
        EXPECT_FALSE (probe.nothingRepainted());
    }
}

TEST_F (MeterPanelRepaint, TheFacePaintedFromImagesIsTheFaceDrawnDirectly)
{
    struct Row
    {
        const char* what;
        std::function<void()> setUp;
    };
    // Settings carry over from row to row, since SetUp leaves the tree alone. The rows that need
    // round LEDs therefore stand before the one that sets squareLeds, and the VU row runs with
    // square LEDs and hold still on.
    const Row rows[] = {
        { "at rest", [this] { fed.peakL = fed.peakR = 0.0f; } },
        { "loud, round", [this] { fed.peakL = 1.0f; } },
        { "held, square",
            [this]
            {
                tree.setPlain ("meter.bridge.squareLeds", 1.0f);
                tree.setPlain ("meter.bridge.hold", 1.0f);
                fed.peakL = 1.0f;
                // This tick shows the panel the full level before the peak drops to -30 dB, which
                // leaves a hold well above the bar.
                tick (*panel);
                fed.peakL = linear (-30.0f);
            } },
        { "VU", [this] { tree.setPlain ("meter.bridge.vu", 1.0f); } },
    };
    for (const auto& row : rows)
    {
        SetUp();
        row.setUp();
        settle();
        const auto& view = panel->view();
        for (const auto scale : { 1.0f, 2.0f })
        {
            // A new face for each scale starts without images from the scale before. The panel is
            // not ticked between the two drawings, so both paint the same view.
            MeterFace cached;
            const auto rst = panel->getRstBounds();
            const auto viaImages = paintToImage (
                1200, 220,
                [&] (juce::Graphics& g)
                {
                    cached.paint (g, view, 1200.0f, 220.0f, rst, false); // makes the images
                    cached.paint (g, view, 1200.0f, 220.0f, rst, false);
                },
                scale);
            const auto direct = paintToImage (
                1200, 220, [&] (juce::Graphics& g) { face::paint (g, view, 1200.0f, 220.0f, rst, false); }, scale);
            const auto worst = worstDifference (direct, viaImages);
            // The two ways of drawing need not agree to the bit: each colour channel may differ by
            // up to 3 of 255 levels.
            EXPECT_LE (worst, 3) << row.what << " at " << scale << "x";
        }
    }
}

} // namespace
