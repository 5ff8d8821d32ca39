// Neve1081ModulePanel: the bindings of every control and key, the layout, the decorative zones,
// the locked mode (only the filter live, the overlays, the zones, the filter area untouched),
// the EQ key's inverted look and the speckle.

#include "panels/classic/Neve1081ModulePanel.h"
#include "NeveTestSupport.h"
#include "harness/Harness.h"
#include "panels/kit/PlatePainters.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;
using kol::test::neve::childrenOf;
using kol::test::neve::expectBinding;
using kol::test::neve::Kind;
using kol::test::neve::tooltipAt;

namespace
{

// At this size u is 15 px. The pixel comparisons use it, while the layout test picks a smaller
// panel of its own.
constexpr int W = Neve1081ModulePanel::openingWidth; // 300
constexpr int H = Neve1081ModulePanel::openingHeight; // 1500
constexpr float u = float (H) / 100.0f;

// In locked mode these two cover the large areas above and below the filter. The other two belong
// to decoration that no parameter drives and that has its zones in both modes.
const juce::String bandZoneText { "1081-EQ-Sektion: im EQ-Slot das Modell \"Neve 1081\" waehlen." };
const juce::String keyZoneText { "1081-Tasten: im EQ-Slot das Modell \"Neve 1081\" waehlen." };
const juce::String micLineText { "Mic/Line-Schalter: Preamp im PREAMP-Slot waehlen." };
const juce::String soloText { "SOLO: nicht modelliert (dekorativ)." };

class Neve1081ModulePanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.neve1081." } };
    kol::test::GestureCounter gestures { tree.processor() };

    std::unique_ptr<Neve1081ModulePanel> makePanel (bool locked, int width = W, int height = H)
    {
        auto panel = std::make_unique<Neve1081ModulePanel> (tree.state(), locked);
        panel->setBounds (0, 0, width, height);
        // Shown at once, because JUCE neither hit-tests nor repaints a hidden component and
        // several tests need both.
        panel->setVisible (true);
        gestures.reset();
        return panel;
    }

    static juce::Point<float> at (juce::Component& child, juce::Point<float> local)
    {
        return child.getPosition().toFloat() + local;
    }

    // Keys are picked by child order: HF PEAK, HMF HI-Q, LMF HI-Q, LF PEAK, PH, EQ. Labels would
    // not do, as PEAK and HI-Q each occur twice. The index is not checked and must be 0 to 5.
    static NeveEqButton& key (juce::Component& panel, int i) { return *childrenOf<NeveEqButton> (panel)[size_t (i)]; }
};

