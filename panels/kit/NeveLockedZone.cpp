/*
 * Sets up an unpainted component that catches clicks and carries a tooltip.
 */
#include "panels/kit/NeveLockedZone.h"

NeveLockedZone::NeveLockedZone (juce::String tooltip)
{
    setTooltip (tooltip);
    setInterceptsMouseClicks (true, false);
}

NeveLockedZone::~NeveLockedZone() = default;

void NeveLockedZone::paint (juce::Graphics&) { }
