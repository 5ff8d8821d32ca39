// Full paint of the SSL faceplates (plate, engraving, controls, lamps and meters) at their
// opening sizes: the solo sizes of the 4000 G and the 9000 J strip, the rack's filter slot for the
// rack-only faceplates.

#include "PaintBench.h"

#include "panels/console/Ssl9kjDynModulePanel.h"
#include "panels/console/Ssl9kjModulePanel.h"
#include "panels/console/Ssl9kjPreModulePanel.h"
#include "panels/console/SslGCompModulePanel.h"
#include "panels/console/rack/Ssl9kjFilterPanel.h"
#include "panels/console/rack/StepFilterPanel.h"
#include "support/ParameterTreeFixture.h"

#include <functional>
#include <memory>

namespace
{

using Make = std::function<std::unique_ptr<juce::Component> (kol::test::ParameterTree&, std::atomic<float>&)>;

// Registers a body that builds the parameter tree, the reading and the panel afresh each time the
// library calls it, outside the timed loop. The prefixes are captured as a bare pointer, so pass a
// string literal or other text that outlives the run.
void registerFaceplate (const std::string& name, int width, int height, const char* prefixes, Make make)
{
    kol::bench::registerPaint (name, width, height,
        [prefixes, make] (benchmark::State& state, int w, int h)
        {
            // Splits at spaces: "eq.ssl9kj. comp.ssl9kj." gives a tree with two prefixes.
            kol::test::ParameterTree tree (juce::StringArray::fromTokens (prefixes, " ", ""));
            std::atomic<float> reading { 8.0f };
            // Declared after the tree and the reading, so it is destroyed before them; make
            // receives both by reference.
            const auto panel = make (tree, reading);
            kol::bench::paintLoop (state, *panel, w, h);
        });
}

// The initialiser runs before main, so the entries exist by the time the benchmarks are run.
const bool registered = []
{
    registerFaceplate ("SslGCompModulePanel", 434, 759, "comp.sslg.",
        [] (auto& tree, auto& gr)
        {
            // Static because the panel takes it from outside and outlives this call. It is built
            // when the body first runs, not at registration.
            static juce::LookAndFeel_V4 lookAndFeel;
            auto panel = std::make_unique<SslGCompModulePanel> (tree.state(), lookAndFeel, gr);
            // The same 8 as the reading, set by hand because no timer callback runs before this
            // panel is painted.
            panel->needleDb = 8.0f;
            return panel;
        });
    registerFaceplate ("Ssl9kjPreModulePanel", 231, 759, "preamp.ssl9kj.",
        [] (auto& tree, auto&) { return std::make_unique<Ssl9kjPreModulePanel> (tree.state()); });
    registerFaceplate ("Ssl9kjModulePanel", 231, 759, "eq.ssl9kj.",
        [] (auto& tree, auto& level) { return std::make_unique<Ssl9kjModulePanel> (tree.state(), level); });
    // The same panel twice, with both of its flags true or both false; the name tells the two
    // results apart.
    for (const auto live : { true, false })
        registerFaceplate (live ? "Ssl9kjDynModulePanel" : "Ssl9kjDynModulePanelLocked", 232, 759,
            "eq.ssl9kj. comp.ssl9kj.",
            [live] (auto& tree, auto& gr)
            {
                auto panel = std::make_unique<Ssl9kjDynModulePanel> (tree.state(), gr, live, live);
                // No message loop runs inside the body, so the timer would not fire by itself; one
                // step is made by hand before the first paint.
                panel->timerCallback();
                return panel;
            });
    registerFaceplate ("Ssl9kjFilterPanel", 1202, 220, "eq.ssl9kj.",
        [] (auto& tree, auto&) { return std::make_unique<Ssl9kjFilterPanel> (tree.state()); });
    // The index and the prefixes belong together: 0 goes with the 1073 parameters, 1 with the 1081
    // ones below.
    registerFaceplate ("StepFilterPanel1073", 1202, 220, "eq.neve1073. filter.neve1073.",
        [] (auto& tree, auto&) { return std::make_unique<StepFilterPanel> (tree.state(), 0); });
    registerFaceplate ("StepFilterPanel1081", 1202, 220, "eq.neve1081. filter.neve1081.",
        [] (auto& tree, auto&) { return std::make_unique<StepFilterPanel> (tree.state(), 1); });
    return true;
}();

} // namespace
