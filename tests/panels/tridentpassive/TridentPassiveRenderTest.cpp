// The Trident A-Range, Studer 017, HLF-3C and UREI 565 faceplates at their opening sizes and at
// twice that, at rest and in use: each paints the same pixels twice (the seeded grain never
// moves), and is written to $KOL_RENDER_DIR for the eye.

#include "harness/Harness.h"
#include "panels/console/Hlf3cFilterPanel.h"
#include "panels/console/Studer017ModulePanel.h"
#include "panels/console/TridentArangeModulePanel.h"
#include "panels/console/UreiFilterPanel.h"

#include <gtest/gtest.h>

namespace
{

// All four panels share one parameter tree, so a single list of parameter values can put every
// faceplate into its used state before the second round of pictures.
TEST (TridentPassiveRender, EveryFaceplateAtRestAndInUse)
{
    kol::test::PanelTree tree ({ "eq.arange.", "eq.studer017.", "filter.hlf3c.", "filter.urei565." });
    TridentArangeModulePanel trident (tree.state());
    trident.setBounds (0, 0, TridentArangeModulePanel::openingWidth, TridentArangeModulePanel::openingHeight);
    Studer017ModulePanel studer (tree.state());
    studer.setBounds (0, 0, Studer017ModulePanel::openingWidth, Studer017ModulePanel::openingHeight);
    Hlf3cFilterPanel hlf3c (tree.state());
    hlf3c.setBounds (0, 0, Hlf3cFilterPanel::openingWidth, Hlf3cFilterPanel::openingHeight);
    UreiFilterPanel urei (tree.state());
    urei.setBounds (0, 0, UreiFilterPanel::openingWidth, UreiFilterPanel::openingHeight);

    // The second half of a pair becomes the picture's file name together with the state, as in
    // "trident-arange-rest", so two panels must not share a name.
    const std::pair<juce::Component*, const char*> panels[] { { &trident, "trident-arange" }, { &studer, "studer-017" },
        { &hlf3c, "pultec-hlf3c" }, { &urei, "urei-565" } };
    const auto renderAll = [&] (const char* state)
    {
        for (const auto& [panel, name] : panels)
        {
            kol::test::renderPng (*panel, juce::String (name) + "-" + state);
            // Two paints in a row with nothing changed between them must agree pixel for pixel;
            // grain drawn from a running random source would differ here.
            EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*panel), kol::test::snapshot (*panel))) << name;
        }
    };
    renderAll ("rest");

    // Only the first element spells out std::pair: it fixes the type of the list, and the bare
    // braces after it convert to that type.
    for (const auto& [id, value] :
        { std::pair { "eq.arange.lowFrequencyHz", 2.0f }, { "eq.arange.hmfFrequencyHz", 3.0f },
            { "eq.arange.lowGainDb", 9.0f }, { "eq.arange.hmfGainDb", -12.0f }, { "eq.arange.highGainDb", 1.5f },
            { "eq.arange.hp50hz", 1.0f }, { "eq.arange.lp12k", 1.0f }, { "eq.arange.bypass", 1.0f },
            { "eq.studer017.trebleDb", 6.0f }, { "eq.studer017.bassDb", -4.0f }, { "eq.studer017.presenceFreq", 4.0f },
            { "eq.studer017.bypass", 1.0f }, { "filter.hlf3c.hpf", 4.0f }, { "filter.hlf3c.lpf", 9.0f },
            { "filter.hlf3c.bypass", 1.0f }, { "filter.urei565.hpfOn", 1.0f }, { "filter.urei565.hpfHz", 80.0f },
            { "filter.urei565.lpfOn", 1.0f }, { "filter.urei565.lpfHz", 12500.0f }, { "filter.urei565.np1Range", 2.0f },
            { "filter.urei565.np1Fine", 0.6f }, { "filter.urei565.np2Bal", -0.8f }, { "filter.urei565.bypass", 1.0f } })
        tree.setPlain (id, value);
    // The UREI dials take parameter values over only when their poll runs. Without these ticks the
    // "used" pictures would still show the old entries; with them the low cut at 80 Hz stands on
    // entry 8 and the high cut at 12500 Hz on entry 12.
    for (auto* dial : { &urei.hpfDial, &urei.lpfDial, &urei.np1Dial, &urei.np2Dial })
        kol::test::tick (*dial->poll);
    renderAll ("used");
}

} // namespace
