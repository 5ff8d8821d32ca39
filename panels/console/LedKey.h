#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The lamp key of the Neve 2264A faceplate: a latching button ("led") drawn as a round lamp
    (n73::led), lit while its toggle state is on. */
class LedKey : public juce::Button
{
public:
    LedKey();
    ~LedKey() override;

    /** Lamp colour, set by the creator. */
    juce::Colour colour;
    /** Lamp radius in pixels; not above 0 means 0.38·min(width, height). */
    float radius = 0.0f;

    /** The lamp at the centre of the bounds (the highlight and press flags change nothing). */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedKey)
};
