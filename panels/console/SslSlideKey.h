#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The light-grey push key of the 4000 G bus compressor, bound by its owner with a
    ButtonParameterAttachment: it shows its pressed look while engaged (the toggle state, or its
    opposite when inverted) or held down. Its tooltip starts as its label. */
class SslSlideKey : public juce::Button
{
public:
    /** A key labelled label (every "|" is drawn as a space), toggling on click. */
    SslSlideKey (const juce::String& label, bool inverted);
    ~SslSlideKey() override;

    /** Engaged while the toggle state is off (for bypass parameters). */
    bool inverted = false;

    /** The engaged state: the toggle state, or its opposite when inverted. */
    bool isEngaged() const { return getToggleState() != inverted; }

    /** Draws the shadow, the well, the cap (lowered and darker when engaged or held down), its
        light bar, the label and the hover veil. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SslSlideKey)
};
