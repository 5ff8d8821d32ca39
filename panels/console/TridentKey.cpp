/*
 * Sets up a button that toggles on a click and paints its lamp from isLit(), so an inverted key
 * shows it while the toggle is off.
 */
#include "panels/console/TridentKey.h"

#include "panels/kit/Colours.h"
#include "panels/kit/PlatePainters.h"

TridentKey::TridentKey (const juce::String& label, bool isInverted)
    : juce::Button (label)
    , inverted (isInverted)
{
    setButtonText (label);
    setTooltip (label);
    setClickingTogglesState (true);
}

TridentKey::~TridentKey() = default;

void TridentKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto lit = isLit();
    n73::whiteKey (g, { 0.0f, 0.0f, w, h }, {}, down || lit, highlighted);
    if (!lit)
        return;
    g.setColour (n73::argb (0xffffc83c).withAlpha (0.35f));
    // This translucent glow extends 0.06 of the height beyond the solid core on every side.
    g.fillRect (w - 0.28f * h, 0.18f * h, 0.2f * h, 0.64f * h);
    g.setColour (n73::argb (0xffd6be28));
    g.fillRect (w - 0.22f * h, 0.24f * h, 0.08f * h, 0.52f * h);
}
