#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The chrome bat-handle toggle of the Pultec EQP-1A: a latching button (a click toggles it) whose
    lever points up, leaning right, while off and down while on. Its owner binds it with a
    ButtonParameterAttachment and gives it a box twice as tall as wide, since the lever reaches
    0.72·min(width, height) from the centre. Hover and press do not change the picture. */
class PultecKeySwitch : public juce::Button
{
public:
    /** A toggle with the button name. */
    explicit PultecKeySwitch (const juce::String& name);
    ~PultecKeySwitch() override;

    /** The lever direction in degrees: 20 (up) while off, 160 (down) while on. */
    float leverDeg() const { return getToggleState() ? 160.0f : 20.0f; }

    /** The bezel, the nut and the lever, from the toggle state alone. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PultecKeySwitch)
};
