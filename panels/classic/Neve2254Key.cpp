/*
 * Draws a key whose position and shade both come from the toggle state, in layers from the shadow
 * up to the hover veil. Every size is a fraction of the shorter side, so the key keeps its
 * proportions.
 */
#include "panels/classic/Neve2254Key.h"

#include "panels/kit/Colours.h"
#include "panels/kit/PaintShapes.h"

Neve2254Key::Neve2254Key (const juce::String& name)
    : juce::Button (name)
{
}

Neve2254Key::~Neve2254Key() = default;

void Neve2254Key::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    using n73::shape::black;
    using n73::shape::white;
    const auto on = getToggleState();
    const auto K = getLocalBounds().toFloat().reduced (1.0f); // reduced never goes below an empty size
    const auto m = std::min (K.getWidth(), K.getHeight());

    g.setColour (black (0.5f));
    g.fillRoundedRectangle (K.translated (0.04f * m, 0.08f * m), 0.12f * m);
    g.setColour (n73::argb (0x0a0b0d));
    g.fillRoundedRectangle (K, 0.12f * m);

    auto cap = K.reduced (0.1f * m);
    // The cap sits low when off or while held: with m = 50 it drops by 2 pixels.
    if (!on || down)
        cap.translate (0.0f, 0.04f * m);
    // The shade follows the toggle state alone, so a key that is on stays light while it is held
    // down.
    g.setGradientFill (on
            ? n73::shape::linear (n73::argb (0xe2e2de), cap.getTopLeft(), n73::argb (0x9c9c98), cap.getBottomLeft())
            : n73::shape::linear (n73::argb (0xc4c4c0), cap.getTopLeft(), n73::argb (0x828280), cap.getBottomLeft()));
    g.fillRoundedRectangle (cap, 0.1f * m);

    g.setColour (white (0.5f));
    // Both edge strips are placed from the cap, so they move down with it.
    g.fillRect (
        juce::Rectangle<float> (cap.getX() + 0.06f * m, cap.getY() + 0.03f * m, cap.getWidth() - 0.12f * m, 0.04f * m));
    g.setColour (black (0.4f));
    g.fillRect (juce::Rectangle<float> (
        cap.getX() + 0.06f * m, cap.getBottom() - 0.08f * m, cap.getWidth() - 0.12f * m, 0.05f * m));
    if (highlighted)
    {
        g.setColour (white (0.1f));
        g.fillRoundedRectangle (cap, 0.1f * m);
    }
}
