#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slide key of the 33609: a dark body with a slot and a white cap that stands at the top of the
    slot while the key is on and at the bottom while it is off. Drawn from the toggle state alone
    (hover and press are not drawn); a click toggles it. */
class Neve33609Slide : public juce::Button
{
public:
    /** A key with an empty button text that toggles on click. */
    Neve33609Slide();
    ~Neve33609Slide() override;

    /** The body (0.5·h wide, 0.64·h high, from 0.18·h) with its shadow, rim and slot, and the cap. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve33609Slide)
};
