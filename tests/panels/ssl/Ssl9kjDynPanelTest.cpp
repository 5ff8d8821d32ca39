// The 9000 J filters-and-dynamics faceplate: bindings, the gain-reduction ladder and what its
// timer repaints, the sections that are not live (locked, greyed, dark), the lamps that follow the
// FLT, LINK and DYN keys, and the scale labels.

#include "BindingCheck.h"
#include "LampCheck.h"
#include "harness/Harness.h"
#include "panels/console/Ssl9kjDynModulePanel.h"

#include <gtest/gtest.h>

using kol::test::lampAfter;
using kol::test::lampShows;

namespace
{

// A faceplate at its test size, with a choice of which sections are live. Several can be built on
// one tree and one reading, so a test can compare a locked panel with the live one under the same
// parameters.
struct DynPanel
{
    DynPanel (kol::test::PanelTree& tree, std::atomic<float>& gr, bool filtersLive, bool compLive)
        : panel (tree.state(), gr, filtersLive, compLive)
    {
        panel.setBounds (0, 0, 232, 759);
        // getComponentAt finds nothing in an invisible component, so the zone checks and the mouse
        // depend on this.
        panel.setVisible (true);
    }
    Ssl9kjDynModulePanel panel;
};

// The order of the members matters: live is built from tree and gr and so comes after them, and it
// is destroyed before them. By default both sections are live.
class Ssl9kjDynPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.ssl9kj.", "comp.ssl9kj." } };
    std::atomic<float> gr { 0.0f };
    DynPanel live { tree, gr, true, true };
    Ssl9kjDynModulePanel& panel = live.panel;

    // A hundredth of the panel's height of 759; the positions and radii below are given in it. It
    // must change together with the bounds set in DynPanel.
    static constexpr float u = 7.59f;
    /** n73::led of radius 0.9u glows out to 2.2 radii. */
    static constexpr float glow = 2.2f * 0.9f * u;

    // Counts the lit lamps in one snapshot, with the same limit of 0.5 that lampShows uses for
    // lit. It takes the panel as an argument because the locked one is counted too.
    int litLadderLamps (Ssl9kjDynModulePanel& p)
    {
        const auto image = kol::test::snapshot (p);
        int lit = 0;
        for (int k = 0; k < 5; ++k)
            lit += kol::test::pixelAt (image, p.ladderLamp (k)).getBrightness() > 0.5f ? 1 : 0;
        return lit;
    }
};

// With both sections live, the two section zones must be hidden, or they would take the clicks
// meant for the knobs and keys below.
TEST_F (Ssl9kjDynPanelTest, BindsEveryControlToItsParameter)
{
    kol::test::BindingCheck check (tree, panel);
    check.knob (panel.hpf, "eq.ssl9kj.hpfHz", 16.0f, 350.0f, true, false);
    check.knob (panel.lpf, "eq.ssl9kj.lpfHz", 3000.0f, 22000.0f, true, false);
    check.knob (panel.ratio, "comp.ssl9kj.ratio", 1.0f, 20.0f, true, false);
    // Inverted: the wheel turned up must lower the threshold.
    check.knob (panel.threshold, "comp.ssl9kj.threshold", -20.0f, 10.0f, false, true);
    check.knob (panel.release, "comp.ssl9kj.release", 0.1f, 4.0f, true, false);
    check.knob (panel.scHpf, "comp.ssl9kj.hpf", 0.0f, 300.0f, false, false);
    check.knob (panel.mix, "comp.ssl9kj.mix", 0.0f, 100.0f, false, false);
    check.key (panel.peakKey, "comp.ssl9kj.peak", false);
    check.key (panel.fastKey, "comp.ssl9kj.fast", false);
    check.key (panel.linkKey, "comp.ssl9kj.link", false);
    // The only inverted key: its parameter is the bypass, so it is lit at 0. Its toggle state
    // still equals the parameter, which is what the key check compares.
    check.key (panel.dynKey, "comp.ssl9kj.bypass", true);
    check.key (panel.fltKey, "eq.ssl9kj.filtersIn", false);
    check.zone (panel.gateZone, "Gate / Expander: im Prototyp nicht modelliert (Deko).");
    check.zone (panel.dynScZone, "DYN SC: nicht verdrahtet.");
    check.zone (panel.preZone, "PRE: nicht verdrahtet.");
    check.zone (panel.keyZone, "KEY: nicht verdrahtet.");
    EXPECT_FALSE (panel.filterZone.isVisible());
    EXPECT_FALSE (panel.compZone.isVisible());
}

