#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A latching key bound (by its owner, with a ButtonParameterAttachment) to a boolean parameter:
    a grey console key with a green lamp, or a white key with an engraved label or EQ symbol. Its
    tooltip starts as its label. */
class NeveEqButton : public juce::Button
{
public:
    /** A key labelled label; inverted keys are lit while their toggle state is off (for bypass
        parameters, so the lamp shows the section as in). */
    NeveEqButton (const juce::String& label, bool inverted);
    ~NeveEqButton() override;

    /** Lit while the toggle state is off. */
    bool inverted;
    /** Draws the white key (n73::whiteKey) instead of the grey key with lamp. */
    bool whiteKeyStyle = false;
    /** An n73::Glyph engraved on the white key in place of the label; −1 for none. */
    int glyph = -1;

    /** The lit look: the toggle state, or its opposite when inverted. */
    bool isLit() const { return getToggleState() != inverted; }

    /** Draws the grey key with lamp or the white key. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeveEqButton)
};
