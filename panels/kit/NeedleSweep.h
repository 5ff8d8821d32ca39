#pragma once

#include <juce_graphics/juce_graphics.h>

/** A meter needle as it is drawn: a straight line from the pivot, its shadow the same line
    moved by an offset and drawn wider. */
struct NeedleShape
{
    juce::Point<float> pivot; ///< where the needle turns
    float length; ///< pivot to tip, in pixels
    float width; ///< the wider of the needle's and its shadow's strokes, in pixels
    juce::Point<float> shadowOffset; ///< where the shadow lies relative to the needle
};

/** The pixels a needle turning from one angle to the other changes: the box around the needle
    and its shadow at both angles (angles in radians, clockwise from 12 o'clock), grown by half
    the stroke and a pixel of antialiasing. Every pixel outside it looks the same before and
    after the turn, so repainting it is enough. */
juce::Rectangle<int> needleSweep (const NeedleShape& needle, float fromAngle, float toAngle);
