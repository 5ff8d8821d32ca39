#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Makes the panel repaint the areas() (in the panel's coordinates, asked for at the moment of the
    change) whenever the button's toggle state changes, by a click or by the host through its
    parameter attachment: for lamps a faceplate paints from a key's or toggle's state, while the
    key repaints only itself. Hover and press changes repaint nothing. Takes the button's
    onStateChange; the panel must outlive the button. Call it after the button's attachment is
    made. */
void repaintOnToggle (juce::Button& button, juce::Component& panel, std::function<juce::RectangleList<int>()> areas);

/** The pixels a round glow of the given radius about the centre can touch, one pixel to spare. */
juce::Rectangle<int> glowArea (juce::Point<float> centre, float glowRadius);

/** The pixels an n73::led of the given radius can touch, its lit glow (2.2 radii) included. */
juce::Rectangle<int> ledArea (juce::Point<float> centre, float radius);