TEST_F (Ssl9kjDynPanelTest, LadderLightsAtTwentyFourteenTenSixAndThreeDecibels)
{
    EXPECT_EQ (Ssl9kjDynModulePanel::grSteps, (std::array<float, 5> { 20.0f, 14.0f, 10.0f, 6.0f, 3.0f }));
    // Pairs of a reading and the number of lamps it lights. Each step belongs to its lamp: 2.9 dB
    // lights none and 3.0 dB one, while 10.0 dB reaches the steps 3, 6 and 10 and so lights three.
    // 35 dB stays at five, and the closing 0 dB shows that the ladder also goes out again.
    const std::pair<float, int> cases[] { { 2.9f, 0 }, { 3.0f, 1 }, { 5.9f, 1 }, { 6.0f, 2 }, { 10.0f, 3 },
        { 13.9f, 3 }, { 14.0f, 4 }, { 20.0f, 5 }, { 35.0f, 5 }, { 0.0f, 0 } };
    for (const auto& [db, lit] : cases)
    {
        // The stored reading reaches the display only with the next tick, so each case needs one
        // before its snapshot.
        gr = db;
        kol::test::tick (panel);
        EXPECT_EQ (litLadderLamps (panel), lit) << db << " dB";
    }
    // The top lamp is red, the bottom one green.
    gr = 20.0f;
    kol::test::tick (panel);
    const auto image = kol::test::snapshot (panel);
    // Lamp 0 is the top one and belongs to the 20 dB step, so the reading has to be at least 20 dB
    // for its colour to show.
    EXPECT_GT (kol::test::pixelAt (image, panel.ladderLamp (0)).getRed(), 200);
    EXPECT_GT (kol::test::pixelAt (image, panel.ladderLamp (4)).getGreen(), 200);
}

TEST_F (Ssl9kjDynPanelTest, TickRepaintsOnlyTheLadderAndOnlyPastItsThreshold)
{
    kol::test::RepaintProbe probe (panel);
    // The reading is still 0, as is the value shown, so three ticks must ask for nothing.
    kol::test::tick (panel, 3);
    EXPECT_TRUE (probe.nothingRepainted()) << "unchanged reading";

    gr = 0.05f;
    kol::test::tick (panel);
    EXPECT_TRUE (probe.nothingRepainted()) << "0.05 dB is within the threshold";
    // The shown value stays at 0 instead of taking over 0.05, so small changes that add up are
    // still measured from what is on screen.
    EXPECT_FLOAT_EQ (panel.shownGr, 0.0f);

    gr = 4.0f;
    kol::test::tick (panel);
    EXPECT_FLOAT_EQ (panel.shownGr, 4.0f) << "no smoothing: the ladder jumps to the reading";
    // The probe has run since the start of the test, but the ticks before left it empty; the union
    // is therefore the repaint of this one tick.
    EXPECT_EQ (probe.unionArea(), panel.ladderArea());
    EXPECT_EQ (panel.ladderArea(), juce::Rectangle<int> (195, 228, 37, 152));
    // The ladder's lamps are a little smaller than the others, 0.85u against 0.9u, which gives a
    // glow of about 14.2 pixels. If the area cut into it, a lamp going out would leave a rim of
    // light behind.
    const auto ladderGlow = 2.2f * 0.85f * u;
    for (int k = 0; k < 5; ++k)
    {
        const auto lamp = panel.ladderLamp (k);
        EXPECT_TRUE (panel.ladderArea().contains (
            juce::Rectangle<float> (lamp.x - ladderGlow, lamp.y - ladderGlow, 2 * ladderGlow, 2 * ladderGlow)
                .getSmallestIntegerContainer()))
            << "the ladder area holds lamp " << k << " with its glow";
    }
    // Without the clear, the repaint at 4 dB would still be recorded and the next check would
    // fail.
    probe.clear();
    kol::test::tick (panel, 2);
    EXPECT_TRUE (probe.nothingRepainted());
}