// Each row gets its own tree, counter and panel, so it starts from the defaults. One notch or
// click then moves a gain by 0.5 and a choice or toggle from 0 to 1.
TEST_F (Neve1081ModulePanelTest, EveryControlAndKeyBindsItsParameter)
{
    using Action = std::function<void (Neve1081ModulePanel&, Mouse&)>;
    struct Binding
    {
        const char* what;
        Action act;
        const char* id;
        Kind kind;
        float expected;
    };
    // Bands are counted from the top: 0 is HF, 1 HMF, 2 LMF and 3 LF. The ring is reached at 0.9
    // of the outer radius and the gain pot at the centre.
    const auto ring = [] (int band)
    {
        return [band] (Neve1081ModulePanel& p, Mouse& m)
        {
            auto* c = childrenOf<NeveEqDualControl> (p)[size_t (band)];
            m.wheelUp (at (*c, Mouse::onArc (c->centre(), 0.9f * c->outerRadius(), 20.0f)));
        };
    };
    const auto pot = [] (int band)
    {
        return [band] (Neve1081ModulePanel& p, Mouse& m)
        {
            auto* c = childrenOf<NeveEqDualControl> (p)[size_t (band)];
            m.wheelUp (at (*c, c->centre()));
        };
    };
    // The distance is a share of the filter's outer radius. The inner knob's zone ends at 0.651,
    // so 0.3 turns the high-pass and 0.9 the low-pass.
    const auto filter = [] (float distance)
    {
        return [distance] (Neve1081ModulePanel& p, Mouse& m)
        {
            auto& f = *childrenOf<Neve1081FilterDual> (p).front();
            m.wheelUp (at (f, Mouse::onArc (f.centre(), distance * f.outerRadius(), 20.0f)));
        };
    };
    const auto press = [] (int i)
    { return [i] (Neve1081ModulePanel& p, Mouse& m) { m.click (key (p, i).getBounds().getCentre().toFloat()); }; };
    const Binding table[] = {
        { "HF gain", pot (0), "eq.neve1081.hfGainDb", Kind::continuous, 0.5f },
        { "HF frequency", ring (0), "eq.neve1081.hfFrequencyHz", Kind::choice, 1.0f },
        { "HMF gain", pot (1), "eq.neve1081.hmfGainDb", Kind::continuous, 0.5f },
        { "HMF frequency", ring (1), "eq.neve1081.hmfFrequencyHz", Kind::choice, 1.0f },
        { "LMF gain", pot (2), "eq.neve1081.lmfGainDb", Kind::continuous, 0.5f },
        { "LMF frequency", ring (2), "eq.neve1081.lmfFrequencyHz", Kind::choice, 1.0f },
        { "LF gain", pot (3), "eq.neve1081.lfGainDb", Kind::continuous, 0.5f },
        { "LF frequency", ring (3), "eq.neve1081.lfFrequencyHz", Kind::choice, 1.0f },
        { "HPF (inner knob)", filter (0.3f), "eq.neve1081.hpfHz", Kind::choice, 1.0f },
        { "LPF (outer ring)", filter (0.9f), "eq.neve1081.lpfKhz", Kind::choice, 1.0f },
        { "HF PEAK", press (0), "eq.neve1081.hfPeakShelf", Kind::toggle, 1.0f },
        { "HMF HI-Q", press (1), "eq.neve1081.hmfHiQ", Kind::toggle, 1.0f },
        { "LMF HI-Q", press (2), "eq.neve1081.lmfHiQ", Kind::toggle, 1.0f },
        { "LF PEAK", press (3), "eq.neve1081.lfPeakShelf", Kind::toggle, 1.0f },
        { "PH", press (4), "eq.neve1081.phase", Kind::toggle, 1.0f },
        { "EQ", press (5), "eq.neve1081.bypass", Kind::toggle, 1.0f },
    };
    for (const auto& row : table)
    {
        kol::test::PanelTree rowTree { { "eq.neve1081." } };
        kol::test::GestureCounter counter (rowTree.processor());
        Neve1081ModulePanel panel (rowTree.state(), false);
        panel.setBounds (0, 0, W, H);
        {
            Mouse mouse (panel);
            // Building the panel and setting its bounds must not count towards the row's action.
            counter.reset();
            row.act (panel, mouse);
        }
        expectBinding (rowTree, counter, row.what, row.id, row.kind, row.expected, 1.0e-4f);
    }
}

