/*
 * Drives the save prompt from a test as a user would: it finds the alert window that is currently
 * modal, types a name, then clicks a button or presses a key. Clicks and modal results arrive
 * through the message queue, so each answer runs the message loop until the prompt has gone. A
 * test must open a prompt before it answers one.
 */
#include "PromptProbe.h"

#include <gtest/gtest.h>

namespace kol::test
{

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::AlertWindow* openPrompt()
{
    // Also null when the modal component is not an AlertWindow.
    return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
}

juce::TextButton* promptButton (juce::AlertWindow& prompt, const juce::String& text)
{
    for (auto* child : prompt.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->getButtonText() == text)
                return button;
    return nullptr;
}

namespace
{
// Gives up after 100 rounds of 20 ms, about two seconds. The extra round lets callbacks queued by
// the closing run before the caller checks their effects.
void waitUntilClosed()
{
    for (int i = 0; i < 100 && openPrompt() != nullptr; ++i)
        pumpMessages();
    pumpMessages();
    EXPECT_EQ (openPrompt(), nullptr);
}
} // namespace

void answerPrompt (const juce::String& name, const juce::String& button)
{
    auto* prompt = openPrompt();
    ASSERT_NE (prompt, nullptr);
    prompt->getTextEditor ("name")->setText (name);
    auto* target = promptButton (*prompt, button);
    ASSERT_NE (target, nullptr) << button;
    // triggerClick only posts the click, so nothing has happened yet when it returns.
    target->triggerClick();
    waitUntilClosed();
}

void answerPromptWithKey (const juce::String& name, int keyCode)
{
    auto* prompt = openPrompt();
    ASSERT_NE (prompt, nullptr);
    prompt->getTextEditor ("name")->setText (name);
    // Through the base: the window keeps its key handling protected.
    EXPECT_TRUE (static_cast<juce::Component&> (*prompt).keyPressed (juce::KeyPress (keyCode)));
    waitUntilClosed();
}

} // namespace kol::test
