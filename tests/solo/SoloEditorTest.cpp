// The solo window of every device: its opening size, its faceplates in order and how the width
// is split between them, the device-preset menu on a faceplate's own surface, the meters fed
// from the processor's readings, and renders of every window for the engineer's eyes.

#include "SoloFaceplates.h"
#include "harness/Harness.h"
#include "presets/DevicePresets.h"
#include "presets/menu/DevicePresetMouse.h"
#include "solo/KolSoloEditor.h"
#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include "dsp/preamps/Api312PreampModule.h"
#include "panels/classic/Api312ModulePanel.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::test;
namespace solo = kol::test::solo;

/** A processor of the device and its window, as the host gets it. */
struct Window
{
    explicit Window (int index)
        : processor (index)
    {
        editor.reset (dynamic_cast<KolSoloEditor*> (processor.createEditorIfNeeded()));
    }

    ~Window()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages (10);
        editor.reset();
    }

    KolSoloProcessor processor;
    std::unique_ptr<KolSoloEditor> editor;
};

/** The widths of the window's panels, left to right. */
std::vector<int> panelWidths (const KolSoloEditor& editor)
{
    std::vector<int> widths;
    for (const auto& panel : editor.getPanels())
        widths.push_back (panel->getWidth());
    return widths;
}

/** The section header and the sub-menu names of a menu, in order. */
struct MenuShape
{
    juce::String title;
    juce::StringArray subMenus;
};

MenuShape shapeOf (const juce::PopupMenu& menu)
{
    MenuShape shape;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader && shape.title.isEmpty())
            shape.title = item.text;
        if (item.subMenu != nullptr)
            shape.subMenus.add (item.text);
    }
    return shape;
}

bool hasFactoryPresets (const juce::String& prefix)
{
    return kol::presets::devices().count (prefix) > 0 || kol::presets::filterPresets().count (prefix) > 0;
}

TEST (SoloWindow, EveryDeviceOpensItsFaceplatesAtItsSizeWithItsPresetParts)
{
    ASSERT_EQ (int (solo::devices().size()), kol::solo::numDevices);
    for (const auto& device : solo::devices())
    {
        SCOPED_TRACE (device.name);
        Window window (device.index);
        ASSERT_NE (window.editor, nullptr) << "the processor builds the solo window";
        auto& editor = *window.editor;
        EXPECT_EQ (window.processor.getName(), juce::String (device.name));

        // Opening size by the rule, resizable by the host.
        EXPECT_EQ (editor.getWidth(), device.width);
        EXPECT_EQ (editor.getHeight(), device.height);
        EXPECT_TRUE (editor.isResizable());

        // The faceplates and their order; each is a visible child filling the height.
        const auto& panels = editor.getPanels();
        ASSERT_EQ (panels.size(), device.faceplates.size());
        int x = 0;
        for (size_t i = 0; i < panels.size(); ++i)
        {
            const auto& expected = device.faceplates[i];
            auto& panel = *panels[i];
            EXPECT_TRUE (expected.is (panel)) << i << ": not a " << expected.name;
            EXPECT_EQ (panel.getParentComponent(), &editor);
            EXPECT_TRUE (panel.isVisible());
            EXPECT_EQ (panel.getX(), x);
            EXPECT_EQ (panel.getY(), 0);
            EXPECT_EQ (panel.getHeight(), editor.getHeight());
            x += panel.getWidth();
            if (expected.declaredOpening != juce::Point<int>())
            {
                EXPECT_EQ (expected.declaredOpening, juce::Point<int> (device.width, device.height))
                    << expected.name << " declares another solo opening size than the window's";
            }
        }
        if (!panels.empty())
        {
            EXPECT_EQ (x, editor.getWidth()) << "the panels cover the width";
        }
        if (panels.size() == 1)
        {
            EXPECT_EQ (panels.front()->getBounds(), editor.getLocalBounds());
        }

        // The device-preset menu: the device's name, its parts, and its title in capitals.
        const auto& presets = editor.getPresetMouse();
        EXPECT_EQ (presets.deviceName, juce::String (device.name));
        EXPECT_EQ (presets.parts, device.presetParts);
        const auto shape = shapeOf (presets.buildMenu (window.processor));
        EXPECT_EQ (shape.title, juce::String (device.name).toUpperCase() + " PRESETS");
        for (const auto& [prefix, label] : device.presetParts)
            if (hasFactoryPresets (prefix))
            {
                EXPECT_TRUE (shape.subMenus.contains (label.toUpperCase())) << prefix << " has no sub-menu";
            }

        // The window's only resize corner, on top in the bottom-right corner.
        int corners = 0;
        for (auto* child : editor.getChildren())
            corners += dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr ? 1 : 0;
        EXPECT_EQ (corners, 1);
        EXPECT_EQ (editor.getIndexOfChildComponent (&editor.getResizeCorner()), editor.getNumChildComponents() - 1);
        EXPECT_EQ (editor.getResizeCorner().getBounds().getBottomRight(), editor.getLocalBounds().getBottomRight());

        window.editor.reset();
        EXPECT_EQ (window.processor.getActiveEditor(), nullptr);
    }
}

