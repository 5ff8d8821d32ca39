#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A latching white console key of the Trident A-Range with an upright amber lamp at its right
    edge, lit while the key is lit. Its text is its tooltip; it prints none. Bound by its owner
    with a ButtonParameterAttachment. */
class TridentKey : public juce::Button
{
public:
    /** A key named label (button text and tooltip), clicking toggles its state; an inverted key
        is lit while its toggle state is off (for a bypass parameter). */
    TridentKey (const juce::String& label, bool inverted);
    ~TridentKey() override;

    /** Lit while the toggle state is off. */
    bool inverted;

    /** The lit look: the toggle state differs from inverted. */
    bool isLit() const { return getToggleState() != inverted; }

    /** The white key (pressed while held or lit, the hover overlay under the mouse) and, when
        lit, the amber lamp. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TridentKey)
};
