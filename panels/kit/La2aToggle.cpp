/*
 * Latches through the button's own toggle state, which leansRight() turns into a lever side at
 * each paint.
 */
#include "panels/kit/La2aToggle.h"

#include "panels/kit/PlatePainters.h"

La2aToggle::La2aToggle (juce::String label, bool isInverted)
    : juce::Button (label)
    , inverted (isInverted)
{
    setButtonText (label);
    // Without this a click would not flip the toggle state.
    setClickingTogglesState (true);
}

La2aToggle::~La2aToggle() = default;

void La2aToggle::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = float (getWidth()), h = float (getHeight());
    n73::toggle (g, { w / 2.0f, 0.6f * h }, 0.34f * std::min (w, h), leansRight());
}
