// The glasses: a right click on a bay device, on a rack panel or on the faceplate in the zoom
// view opens that device's preset menu (once), never the zoom; the menus carry the device's
// name and parts.

#include "ContentFixture.h"
#include "harness/Harness.h"
#include "support/XErrors.h"

#include <gtest/gtest.h>

namespace
{

using kol::test::ContentWindow;

class GlassMenus : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { kol::test::tolerateXErrors(); }
    void TearDown() override { kol::test::closeMenus(); }

    /** The header of the menu a right click at p opens (empty when none opens), then closes it. */
    juce::String menuAt (juce::Point<float> p)
    {
        mouse.rightClick (p);
        int open = 0;
        for (auto* child : window.editor->getChildren())
            open += child->getName() == "menu" && child->isVisible() ? 1 : 0;
        EXPECT_LE (open, 1) << "one menu per click";
        const auto texts = kol::test::openMenuTexts (*window.editor);
        kol::test::closeMenus();
        return texts.empty() ? juce::String() : texts.front();
    }

    ContentWindow window;
    kol::test::Mouse mouse { *window.editor };
};

TEST_F (GlassMenus, BayDevicesOpenTheirStagesPresetMenu)
{
    window.route ({ { "routing.eqModel", 1.0f }, { "routing.limiterModel", 5.0f }, { "routing.filterModel", 1.0f } });
    auto& b = window.bay();
    struct Row
    {
        juce::Component* device;
        DevicePresetMouse* menu;
        const char* header;
        kol::ui::PresetParts parts;
    };
    const Row rows[] {
        { b.modules[0].get(), b.presetMenus[0].get(), "NEVE 1073 PRESETS", { { "preamp.neve1073", "Preamp" } } },
        { b.modules[1].get(), b.presetMenus[1].get(), "API 550A PRESETS", { { "eq.api550a", "EQ" } } },
        { b.modules[2].get(), b.presetMenus[2].get(), "SSL 4000 G PRESETS", { { "comp.sslg", "Comp" } } },
        { b.sslUnit.get(), b.sslPresetMenu.get(), "SSL 9000 J FILTERS / DYNAMICS PRESETS",
            { { "filter.ssl9kj", "9000 J Filter" } } },
        { b.limiterUnit.get(), b.limiterPresetMenu.get(), "PYE 4060 PRESETS", { { "limiter.pye4060", "Limiter" } } },
    };
    for (const auto& row : rows)
    {
        ASSERT_NE (row.device, nullptr) << row.header;
        ASSERT_NE (row.menu, nullptr) << row.header;
        EXPECT_EQ (row.menu->parts, row.parts) << row.header;
        EXPECT_EQ (menuAt (window.centreOf (*row.device)), row.header);
        EXPECT_EQ (window.editor->zoomOverlay, nullptr) << "a right click opens no zoom";
    }

    // The SSL unit's zoom offers the dynamics part only, whichever sections are live.
    b.sslGlass->onClick();
    ASSERT_NE (window.editor->zoomOverlay, nullptr);
    EXPECT_EQ (window.editor->zoomOverlay->presetMenu.parts,
        (kol::ui::PresetParts { { "comp.ssl9kj", "SSL 9000 J Dynamics" } }));
}

TEST_F (GlassMenus, RackPanelsAndTheirZoomCopiesOpenTheDevicesMenuOnce)
{
    auto* eq = window.content().eqPanel;
    ASSERT_TRUE (eq->isVisible());
    EXPECT_EQ (eq->glass->getTooltip(), "Klick = Grossansicht, Rechtsklick = Device-Presets");
    EXPECT_EQ (menuAt (window.centreOf (*eq)), "PULTEC EQP-1A PRESETS");
    EXPECT_EQ (window.editor->zoomOverlay, nullptr);

    // The copy in the view carries the rack's listener and the view's own: one menu opens from the
    // plate (its controls keep their own clicks).
    eq->glass->onClick();
    ASSERT_NE (window.editor->zoomOverlay, nullptr);
    EXPECT_EQ (menuAt (window.freePointOf (*window.editor->zoomOverlay->content)), "PULTEC EQP-1A PRESETS");
    EXPECT_NE (window.editor->zoomOverlay, nullptr) << "a right click on the faceplate keeps the view";
}

TEST (RackPresetListeners, ListenersOfGoneFaceplatesAreReleased)
{
    ContentWindow window;
    auto& c = window.content();
    const auto live = [&c]
    {
        for (const auto& listener : c.presetListeners)
            if (listener->target == nullptr)
                return false;
        return true;
    };
    for (int i = 0; i < 4; ++i)
    {
        window.route ({ { "routing.tapeModel", 2.0f } });
        c.tapePanel->glass->onClick();
        window.editor->zoomOverlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        window.route ({ { "routing.tapeModel", 0.0f } });
    }
    // Each new faceplate drops the menus of the ones that are gone: what is left listens to
    // faceplates that exist (the last tape machine and the other stages' faceplates).
    window.route ({ { "routing.tapeModel", 2.0f } });
    EXPECT_TRUE (live());
    EXPECT_LE (c.presetListeners.size(), 4u);
}

} // namespace
