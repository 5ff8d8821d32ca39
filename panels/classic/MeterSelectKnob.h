#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The two-position meter selector of the 2254 faceplate: a grey knob pointing left (−50°) while
    the meter shows gain reduction and right (+50°) while it shows the output level. Every press,
    with any button, flips it. The selection belongs to the faceplate: no parameter, not saved. */
class MeterSelectKnob : public juce::Component, public juce::SettableTooltipClient
{
public:
    MeterSelectKnob();
    ~MeterSelectKnob() override;

    /** False while the meter shows gain reduction, true while it shows the output level. */
    bool showOutput = false;

    /** The knob's radius in bounds of the size: 0.46·min(width, height). */
    static float knobRadius (int width, int height) { return 0.46f * float (std::min (width, height)); }

    /** Flips the selection and repaints the whole parent (whose meter scales follow it), then the knob. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** The grey knob at the centre, radius 0.46·min(width, height), at ±50°. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSelectKnob)
};
