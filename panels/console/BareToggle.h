#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A latching button that draws nothing: its faceplate paints the button beneath it from the
    toggle state. */
class BareToggle : public juce::Button
{
public:
    /** A toggle named label; clicking toggles its state. */
    explicit BareToggle (const juce::String& label);
    ~BareToggle() override;

    /** Draws nothing. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BareToggle)
};
