/*
 * Repaints parts of a panel when a button's toggle state flips, and computes pixel areas for round
 * lamps.
 */
#include "panels/kit/RepaintOnToggle.h"

void repaintOnToggle (juce::Button& button, juce::Component& panel, std::function<juce::RectangleList<int>()> areas)
{
    // The lambda keeps the last state seen, starting with the one at this call, and holds button
    // and panel by reference.
    button.onStateChange = [&button, &panel, areas = std::move (areas), shown = button.getToggleState()]() mutable
    {
        // Hover and press changes come here too; only a new toggle state changes a lamp.
        if (button.getToggleState() == shown)
            return;
        shown = button.getToggleState();
        for (const auto& area : areas())
            panel.repaint (area);
    };
}

juce::Rectangle<int> glowArea (juce::Point<float> centre, float glowRadius)
{
    // A centre x of 10.5 with radius 6.6 spans 3.9 to 17.1, rounds out to 3 to 18 and ends as 2 to
    // 19.
    return juce::Rectangle<float> (centre.x - glowRadius, centre.y - glowRadius, 2.0f * glowRadius, 2.0f * glowRadius)
        .getSmallestIntegerContainer()
        .expanded (1);
}

juce::Rectangle<int> ledArea (juce::Point<float> centre, float radius)
{
    return glowArea (centre, 2.2f * radius);
}