// Compares the whole-pixel bounds with rectangles worked out by hand and the knob centres with
// their unrounded design values. Then it checks the zones in both modes.
TEST_F (Neve1081ModulePanelTest, BandsKeysAndZonesFollowTheDesignUnits)
{
    // At 240 × 1100 (u = 11) no bound falls on a half.
    auto panel = makePanel (false, 240, 1100);
    const auto bands = childrenOf<NeveEqDualControl> (*panel);
    // Each band is 14 u = 154 px high around its centre: HF starts at 295.9 - 77 = 218.9, rounded
    // to 219. HF and HMF overlap from 337 to 373, but their rings, 46.2 px in radius, do not meet.
    const juce::Rectangle<int> bandBounds[]
        = { { 0, 219, 240, 154 }, { 0, 337, 240, 154 }, { 0, 513, 240, 154 }, { 0, 684, 240, 154 } };
    const float centreY[] = { 26.9f, 37.6f, 53.6f, 69.2f };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (bands[i]->getBounds(), bandBounds[i]) << "band " << i;
        EXPECT_NEAR (at (*bands[i], bands[i]->centre()).y, centreY[i] * 11.0f, 1.0e-3f) << "band " << i;
        EXPECT_NEAR (at (*bands[i], bands[i]->centre()).x, 120.0f, 1.0e-3f) << "band " << i;
        EXPECT_NEAR (bands[i]->outerRadius(), 46.2f, 1.0e-4f) << "band " << i;
    }
    auto& filter = *childrenOf<Neve1081FilterDual> (*panel).front();
    EXPECT_EQ (filter.getBounds(), juce::Rectangle<int> (0, 807, 240, 154));
    EXPECT_NEAR (at (filter, filter.centre()).y, 80.4f * 11.0f, 1.0e-3f);

    EXPECT_EQ (panel->blockKey (0, 0), juce::Rectangle<int> (66, 970, 52, 41));
    EXPECT_EQ (panel->blockKey (1, 1), juce::Rectangle<int> (123, 1016, 52, 41));
    // The two HI-Q keys lie side by side between the HMF and LMF bands and mirror each other about
    // x = 120. The PEAK keys are centred on it.
    const juce::Rectangle<int> keyBounds[] = {
        { 94, 189, 52, 26 }, // HF PEAK
        { 47, 493, 55, 26 }, // HMF HI-Q
        { 138, 493, 55, 26 }, // LMF HI-Q
        { 94, 652, 52, 26 }, // LF PEAK
        panel->blockKey (0, 0), // PH
        panel->blockKey (0, 1), // EQ
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (key (*panel, i).getBounds(), keyBounds[i]) << key (*panel, i).getButtonText();

    auto locked = makePanel (true, 240, 1100);
    const auto zones = childrenOf<NeveLockedZone> (*locked);
    ASSERT_EQ (zones.size(), 5u);
    // The three decorative zones come first and the locked ones after them. JUCE puts later
    // children on top, so the band zone also covers the Mic/Line area. It ends at 73.2 u = 805 and
    // the key zone starts at 87.6 u = 963, which leaves the filter, 807 to 961, free.
    const std::pair<juce::String, juce::Rectangle<int>> expected[] = {
        { micLineText, { 0, 65, 240, 110 } },
        { soloText, locked->blockKey (1, 1) },
        { {}, locked->blockKey (1, 0) },
        { bandZoneText, { 0, 0, 240, 805 } },
        { keyZoneText, { 0, 963, 240, 137 } },
    };
    for (size_t i = 0; i < zones.size(); ++i)
    {
        EXPECT_EQ (zones[i]->getTooltip(), expected[i].first) << "zone " << i;
        EXPECT_EQ (zones[i]->getBounds(), expected[i].second) << "zone " << i;
    }
    EXPECT_EQ (childrenOf<NeveLockedZone> (*panel).size(), 3u) << "unlocked: only the decorative zones";
}

// Each frequency label needs its own angle, so the list sizes have to agree. The first and last
// label are read as well, which reveals a list that is shifted or cut short.
TEST_F (Neve1081ModulePanelTest, BandAndKeySettingsFollowTheTable)
{
    auto panel = makePanel (false);
    const auto bands = childrenOf<NeveEqDualControl> (*panel);
    ASSERT_EQ (bands.size(), 4u);
    // Index 0 is OFF at 0 degrees. The HF angles fall from 152 to 20 while the other bands' rise,
    // so the HF ring goes through its list in the opposite sense.
    const std::vector<float> angles[] = {
        { 0.0f, 152.0f, 125.0f, 98.0f, 71.0f, 44.0f, 20.0f },
        { 0.0f, 31.0f, 62.0f, 93.0f, 124.0f, 155.0f, 186.0f, 217.0f, 248.0f, 279.0f, 310.0f },
        { 0.0f, 31.0f, 62.0f, 93.0f, 124.0f, 155.0f, 186.0f, 217.0f, 248.0f, 279.0f, 310.0f },
        { 0.0f, 28.0f, 56.0f, 84.0f, 112.0f, 140.0f, 168.0f, 196.0f },
    };
    const juce::StringArray lastLabels { "10", "8.2", "1.2k", "330" };
    for (size_t i = 0; i < 4; ++i)
    {
        auto& band = *bands[i];
        EXPECT_EQ (band.anglesDeg, angles[i]) << "band " << i;
        EXPECT_EQ (band.getFreqLabels().size(), int (angles[i].size()));
        EXPECT_EQ (band.getFreqLabels()[0], "OFF");
        EXPECT_EQ (band.getFreqLabels()[band.getFreqLabels().size() - 1], lastLabels[int (i)]);
        EXPECT_TRUE (band.scaledLegends);
        EXPECT_EQ (band.ringColour, juce::Colour (0xffc8ccc2u));
        EXPECT_FALSE (band.plusMinus);
        EXPECT_TRUE (band.dotRing);
        EXPECT_FLOAT_EQ (band.legendScale, 0.82f);
        EXPECT_FLOAT_EQ (band.legendRadius, 1.4f);
    }
    const std::pair<const char*, const char*> keys[] = { { "PEAK", "HF Peak / Shelf" }, { "HI-Q", "HI-Q" },
        { "HI-Q", "HI-Q" }, { "PEAK", "LF Peak / Shelf" }, { "PH", "Phase (PH)" }, { "EQ", "EQ in / out" } };
    for (int i = 0; i < 6; ++i)
    {
        auto& k = key (*panel, i);
        EXPECT_EQ (k.getButtonText(), keys[i].first);
        EXPECT_EQ (k.getTooltip(), keys[i].second);
        EXPECT_TRUE (k.whiteKeyStyle);
        // The two PEAK keys carry the bell; the others hold -1 in place of a glyph.
        EXPECT_EQ (k.glyph, i == 0 || i == 3 ? int (n73::Glyph::bell) : -1);
        // EQ alone is inverted, because its parameter is a bypass: 0 has to look pressed.
        EXPECT_EQ (k.inverted, i == 5);
    }
    EXPECT_EQ (childrenOf<Neve1081FilterDual> (*panel).front()->getTooltip(), "HPF OFF Hz   |   LPF OFF KHz");
}