TEST (SoloWindow, TheSsl9000JSplitsItsWidthBetweenThreePanels)
{
    Window window (4);
    auto& editor = *window.editor;
    EXPECT_EQ (panelWidths (editor), (std::vector<int> { 231, 231, 232 }));

    struct Row
    {
        int width;
        std::vector<int> widths;
    };
    for (const auto& row :
        { Row { 1500, { 500, 500, 500 } }, Row { 1000, { 333, 333, 334 } }, Row { 200, { 66, 66, 68 } } })
    {
        editor.setSize (row.width, 900);
        EXPECT_EQ (panelWidths (editor), row.widths) << row.width;
        for (const auto& panel : editor.getPanels())
        {
            EXPECT_EQ (panel->getHeight(), 900);
        }
        EXPECT_EQ (editor.getPanels().back()->getRight(), row.width);
    }
}

TEST (SoloWindow, AnIndexOutsideTheTableGivesAnEmptyWindowSizedFromTheNearestRow)
{
    for (const auto& [index, nearest] : { std::pair { -1, 0 }, std::pair { 24, 23 } })
    {
        SCOPED_TRACE (index);
        Window window (index);
        auto& editor = *window.editor;
        EXPECT_TRUE (editor.getPanels().empty());
        EXPECT_TRUE (editor.getPresetMouse().parts.empty());
        const auto& row = solo::devices()[size_t (nearest)];
        EXPECT_EQ (editor.getWidth(), row.width);
        EXPECT_EQ (editor.getHeight(), row.height);

        // Only the background; a right click anywhere opens nothing.
        const auto image = snapshot (editor);
        EXPECT_TRUE (colourNear (
            pixelAt (image, { float (row.width) / 2.0f, float (row.height) / 2.0f }), juce::Colour (0xff141416u), 1));
        Mouse mouse (editor);
        mouse.rightClick ({ float (row.width) / 2.0f, float (row.height) / 2.0f });
        pumpMessages (20);
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    }
}

/** A point of the panel's own surface (where no child takes the mouse), in the panel. */
std::optional<juce::Point<int>> surfacePointOf (juce::Component& panel)
{
    for (int y = panel.getHeight() / 20; y < panel.getHeight(); y += juce::jmax (1, panel.getHeight() / 40))
        for (int x = panel.getWidth() / 20; x < panel.getWidth(); x += juce::jmax (1, panel.getWidth() / 40))
            if (panel.getComponentAt (x, y) == &panel)
                return juce::Point<int> (x, y);
    return std::nullopt;
}

/** The centre of a control of the panel that takes the mouse there, in the panel. */
std::optional<juce::Point<int>> controlPointOf (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
    {
        const auto centre = child->getBounds().getCentre();
        if (child->isVisible() && dynamic_cast<juce::Button*> (child) == nullptr)
            if (auto* hit = panel.getComponentAt (centre); hit != nullptr && hit != &panel)
                return centre;
    }
    return std::nullopt;
}

TEST (SoloWindow, ARightClickOnAFaceplatesSurfaceOpensTheDevicePresetMenuAndOnAControlNot)
{
    for (const int index : { 0, 4, 9, 19, 22 })
    {
        Window window (index);
        auto& editor = *window.editor;
        SCOPED_TRACE (window.processor.getName());
        Mouse mouse (editor);

        for (const auto& panel : editor.getPanels())
        {
            const auto surface = surfacePointOf (*panel);
            ASSERT_TRUE (surface.has_value());
            mouse.rightClick ((panel->getPosition() + *surface).toFloat());
            pumpMessages (20);
            EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the surface";
            pumpMessages (10);

            const auto control = controlPointOf (*panel);
            ASSERT_TRUE (control.has_value());
            mouse.rightClick ((panel->getPosition() + *control).toFloat());
            pumpMessages (20);
            EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "a control";
            pumpMessages (10);
        }
    }
}

