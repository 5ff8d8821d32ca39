#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The cream TAPE key of the Studer A80 faceplate: a latching button (a click toggles it) labelled
    with its text, which is also its tooltip. Its owner binds it to the tape bypass, so it looks
    pressed and lit while the toggle is off (the tape path in) and raised and grey while it is on. */
class TapeKey : public juce::Button
{
public:
    /** A key labelled label. */
    explicit TapeKey (const juce::String& label);
    ~TapeKey() override;

    /** True while the key is drawn pressed: its toggle is off. */
    bool looksPressed() const { return !getToggleState(); }

    /** The key cap, its label and, under the mouse, a light overlay. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapeKey)
};