// Checks the state and the picture. The snapshots must differ, or the key could report itself lit
// without drawing it.
TEST_F (Neve1081ModulePanelTest, TheEqKeyIsPressedWhileTheEqIsIn)
{
    auto panel = makePanel (false);
    auto& eq = key (*panel, 5);
    EXPECT_TRUE (eq.isLit()) << "bypass 0: drawn pressed";
    const auto in = kol::test::snapshot (eq);
    tree.setPlain ("eq.neve1081.bypass", 1.0f);
    EXPECT_FALSE (eq.isLit());
    EXPECT_FALSE (kol::test::identical (in, kol::test::snapshot (eq)));
}

// The zones have to take the wheel as well as the click, and neither may open a gesture on any
// parameter.
TEST_F (Neve1081ModulePanelTest, DecorationTakesClicksAndExplainsItself)
{
    auto panel = makePanel (false);
    Mouse mouse (*panel);
    const auto micLine = juce::Point<float> (0.5f * float (W), 10.9f * u);
    const auto blank = panel->blockKey (1, 0).getCentre();
    const auto solo = panel->blockKey (1, 1).getCentre();
    for (const auto p : { micLine, blank.toFloat(), solo.toFloat() })
    {
        mouse.click (p);
        mouse.wheelUp (p);
    }
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_EQ (tooltipAt (*panel, micLine.toInt()), micLineText);
    EXPECT_EQ (tooltipAt (*panel, solo), soloText);
    EXPECT_EQ (tooltipAt (*panel, blank), juce::String());
}

// Two things keep the dead controls still: they are disabled, and zones lie over them and explain
// why. The test checks both, then shows that the filter still answers the mouse and the host.
TEST_F (Neve1081ModulePanelTest, LockedLeavesOnlyTheFilterLive)
{
    auto panel = makePanel (true);
    Mouse mouse (*panel);
    for (const auto* band : childrenOf<NeveEqDualControl> (*panel))
        EXPECT_FALSE (band->isEnabled());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE (key (*panel, i).isEnabled());

    // Clicks, drags and wheels anywhere above 73.2 u and over the key block change nothing.
    for (float y = 2.0f; y < 73.2f * u; y += 37.0f)
        for (float x = 10.0f; x < float (W); x += 47.0f)
        {
            mouse.click ({ x, y });
            mouse.wheelUp ({ x, y });
            EXPECT_EQ (tooltipAt (*panel, juce::Point<float> (x, y).toInt()), bandZoneText) << x << ", " << y;
        }
    for (const auto cell : { panel->blockKey (0, 0), panel->blockKey (0, 1) })
    {
        mouse.click (cell.getCentre().toFloat());
        EXPECT_EQ (tooltipAt (*panel, cell.getCentre()), keyZoneText);
    }
    EXPECT_EQ (gestures.total(), (GestureCounts {}));

    auto& filter = *childrenOf<Neve1081FilterDual> (*panel).front();
    // A wheel notch on the inner knob and a click on a ring legend use both halves of the filter.
    // The total of two gestures shows that nothing else moved.
    mouse.wheelUp (at (filter, Mouse::onArc (filter.centre(), 0.3f * filter.outerRadius(), 20.0f)));
    mouse.click (at (filter, filter.lpfLegendCentre (3)));
    EXPECT_FLOAT_EQ (tree.plain ("eq.neve1081.hpfHz"), 1.0f);
    EXPECT_FLOAT_EQ (tree.plain ("eq.neve1081.lpfKhz"), 3.0f);
    EXPECT_EQ (gestures.total(), (GestureCounts { 2, 2, 2 }));

    // The host still turns the filter ring and it repaints.
    kol::test::RepaintProbe probe (*panel);
    tree.setPlain ("eq.neve1081.lpfKhz", 5.0f);
    EXPECT_EQ (filter.getLpfIndex(), 5);
    EXPECT_FALSE (probe.nothingRepainted());
    EXPECT_TRUE (probe.allInside (filter.getBounds()));
}

