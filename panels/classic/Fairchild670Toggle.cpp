/*
 * Draws the lever from the inverted toggle state, so a button that is off shows a lever that is
 * on; hover and press are ignored.
 */
#include "panels/classic/Fairchild670Toggle.h"

#include "panels/kit/PlatePainters.h"

Fairchild670Toggle::Fairchild670Toggle (const juce::String& name)
    : juce::Button (name)
{
}

Fairchild670Toggle::~Fairchild670Toggle() = default;

void Fairchild670Toggle::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = float (getWidth()), h = float (getHeight());
    n73::toggle (g, { 0.5f * w, 0.6f * h }, 0.34f * std::min (w, h), !getToggleState());
}
