/*
 * Turns a press anywhere on its bounds into one callback, silent for the right button or while
 * none is set.
 */
#include "panels/console/rack/PassiveGlass.h"

PassiveGlass::PassiveGlass()
{
    setInterceptsMouseClicks (true, false);
    setTooltip ("Klick = Grossansicht, Rechtsklick = Device-Presets");
}

PassiveGlass::~PassiveGlass() = default;

void PassiveGlass::mouseDown (const juce::MouseEvent& e)
{
    if (!e.mods.isRightButtonDown() && onClick)
        onClick();
}

void PassiveGlass::paint (juce::Graphics&) { }
