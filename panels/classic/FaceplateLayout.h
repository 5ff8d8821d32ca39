#pragma once

#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NevePot.h"

#include <utility>

// Placing the controls of a faceplate on their design points: integer bounds are the nearest
// integers of the float design coordinates, each taken separately.

namespace faceplate
{

/** The integer rectangle of the nearest integers of x, y, width and height, each taken separately. */
juce::Rectangle<int> nearest (float x, float y, float width, float height);

/** A child of a faceplate and the component ID it is known by (its member name). */
using NamedChild = std::pair<juce::Component*, const char*>;

/** Names the children and adds them to the faceplate, visible, in this order (later ones on top). */
void addNamed (juce::Component& faceplate, std::initializer_list<NamedChild> children);

/** What a needle move repaints: the union of the meters' nearest-integer rectangles, grown by the
    margin in pixels on every side. */
juce::Rectangle<int> meterRepaint (std::initializer_list<juce::Rectangle<float>> meters, int margin);

/** The integer square of the given side about the centre: the nearest integers of
    (centre.x − side/2, centre.y − side/2, side, side). */
juce::Rectangle<int> square (juce::Point<float> centre, float side);

/** Puts the pot in the square of the side about the centre, with the knob radius. */
void placePot (NevePot& pot, juce::Point<float> centre, float side, float knobRadius);

/** Puts the switch in the square of the side about the centre, with the knob radius, and moves its
    knob centre onto the exact (unrounded) centre. */
void placeSwitch (NeveBlueSwitch& control, juce::Point<float> centre, float side, float knobRadius);

} // namespace faceplate
