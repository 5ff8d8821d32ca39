#include "panels/kit/LegendHover.h"

void LegendHover::follow (juce::Component& owner, int hit)
{
    if (hit != hovered)
    {
        hovered = hit;
        owner.repaint();
    }
    owner.setMouseCursor (hit >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void LegendHover::clear (juce::Component& owner)
{
    hovered = -1;
    owner.repaint();
}