TEST_F (Ssl9kjDynPanelTest, DynamicsThatAreNotLiveAreLockedGreyedAndDark)
{
    // Shares the tree and the reading with the fixture's live panel, which serves as the
    // counterpart for the lamps and colours below.
    DynPanel filtersOnly (tree, gr, true, false);
    auto& p = filtersOnly.panel;
    EXPECT_TRUE (p.compZone.isVisible());
    EXPECT_EQ (p.compZone.getTooltip(), "Kompressor-Sektion: im COMP-Slot das Modell \"SSL 9000 J\" waehlen.");
    for (auto* c : std::initializer_list<juce::Component*> {
             &p.ratio, &p.threshold, &p.release, &p.scHpf, &p.mix, &p.peakKey, &p.fastKey, &p.linkKey, &p.dynKey })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (p.hpf.isEnabled());
    // Disabling alone would not be enough to pass: the topmost component at the centre of each
    // control has to be the zone, which also supplies the tooltip there.
    for (auto* c : std::initializer_list<juce::Component*> { &p.ratio, &p.threshold, &p.release, &p.linkKey })
        EXPECT_EQ (p.getComponentAt (c->getBounds().getCentre()), &p.compZone) << "the zone lies above";

    // Counts over the whole processor, so a gesture on any parameter of the tree would show, not
    // just one on the three controls worked here.
    kol::test::GestureCounter gestures (tree.processor());
    {
        kol::test::Mouse mouse (p);
        mouse.click (p.linkKey.getBounds().toFloat().getCentre());
        mouse.wheelUp (p.ratio.getBounds().toFloat().getCentre());
        mouse.dragArc (p.threshold.getBounds().toFloat().getCentre(), 20.0f, 30.0f, 90.0f);
    }
    EXPECT_EQ (gestures.total(), (kol::test::GestureCounts {})) << "the dynamics do not react";

    // This reading lights all five lamps on a live panel, so a dark ladder here can only come from
    // the section's lock.
    gr = 20.0f;
    kol::test::RepaintProbe probe (p);
    kol::test::tick (p, 3);
    EXPECT_TRUE (probe.nothingRepainted());
    // The probe lets go of the panel before the snapshots that follow.
    probe.release();
    EXPECT_EQ (litLadderLamps (p), 0) << "dark whatever the reading";
    EXPECT_TRUE (lampShows (p, p.ladderLamp (4), false));
    EXPECT_TRUE (lampShows (panel, panel.linkLamp(), true)) << "LINK is on by default: lit on the live panel";
    EXPECT_TRUE (lampShows (p, p.linkLamp(), false));

    // Greyed: the plate under the dynamics is veiled in slate; a lock badge sits at its top right.
    const juce::Point<float> plate (0.5f * 232.0f, 31.5f * u);
    const auto veiled = kol::test::pixelAt (kol::test::snapshot (p), plate);
    const auto bare = kol::test::pixelAt (kol::test::snapshot (panel), plate);
    EXPECT_TRUE (kol::test::colourNear (veiled, bare.overlaidWith (juce::Colour (0xff5a5c5eu).withAlpha (0.55f)), 3));
    const auto S = 3.2f * u;
    // With S about 24.3 the point lies near (214.9, 223.3), inside the badge. If the badge's size
    // or margins change, this sum has to change with them.
    const juce::Point<float> badge (232.0f - 4.0f - S + (S - 2.0f) / 2.0f, 27.0f * u + 2.0f + 0.675f * S);
    EXPECT_TRUE (
        kol::test::colourNear (kol::test::pixelAt (kol::test::snapshot (p), badge), juce::Colour (0xffdebe6eu), 3));
    // The wide tolerance makes this negative check stricter: the live panel's colour must be
    // clearly different, not just four steps off.
    EXPECT_FALSE (kol::test::colourNear (
        kol::test::pixelAt (kol::test::snapshot (panel), badge), juce::Colour (0xffdebe6eu), 30));
}

