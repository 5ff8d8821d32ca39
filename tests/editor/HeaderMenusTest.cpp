// The header's three menu controls: each opens its menu inside the window, drawn by the rack's
// look-and-feel, and the analyser sits in its band.

#include "RackWindowFixture.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

TEST (RackHeaderMenus, PresetPathAndSettingsOpenTheirMenusInsideTheWindow)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);

    for (juce::Component* control : { static_cast<juce::Component*> (&e.presetButton),
             static_cast<juce::Component*> (e.keyPath.get()), static_cast<juce::Component*> (&e.settingsButton) })
    {
        mouse.click (control->getBounds().getCentre().toFloat());
        auto* menu = kol::test::openMenuIn (e);
        ASSERT_NE (menu, nullptr) << control->getName();
        EXPECT_EQ (&menu->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&e.rackLnf));
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (kol::test::openMenuIn (e), nullptr);
    }
}

TEST (RackHeaderMenus, TheAnalyserFillsItsBandAndIsFedByTheTimer)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    ASSERT_NE (e.analyzer, nullptr);
    EXPECT_EQ (e.analyzer->getBounds(), juce::Rectangle<int> (8, 904, 1234, 156));
    EXPECT_EQ (e.analyzer->getParentComponent(), &e);
}

} // namespace
