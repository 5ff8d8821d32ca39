// The rack window's menus shown for real: each opens inside the window, and the messages that
// an import that left files out and a refused export show.

#include "WindowMembers.h"
#include "userpresets/PromptProbe.h"

#include <gtest/gtest.h>

namespace
{

class WindowMenus : public ::testing::Test, protected kol::test::WindowMembers
{
protected:
    WindowMenus()
    {
        kol::test::tolerateXErrors();
        window.setSize (400, 300);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (presetButton);
        presetButton.setBounds (10, 10, 80, 24);
    }

    ~WindowMenus() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        kol::test::pumpMessages();
    }

    /** Children of the window other than the preset button: the open menus. */
    int openInside() const { return window.getNumChildComponents() - 1; }

    /** The title of the open message, which is then closed; empty when none is open. */
    juce::String closeMessage()
    {
        kol::test::pumpMessages();
        auto* message = kol::test::openPrompt();
        if (message == nullptr)
            return {};
        const auto text = message->getName();
        message->exitModalState (0);
        kol::test::pumpMessages();
        return text;
    }
};

TEST_F (WindowMenus, EveryMenuOpensInsideTheWindow)
{
    using Show = void (*) (const kol::menus::RackMenuHost&, juce::Component&);
    for (Show show : { Show (&kol::menus::showMasterPresetMenu), Show (&kol::menus::showRoutingMenu),
             Show (&kol::menus::showSettingsMenu) })
    {
        show (host, presetButton);
        EXPECT_EQ (openInside(), 1);
        juce::PopupMenu::dismissAllActiveMenus();
        kol::test::pumpMessages();
        EXPECT_EQ (openInside(), 0);
    }

    kol::menus::showLedStyleMenu (rack.processor, window, window.localPointToGlobal (juce::Point<int> (50, 250)));
    EXPECT_EQ (openInside(), 1);
}

TEST_F (WindowMenus, UserIsToldWhatAnImportLeftOutAndWhyAnExportWasRefused)
{
    const auto incoming = home.folder().getChildFile ("incoming");
    incoming.getChildFile ("junk.xml").create();
    incoming.getChildFile ("Path.xml").replaceWithText ("<preset><param id=\"routing.order\" v=\"9\"/></preset>");

    kol::menus::importChosen (host, { incoming });
    EXPECT_EQ (closeMessage(), "Import user presets");

    // A clean import says nothing.
    kol::menus::importChosen (host, { incoming.getChildFile ("Path.xml") });
    EXPECT_EQ (closeMessage(), "");

    kol::menus::exportChosen (host, home.presetRoot().getChildFile ("masters"));
    EXPECT_EQ (closeMessage(), "Export user presets");
    EXPECT_FALSE (home.presetRoot().getChildFile ("masters/Kolvarium-presets").exists());
}

} // namespace
