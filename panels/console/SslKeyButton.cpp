/*
 * Paints a latching push key and sets it up so that a click flips its toggle state. Each paint
 * asks isLit for the look and layers the well, shadow, halo, cap and label from back to front, so
 * the drawing order matters. No look is stored between paints.
 */
#include "panels/console/SslKeyButton.h"

#include "panels/kit/Fonts.h"

SslKeyButton::SslKeyButton (const juce::String& label, bool isInverted)
    : juce::Button (label)
    , inverted (isInverted)
{
    setButtonText (label);
    setClickingTogglesState (true);
    setTooltip (label);
}

SslKeyButton::~SslKeyButton() = default;

void SslKeyButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool lit = isLit();
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (juce::Colour (0xff0e0f11u));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 0.8f);

    const auto cap = bounds.reduced (2.5f);
    const auto drawn = down ? cap.translated (0.0f, 1.0f) : cap;
    // The shadow sits 1.6 px below the resting cap; a held key drops 1 px and loses it, which
    // reads as pressed in.
    if (!down)
    {
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (cap.translated (0.0f, 1.6f), 1.5f);
    }

    if (lit)
    {
        g.setColour (juce::Colour (0xffffe8a0u).withAlpha (0.18f));
        g.fillRoundedRectangle (drawn.expanded (1.5f), 3.0f);
    }
    g.setColour (juce::Colour (lit ? 0xffeee4c4u : 0xff4e5052u));
    g.fillRoundedRectangle (drawn, 1.5f);
    g.setColour (juce::Colour (lit ? 0xfffcf4d6u : 0xff606264u));
    g.fillRect (drawn.withHeight (0.42f * drawn.getHeight()));
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    // The cap is 5 px narrower than the key, so on a 6 px key the bar would be 1 - 2 = -1 px wide;
    // the floor makes it 0.
    g.fillRect (drawn.getX() + 1.0f, drawn.getY(), std::max (0.0f, drawn.getWidth() - 2.0f), 1.0f);

    if (down)
    {
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        g.fillRoundedRectangle (cap, 1.5f);
    }
    if (highlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRoundedRectangle (cap, 1.5f);
    }

    if (textScale > 0.0f)
    {
        g.setColour (juce::Colour (lit ? 0xff22201cu : 0xffc4c4beu));
        g.setFont (n73::font (textScale * bounds.getHeight()));
        g.drawFittedText (getButtonText(), bounds.reduced (1.0f).toNearestInt(), juce::Justification::centred, 1);
    }
}
