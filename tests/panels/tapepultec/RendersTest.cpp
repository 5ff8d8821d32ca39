// Renders of every faceplate at its opening size and twice that, for the engineer's eyes
// (written only when KOL_RENDER_DIR is set): the tape decks at rest and with the reels turned, the
// ATR-102's needles moving, the Pultec with its lamp lit and dark, the KF-1 in the rack's look.

#include "editor/RackLookAndFeel.h"
#include "harness/Harness.h"
#include "panels/console/AmpexAtr102Panel.h"
#include "panels/console/Aphex204Panel.h"
#include "panels/console/PultecEqp1aPanel.h"
#include "panels/console/StuderA80Panel.h"
#include "panels/console/rack/KolvaFilterPanel.h"

#include <gtest/gtest.h>

namespace
{

// Makes no checks on the pictures. Each block has its own tree and panel, so values set for one
// faceplate never reach another, and within a block the renders build on each other: a value or
// size set for one picture still holds in the next.
TEST (TapePultecRenders, EveryFaceplateAtItsOpeningSize)
{
    // The skip returns from the test before any panel is built. It also applies when the folder
    // does not exist, as nothing here creates it.
    if (!kol::test::renderDir().exists())
        GTEST_SKIP() << "KOL_RENDER_DIR is not set";

    {
        kol::test::PanelTree tree ({ "eq.pultec." });
        PultecEqp1aPanel panel (tree.state());
        panel.setBounds (0, 0, PultecEqp1aPanel::openingWidth, PultecEqp1aPanel::openingHeight);
        kol::test::renderPng (panel, "pultec-lit");
        // Written through the tree while the panel lives, so the second picture also shows that
        // the controls follow their parameters.
        tree.setPlain ("eq.pultec.bypass", 1.0f);
        tree.setPlain ("eq.pultec.lowBoost", 7.0f);
        tree.setPlain ("eq.pultec.highFrequencyHz", 6.0f);
        kol::test::renderPng (panel, "pultec-bypassed");
        // Twice the width at the same height keeps the unit at 1 and moves the grid 181 px to the
        // right, with the plate filling the rest.
        panel.setBounds (0, 0, 724, 100);
        kol::test::renderPng (panel, "pultec-wide");
    }
    {
        kol::test::PanelTree tree ({ "exciter.aphex204." });
        Aphex204Panel panel (tree.state());
        panel.setBounds (0, 0, Aphex204Panel::openingWidth, Aphex204Panel::openingHeight);
        kol::test::renderPng (panel, "aphex");
        tree.setPlain ("exciter.aphex204.bypass", 1.0f);
        tree.setPlain ("exciter.aphex204.harmonics", 80.0f);
        kol::test::renderPng (panel, "aphex-bypassed");
    }
    {
        kol::test::PanelTree tree ({ "tape.a80." });
        // Declared before the panel, which reads it again on its ticks; an atomic cannot be
        // copied, so this one has to outlive the panel.
        std::atomic<bool> playing { true };
        StuderA80Panel panel (tree.state(), playing, "tape.a80");
        panel.setBounds (0, 0, StuderA80Panel::openingWidth, StuderA80Panel::openingHeight);
        // No tick has run yet, so STOP still shows pressed although the tape path is in.
        kol::test::renderPng (panel, "a80-start");
        // At 0.0007 of the tape per tick this winds to 0.28, with the counter at 400 / 30 = 13
        // whole seconds.
        kol::test::tick (panel, 400);
        kol::test::renderPng (panel, "a80-turned");
        tree.setPlain ("tape.a80.bypass", 1.0f);
        tree.setPlain ("tape.a80.speed", 1.0f);
        // The transport keys are painted from the last tick, so without this one the picture would
        // show them as before the bypass.
        kol::test::tick (panel);
        kol::test::renderPng (panel, "a80-bypassed");
        // The height limits the deck here: it is 600 × 860 / 746 = 692 px wide, with about 204 px
        // of surround on each side.
        panel.setBounds (0, 0, 1100, 600);
        kol::test::renderPng (panel, "a80-wide");
    }
    {
        kol::test::PanelTree tree ({ "tape.atr102." });
        std::atomic<bool> playing { true };
        std::atomic<float> level { 0.126f };
        AmpexAtr102Panel panel (tree.state(), level, playing);
        panel.setBounds (0, 0, AmpexAtr102Panel::openingWidth, AmpexAtr102Panel::openingHeight);
        kol::test::renderPng (panel, "atr102-start");
        kol::test::tick (panel, 700);
        kol::test::renderPng (panel, "atr102-turned");
        tree.setPlain ("tape.atr102.bypass", 1.0f);
        // Bypass and level both change before the ticks, so the picture shows the deck three ticks
        // after the signal has gone.
        level = 0.0f;
        kol::test::tick (panel, 3);
        kol::test::renderPng (panel, "atr102-bypassed");
    }
    {
        kol::test::PanelTree tree ({ "filter.clean." });
        // Declared before the panel so that it is destroyed after it, and given its colours before
        // the panel first uses it.
        RackLookAndFeel lookAndFeel;
        applyRackColourScheme (lookAndFeel);
        KolvaFilterPanel panel (tree.state());
        panel.setLookAndFeel (&lookAndFeel);
        panel.setBounds (0, 0, 1210, 150);
        kol::test::renderPng (panel, "kf1");
        tree.setPlain ("filter.clean.hpfOn", 1.0f);
        tree.setPlain ("filter.clean.bypass", 1.0f);
        tree.setPlain ("filter.clean.hpfHz", 120.0f);
        tree.setPlain ("filter.clean.lpfSlope", 5.0f);
        panel.setBounds (0, 0, 700, 116);
        kol::test::renderPng (panel, "kf1-small");
        // Detaches the panel while the look is still alive, since JUCE expects no component to be
        // using a LookAndFeel that is being deleted.
        panel.setLookAndFeel (nullptr);
    }
}

} // namespace
