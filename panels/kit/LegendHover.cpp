/*
 * Turns the legend hit its owner passes on each mouse move into a repaint and a cursor choice.
 */
#include "panels/kit/LegendHover.h"

void LegendHover::move (juce::Component& control, int hit)
{
    if (hit != hovered)
    {
        hovered = hit;
        control.repaint();
    }
    control.setMouseCursor (hit >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void LegendHover::exit (juce::Component& control)
{
    hovered = -1;
    control.repaint();
}
