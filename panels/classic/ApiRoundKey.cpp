/*
 * Paints a latching key as stacked rounded shapes, from shadow and body up to cap, sheen and hover
 * veil, all scaled from the button's shorter side.
 */
#include "panels/classic/ApiRoundKey.h"

#include "panels/kit/PaintShapes.h"

ApiRoundKey::ApiRoundKey (const juce::String& label)
    : juce::Button (label)
{
    setButtonText (label);
    setClickingTogglesState (true);
    setTooltip (label);
}

ApiRoundKey::~ApiRoundKey() = default;

void ApiRoundKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    using n73::shape::black;
    using n73::shape::white;

    const bool pressed = down || getToggleState();
    const auto b = getLocalBounds().toFloat();
    // One pixel is kept free on every side, and the max calls hold the size at zero for a button
    // under 2 px.
    const auto x = b.getX() + 1.0f, y = b.getY() + 1.0f;
    const auto w = std::max (0.0f, b.getWidth() - 2.0f), h = std::max (0.0f, b.getHeight() - 2.0f);
    const auto s = std::min (w, h);

    g.setColour (black (0.55f));
    g.fillRoundedRectangle (x + 0.03f * s, y + 0.07f * s, w, h, 0.3f * s);
    g.setColour (juce::Colour (0xff080809u));
    g.fillRoundedRectangle (x, y, w, h, 0.3f * s);

    const auto inset = 0.08f * s;
    // A pressed cap moves down without changing size: with s = 40 the inset is 3.2 px and the drop
    // 2 px, leaving 1.2 px of body below it.
    const juce::Rectangle<float> cap (x + inset, y + inset + (pressed ? 0.05f * s : 0.0f),
        std::max (0.0f, w - 2.0f * inset), std::max (0.0f, h - 2.0f * inset));
    g.setGradientFill (n73::shape::linear (juce::Colour (pressed ? 0xffd6d6d0u : 0xfffcfcf8u), cap.getTopLeft(),
        juce::Colour (pressed ? 0xffa0a09cu : 0xffbabab6u), cap.getBottomRight()));
    g.fillRoundedRectangle (cap, 0.26f * s);

    g.setColour (white (pressed ? 0.25f : 0.7f));
    g.fillEllipse (cap.getX() + 0.18f * cap.getWidth(), cap.getY() + 0.1f * cap.getHeight(), 0.5f * cap.getWidth(),
        0.3f * cap.getHeight());

    if (highlighted)
    {
        g.setColour (white (0.14f));
        g.fillRoundedRectangle (cap, 0.26f * s);
    }
}
