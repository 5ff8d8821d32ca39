#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The transparent pane the rack lays over a faceplate it shows in miniature: the faceplate
    beneath takes no mouse input; a left (or middle) press calls onClick, a right press is left to
    the mouse listeners the owner adds (the device-preset menu). Draws nothing. */
class PassiveGlass : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** A glass that takes the clicks on its bounds itself, with its tooltip. */
    PassiveGlass();
    ~PassiveGlass() override;

    /** Called on a press without the right button; empty until the owner sets it. */
    std::function<void()> onClick;

    /** Calls onClick for a press without the right button down. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Draws nothing: the faceplate shows through. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PassiveGlass)
};
