/*
 * Draws a latching button as a chrome lever from its toggle state alone; a click flips that state,
 * while hover and press leave the picture unchanged.
 */
#include "panels/classic/ApiChromeToggle.h"

#include "panels/kit/PlatePainters.h"

ApiChromeToggle::ApiChromeToggle (const juce::String& label)
    : juce::Button (label)
{
    setButtonText (label);
    setClickingTogglesState (true);
    setTooltip (label);
}

ApiChromeToggle::~ApiChromeToggle() = default;

void ApiChromeToggle::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = float (getWidth()), h = float (getHeight());
    n73::toggle (g, { 0.5f * w, 0.6f * h }, 0.34f * std::min (w, h), getToggleState());
}
