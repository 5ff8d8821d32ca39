#include "panels/classic/FaceplateLayout.h"

namespace faceplate
{

juce::Rectangle<int> nearest (float x, float y, float width, float height)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width), juce::roundToInt (height) };
}

juce::Rectangle<int> square (juce::Point<float> centre, float side)
{
    return nearest (centre.x - side / 2.0f, centre.y - side / 2.0f, side, side);
}

void placePot (NevePot& pot, juce::Point<float> centre, float side, float knobRadius)
{
    pot.setBounds (square (centre, side));
    pot.radius = knobRadius;
}

void placeSwitch (NeveBlueSwitch& control, juce::Point<float> centre, float side, float knobRadius)
{
    const auto bounds = square (centre, side);
    control.setBounds (bounds);
    control.radius = knobRadius;
    control.centreOverride = centre - bounds.getPosition().toFloat();
}

} // namespace faceplate
