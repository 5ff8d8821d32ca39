#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** For a lamp that a faceplate paints from a key's or toggle's state: whenever the button's toggle
    state changes, by a click or through its parameter attachment, the panel repaints the area
    (in the panel's coordinates, asked for at the moment of the change). Hover and press changes
    repaint nothing. Takes the button's onStateChange; the panel must outlive the button. */
void repaintOnToggle (juce::Button& button, juce::Component& panel, std::function<juce::Rectangle<float>()> area);

/** The area a lamp of n73::led at centre and radius covers, glow included. */
juce::Rectangle<float> lampArea (juce::Point<float> centre, float radius);
