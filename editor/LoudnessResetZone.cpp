/*
 * Forwards a press with any mouse button to the onClick callback, skips an empty one, and draws
 * nothing.
 */
#include "editor/LoudnessResetZone.h"

LoudnessResetZone::LoudnessResetZone (const juce::String& tooltip)
{
    setTooltip (tooltip);
}

LoudnessResetZone::~LoudnessResetZone() = default;

void LoudnessResetZone::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void LoudnessResetZone::paint (juce::Graphics&) { }
