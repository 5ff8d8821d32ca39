/*
 * Paints a latching key whose look is the reverse of its toggle, so that a bypass switched off
 * appears as a pressed, lit key.
 */
#include "panels/console/TapeKey.h"

#include "panels/kit/Fonts.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"

TapeKey::TapeKey (const juce::String& label)
    : juce::Button (label)
{
    setClickingTogglesState (true);
    setTooltip (label);
}

TapeKey::~TapeKey() = default;

void TapeKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto on = getToggleState();
    // While the mouse holds the key down it looks pressed in either state, but its colour follows
    // the toggle alone. Sizes are held at zero for tiny bounds.
    n73::creamKey (g, { 1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f) }, !on || down,
        juce::Colour (on ? 0xffd6d4c8u : 0xfff4e2aau));
    g.setColour (juce::Colour (0xff343028u));
    g.setFont (n73::font (0.42f * h));
    g.drawFittedText (getButtonText(), getLocalBounds(), juce::Justification::centred, 1, 1.0f);
    if (highlighted)
    {
        g.setColour (n73::shape::white (0.1f));
        g.fillRoundedRectangle (3.0f, 3.0f, std::max (0.0f, w - 6.0f), std::max (0.0f, h - 6.0f), 3.0f);
    }
}
