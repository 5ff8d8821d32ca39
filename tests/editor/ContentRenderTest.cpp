// Renders of the rack content for the engineer's eyes (written only when KOL_RENDER_DIR is set):
// the window and the whole scrolling rack for a few chains, and the zoom view on a few devices.

#include "ContentFixture.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

// One rack setup to draw: the loop in the test applies its routing to a fresh window and saves two
// pictures under its name.
struct RenderedChain
{
    // Ends both picture names, as in content-window-bay-ssl and content-rack-bay-ssl, so two
    // chains must not share one.
    const char* name;
    // Parameter ids with the values to set, applied in this order. An id that is left out keeps
    // the value a new window starts with; for "default" the list is empty and nothing is set.
    std::vector<std::pair<const char*, float>> routing;
};

const RenderedChain renderedChains[] {
    { "default", {} },
    { "bay-full",
        { { "routing.preampModel", 1 }, { "routing.eqModel", 1 }, { "routing.compModel", 5 },
            { "routing.filterModel", 2 }, { "routing.limiterModel", 5 } } },
    { "bay-ssl",
        { { "routing.preampModel", 3 }, { "routing.eqModel", 4 }, { "routing.compModel", 7 },
            { "routing.filterModel", 1 }, { "routing.limiterModel", 1 } } },
    { "rack-full",
        { { "routing.preampModel", 2 }, { "routing.eqModel", 0 }, { "routing.compModel", 4 },
            { "routing.filterModel", 4 }, { "routing.limiterModel", 2 }, { "routing.tapeModel", 2 } } },
    { "bay-classic",
        { { "routing.preampModel", 0 }, { "routing.eqModel", 3 }, { "routing.compModel", 1 },
            { "routing.filterModel", 3 }, { "routing.limiterModel", 5 } } },
    { "bay-33609",
        { { "routing.preampModel", 1 }, { "routing.eqModel", 7 }, { "routing.compModel", 3 },
            { "routing.limiterModel", 1 }, { "routing.tapeModel", 1 } } },
    { "rack-limiters",
        { { "routing.preampModel", 2 }, { "routing.eqModel", 6 }, { "routing.compModel", 2 },
            { "routing.filterModel", 5 }, { "routing.limiterModel", 3 }, { "routing.tapeModel", 1 } } },
    { "rack-dbx160x", { { "routing.limiterModel", 4 }, { "routing.compModel", 4 } } },
    { "bay-1176-only",
        { { "routing.preampModel", 2 }, { "routing.eqModel", 6 }, { "routing.compModel", 6 },
            { "routing.tapeModel", 1 }, { "routing.exciterModel", 1 } } },
};

TEST (RackContentRender, ChainsAndZoomViews)
{
    // The test leaves here before it builds a window, so an ordinary run costs nothing and writes
    // no pictures.
    if (kol::test::renderDir() == juce::File())
        GTEST_SKIP() << "KOL_RENDER_DIR is not set";

    for (const auto& chain : renderedChains)
    {
        // A new window for each chain keeps the routing of the previous one out of the picture;
        // "rack-dbx160x", for example, names just two stages and relies on the start values for
        // the others.
        kol::test::ContentWindow window;
        for (const auto& [id, value] : chain.routing)
            window.set (id, value);
        kol::test::tick (*window.editor, 2);
        kol::test::renderPng (*window.editor, juce::String ("content-window-") + chain.name);
        kol::test::renderPng (window.content(), juce::String ("content-rack-") + chain.name);
    }

    // All zooms share this window, so the order of the list matters: "la2a" changes the compressor
    // behind glasses[2], which "sslg" also clicks, and therefore has to come after it.
    kol::test::ContentWindow window;
    auto& e = *window.editor;
    // Each opener looks its glass up when it is called, not when the list is built, so a routing
    // change made inside an opener is in place before the glass is fetched.
    const std::pair<const char*, std::function<void()>> zooms[] {
        { "neve1073", [&] { window.bay().glasses[0]->onClick(); } },
        { "sslg", [&] { window.bay().glasses[2]->onClick(); } },
        { "pultec", [&] { window.content().eqPanel->glass->onClick(); } },
        { "a80", [&] { window.content().tapePanel->glass->onClick(); } },
        { "la2a",
            [&]
            {
                window.route ({ { "routing.compModel", 5 } });
                window.bay().glasses[2]->onClick();
            } },
    };
    for (const auto& [name, open] : zooms)
    {
        open();
        // Stops the test here when no view opened, because the next lines dereference the overlay.
        ASSERT_NE (e.zoomOverlay, nullptr) << name;
        kol::test::renderPng (e, juce::String ("content-zoom-") + name);
        e.zoomOverlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
}

} // namespace
