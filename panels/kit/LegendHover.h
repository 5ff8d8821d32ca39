#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The clickable legend (a scale numeral, a position label) under the mouse of a control, kept as
    an index, −1 for none: the control repaints when it changes and shows the pointing hand over a
    legend. */
class LegendHover
{
public:
    /** The legend under the mouse, or −1. */
    int index() const { return hovered; }

    /** The mouse moved over the control to where legend hit lies (−1 for none): repaints the
        control when that is another legend than before and sets the control's cursor. */
    void move (juce::Component& control, int hit);

    /** The mouse left the control: no legend, and a repaint (the cursor is left as it is). */
    void exit (juce::Component& control);

private:
    int hovered = -1;
};
