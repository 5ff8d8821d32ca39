// Paint cost of the Neve EQ controls and of the 1073 and 1081 faceplates: each faceplate at its
// solo opening size and at twice that, painted whole with its children (the plate comes from its
// cache after the first paint, as it does on screen).

#include "PaintBench.h"

#include "panels/classic/Neve1073ModulePanel.h"
#include "panels/classic/Neve1081ModulePanel.h"
#include "panels/kit/Neve1081FilterDual.h"
#include "panels/kit/NeveEqDualControl.h"
#include "panels/kit/NeveEqGainPot.h"
#include "panels/kit/NeveGainSwitch.h"
#include "support/ParameterTreeFixture.h"

namespace
{

using kol::bench::registerPaint;
using kol::bench::registerPainter;

// Used by name in the painter below, which therefore needs no capture for it. It is declared above
// the registration so that it is initialised first.
const juce::StringArray midFreqs { "OFF", ".36", ".7", "1.6", "3.2", "4.8", "7.2" };

// One way of using the 1073 faceplate: the bench's name and the three switches handed to the
// panel's constructor in this order.
struct Flags
{
    // Points to a string literal, so copies of the struct stay valid after the table is gone.
    const char* name;
    bool preamp, eq, hpf;
};

// Registers the control faces first, then the two faceplates, during static initialisation.
const bool registered = []
{
    for (const int side : { 96, 192 })
    {
        // Captured by value by the three face painters, which scale from it. At side 96 half is
        // 48, so the dual control gets 0.36 * 48 = 17.28, the gain pot 14.4 and the gain switch
        // 10.56; at side 192 all three double.
        const auto half = float (side) / 2.0f;
        registerPainter ("NeveEqDualControl::drawFace73", side, side,
            [half] (juce::Graphics& g)
            {
                NeveEqDualControl::drawFace73 (g, { half, half }, 0.36f * half, juce::Colour (0xffe4e0d0u), midFreqs, 3,
                    -1, 4.0f, 18.0f, 86.0f, 32.0f, nullptr, true, false, 1.0f, 1.38f);
            });
        registerPainter ("NeveEqGainPot::drawFace", side, side,
            [half] (juce::Graphics& g) {
                NeveEqGainPot::drawFace (g, { half, half }, 0.3f * half, 4.0f, 16.0f);
            });
        registerPainter ("NeveGainSwitch::drawFace", side, side,
            [half] (juce::Graphics& g) {
                NeveGainSwitch::drawFace (g, { half, half }, 0.22f * half, 2, -1);
            });
        // Unlike the static drawFace calls above, this paints a live component, which needs real
        // parameters for its two filters.
        registerPaint ("Neve1081FilterDual", side, side,
            [] (benchmark::State& state, int w, int h)
            {
                kol::test::ParameterTree tree ({ "eq.neve1081." });
                Neve1081FilterDual filter (*tree.get ("eq.neve1081.hpfHz"), *tree.get ("eq.neve1081.lpfKhz"),
                    { "OFF", "27", "47", "82", "150", "270" }, { "OFF", "3.9", "4.7", "5.6", "6.8", "8.2", "10" });
                kol::bench::paintLoop (state, filter, w, h);
            });
    }

    // The table is local to this lambda and ends with it, which is why the benches below capture
    // their row by value.
    const Flags uses[] = {
        { "Neve1073ModulePanel", true, true, false },
        { "Neve1073ModulePanel/lineAmp", true, false, false },
        { "Neve1073ModulePanel/eq", false, true, false },
        { "Neve1073ModulePanel/filter", false, false, true },
    };
    // Four uses at two scales make eight benches. Both scales of a use share its name and differ
    // only in size.
    for (const auto& use : uses)
        for (const int scale : { 1, 2 })
            registerPaint (use.name, scale * Neve1073ModulePanel::openingWidth,
                scale * Neve1073ModulePanel::openingHeight,
                [use] (benchmark::State& state, int w, int h)
                {
                    // Holds both prefixes whichever sections are switched on, so one set-up serves
                    // all four uses.
                    kol::test::ParameterTree tree ({ "preamp.neve1073.", "eq.neve1073." });
                    // Declared before the panel that receives it, and so destroyed after it.
                    juce::LookAndFeel_V4 lookAndFeel;
                    Neve1073ModulePanel panel (tree.state(), lookAndFeel, use.preamp, use.eq, use.hpf);
                    kol::bench::paintLoop (state, panel, w, h);
                });

    // Locked and unlocked at two scales, four benches in all; here the flag is part of the name.
    for (const auto locked : { false, true })
        for (const int scale : { 1, 2 })
            registerPaint (locked ? "Neve1081ModulePanel/locked" : "Neve1081ModulePanel",
                scale * Neve1081ModulePanel::openingWidth, scale * Neve1081ModulePanel::openingHeight,
                [locked] (benchmark::State& state, int w, int h)
                {
                    kol::test::ParameterTree tree ({ "eq.neve1081." });
                    // Only the eq prefix is in the tree, and unlike the 1073 this panel takes no
                    // look and feel.
                    Neve1081ModulePanel panel (tree.state(), locked);
                    kol::bench::paintLoop (state, panel, w, h);
                });
    return true;
}();

} // namespace
