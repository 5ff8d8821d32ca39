/*
 * Limits repainting to the lamp a button controls, instead of the whole panel.
 */
#include "panels/console/RepaintOnToggle.h"

void repaintOnToggle (juce::Button& button, juce::Component& panel, std::function<juce::Rectangle<float>()> area)
{
    button.onStateChange = [&button, &panel, area = std::move (area), shown = button.getToggleState()]() mutable
    {
        // JUCE also calls onStateChange for hover and press, so the lambda compares against the
        // last toggle state it saw, kept in shown.
        if (button.getToggleState() == shown)
            return;
        shown = button.getToggleState();
        panel.repaint (area().getSmallestIntegerContainer());
    };
}

juce::Rectangle<float> lampArea (juce::Point<float> centre, float radius)
{
    // The lit glow reaches 2.2 radii; one pixel more for antialiasing.
    const auto reach = 2.2f * radius + 1.0f;
    return { centre.x - reach, centre.y - reach, 2.0f * reach, 2.0f * reach };
}