// Paints the same state open and locked and compares the two pictures pixel by pixel, so that
// whatever differs comes from the locked mode.
TEST_F (Neve1081ModulePanelTest, LockedOverlaysCoverTheBandsAndKeysButNotTheFilter)
{
    auto open = makePanel (false);
    auto locked = makePanel (true);
    const auto a = kol::test::snapshot (*open);
    const auto b = kol::test::snapshot (*locked);
    kol::test::renderPng (*open, "neve1081");
    kol::test::renderPng (*locked, "neve1081-locked");

    // The filter strip between the overlays paints exactly as unlocked.
    const juce::Rectangle<int> filterArea { 0, int (71.0f * u) + 3, W, int (87.6f * u) - int (71.0f * u) - 3 };
    EXPECT_TRUE (kol::test::identical (a.getClippedImage (filterArea), b.getClippedImage (filterArea)));

    // Slate at 0.55 over the band area and the key block; gold padlock bodies at their corners.
    const juce::Colour veil = juce::Colour (0xff566472u).withAlpha (0.55f);
    for (const auto p : { juce::Point<float> (40.0f, 40.0f), { 150.0f, 26.9f * u }, { 200.0f, 70.0f * u },
             { 20.0f, 95.0f * u }, { 150.0f, 99.0f * u } })
        EXPECT_TRUE (
            kol::test::colourNear (kol::test::pixelAt (b, p), kol::test::pixelAt (a, p).overlaidWith (veil), 2))
            << p.toString();
    // With l = 45 px the bodies are probed at (272.5, 1049.5) and (272.5, 1480.5), close to the
    // lower right corners of the two overlays.
    const auto l = 3.0f * u;
    const juce::Colour gold { 0xffdebe6eu };
    const juce::Point<float> bandLock { float (W) - l - 4.0f + (l - 2.0f) / 2.0f, 71.0f * u - 0.62f * l + 0.275f * l };
    const juce::Point<float> keyLock { bandLock.x, float (H) - 0.62f * l - 4.0f + 0.275f * l };
    // Gold within 2 means that the padlock is painted over the veil; beneath it the gold would be
    // mixed with slate.
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (b, bandLock), gold, 2));
    EXPECT_TRUE (kol::test::colourNear (kol::test::pixelAt (b, keyLock), gold, 2));
    EXPECT_FALSE (kol::test::near (kol::test::pixelAt (a, bandLock), gold, 60)) << "unlocked: no padlock";
}

// Repainting part of the panel must not shift the speckle, and two panels must look alike. Hence
// the comparison over repeated paints, two instances and the double scale.
TEST_F (Neve1081ModulePanelTest, SpeckleIsTheSameOnEveryPaint)
{
    auto first = makePanel (false);
    auto second = makePanel (false);
    const auto a = kol::test::snapshot (*first);
    EXPECT_TRUE (kol::test::identical (a, kol::test::snapshot (*first)));
    EXPECT_TRUE (kol::test::identical (a, kol::test::snapshot (*second)));
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*first, 2.0f), kol::test::snapshot (*second, 2.0f)));
}

} // namespace
