/*
 * Turns float design coordinates into integer component bounds, and gives a switch's knob back the
 * fraction that rounding took from its centre.
 */
#include "panels/classic/FaceplateLayout.h"

namespace faceplate
{

juce::Rectangle<int> nearest (float x, float y, float width, float height)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width), juce::roundToInt (height) };
}

void addNamed (juce::Component& faceplate, std::initializer_list<NamedChild> children)
{
    for (const auto& [child, name] : children)
    {
        // The pointers must not be null, and the faceplate does not take ownership of the
        // children.
        child->setComponentID (name);
        faceplate.addAndMakeVisible (*child);
    }
}

juce::Rectangle<int> meterRepaint (std::initializer_list<juce::Rectangle<float>> meters, int margin)
{
    juce::Rectangle<int> all;
    // The union also covers the gap between meters.
    for (const auto& meter : meters)
        all = all.isEmpty() ? meter.toNearestInt() : all.getUnion (meter.toNearestInt());
    return all.expanded (margin);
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
    // The override is relative to the control's own corner: centre x 100.3 with side 20 gives
    // bounds at 90, so the knob sits at 10.3, not 10.
    control.centreOverride = centre - bounds.getPosition().toFloat();
}

} // namespace faceplate
