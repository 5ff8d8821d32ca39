#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The LA-2A's three-position meter selector: gain reduction (0, pointing up), output referred to
    +10 (1, up-left) and output referred to +4 (2, up-right). Every click, of any button, advances it
    by one position and repaints the whole faceplate it sits on. It belongs to the panel, is bound to
    no parameter and starts at gain reduction. */
class MeterSelect3Knob : public juce::Component, public juce::SettableTooltipClient
{
public:
    MeterSelect3Knob();
    ~MeterSelect3Knob() override;

    /** The meter source: 0 gain reduction, 1 output +10, 2 output +4. */
    int position = 0;

    /** The pointer angle in degrees of a position (clamped to 0 … 2): 0, −52 and 52. */
    static float angleDeg (int position);

    /** The knob's radius in bounds of the given size: 0.46·min(width, height). */
    static float knobRadius (int width, int height) { return 0.46f * float (std::min (width, height)); }

    /** Advances to the next position (0 → 1 → 2 → 0) and repaints the parent and itself. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** A black cylinder knob pointing at the position. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSelect3Knob)
};
