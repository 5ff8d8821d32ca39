#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small square latching console key with a lit cap, bound by its owner with a
    ButtonParameterAttachment. Its tooltip starts as its label. */
class SslKeyButton : public juce::Button
{
public:
    /** A key named and labelled label; creators set inverted and textScale afterwards. */
    explicit SslKeyButton (const juce::String& label, bool inverted = false);
    ~SslKeyButton() override;

    /** Lit while the toggle state is off (for bypass parameters). */
    bool inverted = false;
    /** Label height as a fraction of the key's height; not above 0 draws no label. */
    float textScale = 0.0f;

    /** The lit look: the toggle state, or its opposite when inverted. */
    bool isLit() const { return getToggleState() != inverted; }

    /** Draws the well, the cap (lit or unlit, lowered while held down) and the label. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SslKeyButton)
};
