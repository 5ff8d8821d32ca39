// Full paint of the Trident A-Range, Studer 017, Pultec HLF-3C and UREI 565 faceplates (plate,
// printing, controls and lamps) at the sizes their solo plug-ins open them at.

#include "PaintBench.h"

#include "panels/console/Hlf3cFilterPanel.h"
#include "panels/console/Studer017ModulePanel.h"
#include "panels/console/TridentArangeModulePanel.h"
#include "panels/console/UreiFilterPanel.h"
#include "support/ParameterTreeFixture.h"

#include <functional>
#include <memory>

namespace
{

using Make = std::function<std::unique_ptr<juce::Component> (kol::test::ParameterTree&)>;

// The panel is built inside the body, so registration stores only the maker and the size. The
// prefix is kept as a pointer and must outlive the run, as the literals below do.
void registerFaceplate (const std::string& name, int width, int height, const char* prefix, Make make)
{
    kol::bench::registerPaint (name, width, height,
        [prefix, make] (benchmark::State& state, int w, int h)
        {
            // The text is taken whole as one prefix and is not split at spaces, so two groups of
            // parameters cannot be given by joining them in one string.
            kol::test::ParameterTree tree ({ prefix });
            // Comes after the tree so that it is destroyed first.
            const auto panel = make (tree);
            kol::bench::paintLoop (state, *panel, w, h);
        });
}

const bool registered = []
{
    // Sizes are read from the panel's own constants, so a changed opening size also changes the
    // benchmark's name, which ends in the size.
    registerFaceplate ("TridentArangeModulePanel", TridentArangeModulePanel::openingWidth,
        TridentArangeModulePanel::openingHeight, "eq.arange.",
        [] (auto& tree) { return std::make_unique<TridentArangeModulePanel> (tree.state()); });
    registerFaceplate ("Studer017ModulePanel", Studer017ModulePanel::openingWidth, Studer017ModulePanel::openingHeight,
        "eq.studer017.", [] (auto& tree) { return std::make_unique<Studer017ModulePanel> (tree.state()); });
    registerFaceplate ("Hlf3cFilterPanel", Hlf3cFilterPanel::openingWidth, Hlf3cFilterPanel::openingHeight,
        "filter.hlf3c.", [] (auto& tree) { return std::make_unique<Hlf3cFilterPanel> (tree.state()); });
    registerFaceplate ("UreiFilterPanel", UreiFilterPanel::openingWidth, UreiFilterPanel::openingHeight,
        "filter.urei565.", [] (auto& tree) { return std::make_unique<UreiFilterPanel> (tree.state()); });
    return true;
}();

} // namespace
