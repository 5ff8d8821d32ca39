#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible zone a faceplate lays over a decorative, unwired or locked part: it shows its
    explanatory tooltip and takes the clicks there itself, so no control below it reacts (a wheel
    event goes on to the faceplate holding the zone, not to the control beneath). */
class NeveLockedZone : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** A zone explaining itself with the tooltip. */
    explicit NeveLockedZone (juce::String tooltip);
    ~NeveLockedZone() override;

    /** Draws nothing: the faceplate below stays visible. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeveLockedZone)
};
