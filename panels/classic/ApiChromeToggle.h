#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The chrome bat-handle toggle of the API 550A (n73::toggle), its lever leaning right while the
    toggle is on. It draws no label; its tooltip starts as its label. */
class ApiChromeToggle : public juce::Button
{
public:
    /** A latching toggle named and labelled label. */
    explicit ApiChromeToggle (const juce::String& label);
    ~ApiChromeToggle() override;

    /** Draws the toggle at (0.5·width, 0.6·height), radius 0.34·min(width, height). */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApiChromeToggle)
};
