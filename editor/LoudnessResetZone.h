#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** An invisible zone over the loudness readouts: it shows its tooltip and reports a press with
    any mouse button through onClick. */
class LoudnessResetZone : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** A zone explaining itself with the tooltip. */
    explicit LoudnessResetZone (const juce::String& tooltip);
    ~LoudnessResetZone() override;

    /** Called on a press with any button; nothing happens while it is empty. */
    std::function<void()> onClick;

    /** Calls onClick. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Draws nothing: the readouts below stay visible. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessResetZone)
};
