#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The amber lamp key of the API 312: a square lens in a black bezel that glows while the key is
    latched. Its tooltip starts as its label (the faceplate replaces it). */
class Api312Key : public juce::Button
{
public:
    /** A latching key named and labelled label. */
    explicit Api312Key (const juce::String& label);
    ~Api312Key() override;

    /** The amber of the keys' lenses. */
    static inline const juce::Colour amber { 0xffffa826u };

    /** Draws a lamp lens of colour c in its bezel filling r: lit (glowing in c) or dark, its lens
        lowered while down, veiled while hovered. The faceplate paints its 48V lamp with it too. */
    static void paintLens (
        juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, bool lit, bool down, bool hover);

    /** The amber lens one pixel inside the bounds, lit by the toggle state. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Api312Key)
};
