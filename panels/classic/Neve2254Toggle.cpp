/*
 * Hands the lever's painting to n73::toggle, scaled from the current bounds at each paint, so the
 * button stores no geometry itself.
 */
#include "panels/classic/Neve2254Toggle.h"

#include "panels/kit/PlatePainters.h"

Neve2254Toggle::Neve2254Toggle (const juce::String& name)
    : juce::Button (name)
{
}

Neve2254Toggle::~Neve2254Toggle() = default;

void Neve2254Toggle::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = float (getWidth()), h = float (getHeight());
    n73::toggle (g, { 0.5f * w, 0.62f * h }, 0.34f * std::min (w, h), getToggleState());
}
