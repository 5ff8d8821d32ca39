/*
 * Paints a latching lamp button from its toggle state alone, taking a radius from the shorter side
 * when none is set.
 */
#include "panels/console/LedKey.h"

#include "panels/kit/PlatePainters.h"

LedKey::LedKey()
    : juce::Button ("led")
{
    setClickingTogglesState (true);
}

LedKey::~LedKey() = default;

void LedKey::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto r = radius > 0.0f ? radius : 0.38f * std::min (w, h);
    n73::led (g, { w / 2.0f, h / 2.0f }, r, colour, getToggleState());
}
