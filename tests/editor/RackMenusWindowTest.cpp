// The messages that an import that left files out and a refused export show, inside the window.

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
