#pragma once

#include "support/XErrors.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kol::test
{

/** Runs the message loop for a moment, so queued clicks and modal callbacks happen. */
void pumpMessages (int milliseconds = 20);

/** The save prompt that is open now, or null. */
juce::AlertWindow* openPrompt();

/** The prompt's button with this text, or null. */
juce::TextButton* promptButton (juce::AlertWindow& prompt, const juce::String& text);

/** Types the name into the open prompt, clicks the button and waits until the prompt has closed.
    Fails the test when no prompt is open. */
void answerPrompt (const juce::String& name, const juce::String& button);

/** Types the name into the open prompt, presses the key and waits until it has closed. */
void answerPromptWithKey (const juce::String& name, int keyCode);

} // namespace kol::test
