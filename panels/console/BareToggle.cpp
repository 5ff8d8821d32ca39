/*
 * Keeps a latching on/off state with a name, and leaves every pixel to others.
 */
#include "panels/console/BareToggle.h"

BareToggle::BareToggle (const juce::String& label)
    : juce::Button (label)
{
    setButtonText (label);
    setClickingTogglesState (true);
}

BareToggle::~BareToggle() = default;

void BareToggle::paintButton (juce::Graphics&, bool, bool) { }
