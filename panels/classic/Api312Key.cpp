/*
 * A latching button whose whole look comes from paintLens, a static function that needs no key, so
 * a plain lamp can be drawn with it as well. The layers go down from back to front: shadow, bezel,
 * glow, lens, shading lines and hover veil.
 */
#include "panels/classic/Api312Key.h"

#include "panels/kit/PaintShapes.h"

Api312Key::Api312Key (const juce::String& label)
    : juce::Button (label)
{
    setButtonText (label);
    setClickingTogglesState (true);
    setTooltip (label);
}

Api312Key::~Api312Key() = default;

void Api312Key::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Below 2 pixels the size is held at 0: a width of 1 would otherwise give -1.
    paintLens (g,
        { 1.0f, 1.0f, std::max (0.0f, float (getWidth()) - 2.0f), std::max (0.0f, float (getHeight()) - 2.0f) }, amber,
        getToggleState(), down, highlighted);
}

void Api312Key::paintLens (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, bool lit, bool down, bool hover)
{
    using n73::shape::black;
    using n73::shape::white;

    // Insets, corners and shifts are mostly fractions of the shorter side: for 50 pixels the lens
    // is inset by 5 and drops 1.5 when pressed.
    const auto m = std::min (r.getWidth(), r.getHeight());
    g.setColour (black (0.55f));
    g.fillRoundedRectangle (r.translated (0.03f * m, 0.07f * m), 0.12f * m);
    g.setColour (juce::Colour (0xff060607u));
    g.fillRoundedRectangle (r, 0.12f * m);
    g.setColour (white (0.12f));
    g.drawRoundedRectangle (r.reduced (0.5f), 0.12f * m, 0.8f);

    auto lens = r.reduced (0.1f * m);
    if (down)
        lens.translate (0.0f, 0.03f * m);

    juce::Colour base, top;
    if (lit)
    {
        // The glow spreads 0.16 m from a lens inset by only 0.1 m, so it passes the bezel by 0.06
        // m, 3 pixels for m = 50. It must precede the lens, which covers its middle.
        g.setColour (c.withAlpha (0.22f));
        g.fillRoundedRectangle (lens.expanded (0.16f * m), 0.2f * m);
        base = c;
        top = base.brighter (0.35f);
    }
    else
    {
        // A dark lens keeps its hue at 38 % brightness and 80 % saturation; the shading below
        // derives from base in both states.
        base = c.withMultipliedBrightness (0.38f).withMultipliedSaturation (0.8f);
        top = base.brighter (0.1f);
    }
    g.setGradientFill (
        n73::shape::linear (top, { lens.getX(), lens.getY() }, base.darker (0.35f), { lens.getX(), lens.getBottom() }));
    g.fillRoundedRectangle (lens, 0.1f * m);

    g.setColour (base.darker (0.7f).withAlpha (lit ? 0.55f : 0.7f));
    g.fillRect (lens.getX() + lens.getWidth() / 2.0f - 0.025f * m, lens.getY() + 0.06f * m, 0.05f * m,
        lens.getHeight() - 0.12f * m);
    g.setColour (white (lit ? 0.35f : 0.12f));
    g.fillRect (lens.getX() + 0.06f * m, lens.getY() + 0.03f * m, lens.getWidth() - 0.12f * m, 0.04f * m);

    if (hover)
    {
        g.setColour (white (0.12f));
        g.fillRoundedRectangle (lens, 0.1f * m);
    }
}