TEST_F (Ssl9kjDynPanelTest, FiltersThatAreNotLiveAreLockedAndTheirLampsStayDark)
{
    DynPanel dynamicsOnly (tree, gr, false, true);
    auto& p = dynamicsOnly.panel;
    EXPECT_TRUE (p.filterZone.isVisible());
    EXPECT_FALSE (p.compZone.isVisible());
    EXPECT_EQ (p.filterZone.getTooltip(), "Filter-Sektion: im FILTER-Slot das Modell \"SSL 9000 J\" waehlen.");
    for (auto* c : std::initializer_list<juce::Component*> { &p.hpf, &p.lpf, &p.fltKey })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_EQ (p.getComponentAt (p.lpf.getBounds().getCentre()), &p.filterZone);

    // The parameter is shared, so this one write turns the filters on for both panels: the lamps
    // must light on the live one and stay dark here, although the locked key shows the new state.
    tree.setPlain ("eq.ssl9kj.filtersIn", 1.0f);
    EXPECT_TRUE (p.fltKey.getToggleState()) << "the key still shows its parameter";
    EXPECT_TRUE (lampShows (p, p.filterLamp (0), false));
    EXPECT_TRUE (lampShows (p, p.filterLamp (1), false));
    EXPECT_TRUE (lampShows (panel, panel.filterLamp (1), true)) << "lit on the live panel";
}

TEST_F (Ssl9kjDynPanelTest, FilterLinkAndDynLampsFollowTheirKeys)
{
    kol::test::Mouse mouse (panel);
    // Returns the click as an action for lampAfter, which has to run it itself while its probe is
    // listening. The key is held by its address, so the action refers to the control and not to
    // this lambda's parameter.
    const auto click = [&] (juce::Component& key)
    { return [&mouse, k = &key] { mouse.click (k->getBounds().toFloat().getCentre()); }; };

    for (const int i : { 0, 1 })
        EXPECT_TRUE (lampShows (panel, panel.filterLamp (i), false));
    EXPECT_TRUE (lampAfter (panel, panel.filterLamp (0), glow, true, click (panel.fltKey)));
    EXPECT_TRUE (lampShows (panel, panel.filterLamp (1), true)) << "both filter lamps";
    // Watches the second lamp where the click watched the first, so each of the two must have its
    // own repaint requested.
    EXPECT_TRUE (
        lampAfter (panel, panel.filterLamp (1), glow, false, [&] { tree.hostSet ("eq.ssl9kj.filtersIn", 0.0f); }));

    {
        // Only the key and the two lamps are repainted, not the faceplate between them.
        kol::test::RepaintProbe probe (panel);
        tree.hostSet ("eq.ssl9kj.filtersIn", 1.0f);
        // The box of a lamp with its glow of about 15 pixels, plus one pixel on each side to allow
        // for rounding in the panel's own area.
        const auto lampBox = [] (juce::Point<float> c)
        {
            return juce::Rectangle<float> (c.x - glow, c.y - glow, 2 * glow, 2 * glow)
                .getSmallestIntegerContainer()
                .expanded (1);
        };
        // Each area must fit into one of the three boxes by itself; a single repaint spanning key
        // and lamps would fit none. That the lamps are repainted at all is checked by lampAfter
        // above.
        for (const auto& area : probe.areas())
            EXPECT_TRUE (panel.fltKey.getBounds().contains (area) || lampBox (panel.filterLamp (0)).contains (area)
                || lampBox (panel.filterLamp (1)).contains (area))
                << area.toString();
    }

    // LINK starts on, so here the click turns the lamp off and the host turns it on, the reverse
    // of the filter key.
    EXPECT_TRUE (lampAfter (panel, panel.linkLamp(), glow, false, click (panel.linkKey)));
    EXPECT_TRUE (lampAfter (panel, panel.linkLamp(), glow, true, [&] { tree.hostSet ("comp.ssl9kj.link", 1.0f); }));

    EXPECT_TRUE (panel.dynKey.isLit()) << "the compressor is in circuit";
    // The click writes 1 to the bypass, so key and lamp go dark together.
    EXPECT_TRUE (lampAfter (panel, panel.dynLamp(), glow, false, click (panel.dynKey)));
    EXPECT_FLOAT_EQ (tree.plain ("comp.ssl9kj.bypass"), 1.0f);
    EXPECT_FALSE (panel.dynKey.isLit());
    EXPECT_TRUE (lampAfter (panel, panel.dynLamp(), glow, true, [&] { tree.hostSet ("comp.ssl9kj.bypass", 0.0f); }));
}