TEST (SoloWindow, MetersFollowTheProcessorsReadingsAndASteadyTickRepaintsNothing)
{
    // Which readings a tick of the device's window repaints for, its controls at their defaults.
    struct Reads
    {
        int index;
        bool gainReduction, outputLevel, transport;
    };
    const Reads reads[] = {
        { 4, true, false, false }, // the SSL 9000 J equaliser keeps the output level and never reads it
        { 8, true, false, false },
        { 9, true, false, false },
        { 10, true, false, false },
        { 11, true, false, false },
        { 12, true, true, false }, // the LA-2A and the 1176 smooth the output level beside the reduction
        { 13, true, true, false },
        { 14, false, false, true }, // the tape machines' reels turn while the host plays
        { 15, false, true, true },
        { 17, true, false, false },
        { 18, true, true, false },
        { 19, true, true, false },
        { 20, true, true, false },
        { 21, true, true, false },
    };

    for (const auto& device : solo::devices())
    {
        SCOPED_TRACE (device.name);
        Window window (device.index);
        auto& editor = *window.editor;
        auto& processor = window.processor;
        processor.playing = false;
        editor.setVisible (true);
        solo::tickFaceplates (editor, 200);

        RepaintProbe probe (editor);
        solo::tickFaceplates (editor);
        EXPECT_TRUE (probe.nothingRepainted()) << "a tick with unchanged readings";

        const auto* row = std::find_if (
            std::begin (reads), std::end (reads), [&device] (const Reads& r) { return r.index == device.index; });
        const bool known = row != std::end (reads);
        const auto readsOf = [row, known] (bool Reads::*field) { return known && row->*field; };

        const auto expectRepaintFor = [&] (auto& reading, auto moved, auto rest, bool Reads::*field, const char* what)
        {
            probe.clear();
            reading = moved;
            solo::tickFaceplates (editor);
            EXPECT_EQ (!probe.nothingRepainted(), readsOf (field)) << what;
            reading = rest;
            solo::tickFaceplates (editor, 200);
        };
        expectRepaintFor (processor.grLevel, 9.0f, 0.0f, &Reads::gainReduction, "gain reduction");
        expectRepaintFor (processor.outLevel, 0.5f, 0.0f, &Reads::outputLevel, "output level");
        expectRepaintFor (processor.playing, true, false, &Reads::transport, "transport playing");
    }
}

TEST (SoloWindow, TheApi312MeterShowsTheModulesOwnLevelInDb)
{
    Window window (1);
    auto& processor = window.processor;
    auto* panel = dynamic_cast<Api312ModulePanel*> (window.editor->getPanels().front().get());
    ASSERT_NE (panel, nullptr);
    const auto* module = dynamic_cast<const kol::Api312PreampModule*> (processor.deviceModules().front().get());
    ASSERT_NE (module, nullptr);

    processor.prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;
    const auto run = [&] (float amplitude, int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            auto buffer = stereo (signal::sine (512, 997.0, 48000.0, amplitude));
            processor.processBlock (buffer, midi);
            tick (*panel, 3);
        }
    };

    // Silent: the module reads its floor and the needle rests at the bottom of the scale.
    run (0.0f, 20);
    EXPECT_FLOAT_EQ (module->outputLevelDb.load(), -60.0f);
    EXPECT_LE (panel->getShownDb(), -20.0f);
    const float restAngle = panel->needleAngle();

    // Playing: the needle follows the module's level in dB, not the processor's linear peak.
    run (0.05f, 40);
    const float levelDb = module->outputLevelDb.load();
    ASSERT_GT (levelDb, -20.0f);
    ASSERT_LT (levelDb, 3.0f);
    EXPECT_NEAR (panel->getShownDb(), levelDb, 0.5f);
    EXPECT_GT (panel->needleAngle(), restAngle + 0.1f);

    // Bypassed: the module reads its floor again and the needle goes back to rest.
    auto* bypass = processor.apvts.getParameter ("preamp.api312.bypass");
    bypass->setValueNotifyingHost (1.0f);
    run (0.05f, 40);
    EXPECT_FLOAT_EQ (module->outputLevelDb.load(), -60.0f);
    EXPECT_FLOAT_EQ (panel->needleAngle(), restAngle);
}

TEST (SoloWindow, RendersEveryWindowAtItsOpeningSizeAtRestAndMoving)
{
    if (renderDir() == juce::File())
        GTEST_SKIP() << "KOL_RENDER_DIR is not set";
    for (const auto& device : solo::devices())
    {
        Window window (device.index);
        auto& editor = *window.editor;
        const auto name = "solo-" + juce::String (device.index).paddedLeft ('0', 2) + "-"
            + juce::String (device.name)
                  .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        solo::tickFaceplates (editor, 100);
        renderPng (editor, name + "-rest");
        window.processor.grLevel = 8.0f;
        window.processor.outLevel = 0.5f;
        solo::tickFaceplates (editor, 100);
        renderPng (editor, name + "-moving");
    }
}

} // namespace
