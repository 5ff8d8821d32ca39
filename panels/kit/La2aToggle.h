#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A latching bat-handle toggle switch (n73::toggle), bound by its owner with a
    ButtonParameterAttachment. No tooltip of its own. */
class La2aToggle : public juce::Button
{
public:
    /** A toggle labelled label; inverted toggles show the opposite of their state. */
    La2aToggle (juce::String label, bool inverted);
    ~La2aToggle() override;

    /** The lever shows the opposite of the toggle state. */
    bool inverted;

    /** The lever's side: leaning right when set, left when clear. */
    bool leansRight() const { return getToggleState() != inverted; }

    /** Draws the toggle at (width/2, 0.6·height), radius 0.34·min(width, height). */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (La2aToggle)
};