TEST_F (Ssl9kjDynPanelTest, ScalesReadAsTheConsolePrintsThem)
{
    const auto labelAt = [this] (const SslKnob& knob, float value)
    {
        // Exact comparison of floats works here because a scale mark and the value asked for come
        // from the same literal; no arithmetic lies between them.
        for (const auto& [v, text] : panel.scaleOf (knob))
            if (v == value)
                return text;
        return juce::String ("(none)");
    };
    EXPECT_EQ (labelAt (panel.release, 0.1f), ".1") << "a tenth of a second";
    EXPECT_EQ (labelAt (panel.release, 4.0f), "4");
    EXPECT_EQ (labelAt (panel.ratio, 20.0f), "inf");
    // The scale is printed in kilohertz while the parameter is in hertz: 22000 reads as 22.
    EXPECT_EQ (labelAt (panel.lpf, 22000.0f), "22");
    EXPECT_TRUE (panel.scaleOf (panel.mix).empty());
    // Angles run clockwise with noon at 360 degrees, so 225 is the left end and 495 the right end,
    // a sweep of 270. As the knob is inverted, its maximum of 10 dB sits on the left.
    EXPECT_NEAR (panel.threshold.angleFor (10.0f), juce::degreesToRadians (225.0f), 1.0e-5f);
    EXPECT_NEAR (panel.threshold.angleFor (-20.0f), juce::degreesToRadians (495.0f), 1.0e-5f);
}

TEST_F (Ssl9kjDynPanelTest, GateSectionIsPaintedOnlyAndItsLampsNeverLight)
{
    // Only the first entry names its type; the list takes it over for the others.
    for (const auto& [id, value] : { std::pair { "comp.ssl9kj.bypass", 1.0f }, { "comp.ssl9kj.peak", 1.0f } })
        tree.setPlain (id, value);
    // Above the ladder's top step of 20 dB, so the lamps are tested with the compressor's reading
    // at full scale.
    gr = 25.0f;
    kol::test::tick (panel);
    EXPECT_TRUE (lampShows (panel, { 0.11f * 232.0f, 69.0f * u }, false)) << "EXP";
    EXPECT_TRUE (lampShows (panel, { float (panel.preZone.getBounds().getCentreX()), 96.6f * u }, false)) << "PRE";
    EXPECT_TRUE (lampShows (panel, { float (panel.keyZone.getBounds().getCentreX()), 96.6f * u }, false)) << "KEY";
    // Getting the panel itself back means that no child lies at this point.
    EXPECT_EQ (panel.getComponentAt (juce::Point<int> (60, 455)), &panel) << "the painted RANGE knob is no control";
}

} // namespace
