// The window's life: built by the processor, its look-and-feel handed back before it goes, and
// its menus opened inside it in the rack's look, never answering into a closed window.

#include "RackWindowFixture.h"
#include "harness/Harness.h"
#include "support/XErrors.h"

#include <gtest/gtest.h>

namespace
{

/** A child that records the look-and-feel it is told about. */
struct LookProbe : juce::Component
{
    // getLookAndFeel() looks through the parents, so each entry is the look in force at the moment
    // of the notice. The pointers are only compared afterwards, as the object behind one may be
    // gone.
    void lookAndFeelChanged() override { seen.push_back (&getLookAndFeel()); }
    std::vector<juce::LookAndFeel*> seen;
};

// Menu results arrive through the message loop, so it has to run for a moment before the answers
// are checked.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

TEST (RackWindowLife, TheProcessorBuildsTheWindow)
{
    kol::test::StubModelFactory models;
    KolvariumProcessor rack ({ models, &createKolvariumEditor });
    // The caller owns the editor that createEditorIfNeeded returns; destroying it is also what
    // makes the processor forget its active editor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (rack.createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<KolvariumEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 1250);
    EXPECT_EQ (editor->getHeight(), 1176);
    EXPECT_TRUE (editor->isResizable());
    editor.reset();
    EXPECT_EQ (rack.getActiveEditor(), nullptr);
}

TEST (RackWindowLife, WindowDropsItsLookAndFeelBeforeTheLookAndFeelGoes)
{
    kol::test::RackWindow window;
    LookProbe probe;
    window.editor->addAndMakeVisible (probe);
    EXPECT_EQ (&window.editor->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&window.editor->rackLnf));
    // Joining the window has already caused notices; clearing them leaves those sent during the
    // destruction below.
    probe.seen.clear();

    window.editor.reset();
    ASSERT_FALSE (probe.seen.empty()) << "the window still held its member look-and-feel when that went";
    EXPECT_EQ (probe.seen.back(), &juce::LookAndFeel::getDefaultLookAndFeel());
}

TEST (RackWindowLife, MenusOpenInsideTheWindowAndAnswerOnlyWhileItExists)
{
    kol::test::tolerateXErrors();
    kol::test::RackWindow window;
    auto& e = *window.editor;
    e.addToDesktop (0);
    e.setVisible (true);

    std::vector<int> answers;
    juce::PopupMenu menu;
    menu.addItem (1, "One");
    e.showMenu (menu, juce::PopupMenu::Options().withTargetComponent (&e.presetButton),
        [&answers] (int result) { answers.push_back (result); });
    auto* open = kol::test::openMenuIn (e);
    ASSERT_NE (open, nullptr);
    EXPECT_EQ (&open->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&e.rackLnf));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    pump();
    // A menu dismissed without a choice still answers, once, with 0.
    EXPECT_EQ (answers, std::vector<int> { 0 });

    e.showMenu (menu, juce::PopupMenu::Options().withTargetComponent (&e.presetButton),
        [&answers] (int result) { answers.push_back (result); });
    // The window may delete the menu or just hide it on closing. A SafePointer turns null on
    // deletion, so both outcomes can be checked.
    juce::Component::SafePointer<juce::Component> second (kol::test::openMenuIn (e));
    ASSERT_NE (second, nullptr);
    window.editor.reset();
    EXPECT_TRUE (second == nullptr || !second->isVisible()) << "closing the window closes its menu";
    pump();
    // The one answer is the first menu's 0; the second menu must add none, even after the message
    // loop has run.
    EXPECT_EQ (answers.size(), 1u) << "no answer into a closed window";
}

} // namespace
