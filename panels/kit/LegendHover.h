#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** The first of count legends, in index order, whose hit box (halfWidth and halfHeight on each
    side of centreOf (i)) holds p; −1 when none does. */
template <typename CentreOf>
int firstLegendAt (juce::Point<float> p, int count, float halfWidth, float halfHeight, CentreOf&& centreOf)
{
    for (int i = 0; i < count; ++i)
    {
        const juce::Point<float> q = centreOf (i);
        if (std::abs (p.x - q.x) < halfWidth && std::abs (p.y - q.y) < halfHeight)
            return i;
    }
    return -1;
}

/** The highlighted legend of a stepped control: the legend under the mouse, or −1. Moving onto
    another legend (or off all of them) repaints the control; the pointing hand shows over a
    legend and the normal cursor elsewhere; leaving the control clears the highlight. */
class LegendHover
{
public:
    /** The highlighted legend, or −1. */
    int index() const { return hovered; }

    /** The mouse moved over the owner and hit the legend hit (−1 for none). */
    void follow (juce::Component& owner, int hit);

    /** The mouse left the owner. */
    void clear (juce::Component& owner);

private:
    int hovered = -1;
};
