/*
 * Draws the rack's key caps and status LEDs as functions without state, so the look depends only
 * on the arguments. drawTasterPad paints in layers, first the recess, then the cap, then the edge
 * shading, with separate paths for a pressed and a raised key. drawKeyLed uses fixed heights from
 * the origin of g, so a caller chooses only its x.
 */
#include "editor/TasterPad.h"

#include "editor/RackPalette.h"

namespace kol::ui
{

namespace
{
constexpr float corner = 3.0f;

void fillCap (juce::Graphics& g, juce::Rectangle<float> cap, juce::ColourGradient gradient)
{
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (cap, corner);
}

void fillFlat (juce::Graphics& g, juce::Rectangle<float> cap, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (cap, corner);
}

juce::ColourGradient vertical (juce::Rectangle<float> cap, juce::Colour top, juce::Colour bottom)
{
    return juce::ColourGradient (top, 0.0f, cap.getY(), bottom, 0.0f, cap.getBottom(), false);
}

void line (juce::Graphics& g, float x0, float y0, float x1, float y1)
{
    g.drawLine (x0, y0, x1, y1, 1.2f);
}
} // namespace

void drawTasterPad (juce::Graphics& g, juce::Rectangle<float> area, bool down, bool light)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // The recess stands out 1.2 px beyond the area on each side, so a component clipped at the
    // area's edge loses that rim. The cap is inset by the same amount: an area 41 high gives a
    // recess of 43.4 and a cap of 38.6.
    g.setColour (juce::Colour (0xff0c0c0eu));
    g.fillRoundedRectangle ({ x - 1.2f, y - 1.2f, std::max (0.0f, w + 2.4f), std::max (0.0f, h + 2.4f) }, corner);

    const juce::Rectangle<float> c { x + 1.2f, y + 1.2f, std::max (0.0f, w - 2.4f), std::max (0.0f, h - 2.4f) };
    const float b = c.getBottom();

    if (down)
    {
        // The pressed light cap is darker at the top than at the bottom, the reverse of the raised
        // one, so it looks sunken.
        if (light)
            fillCap (g, c, vertical (c, juce::Colour (0xff8e9196u), juce::Colour (0xffb4b7bcu)));
        else
            fillFlat (g, c, juce::Colour (0xff35363au));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.drawRoundedRectangle ({ c.getX() + 0.6f, c.getY() + 0.6f, std::max (0.0f, c.getWidth() - 1.2f),
                                    std::max (0.0f, c.getHeight() - 1.2f) },
            corner, 1.4f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRect (juce::Rectangle<float> { c.getX() + 2.0f, c.getY() + 1.5f, c.getWidth() - 4.0f, 2.0f });
        return;
    }

    float highlight = 0.16f;
    if (light)
    {
        auto gradient = vertical (c, juce::Colour (0xffe4e6e9u), juce::Colour (0xff9a9da3u));
        gradient.addColour (0.45, juce::Colour (0xffcfd1d5u));
        fillCap (g, c, gradient);
        for (float ly = c.getY() + 2.0f; ly < b - 2.0f; ly += 2.0f)
        {
            const bool dark = int (ly) % 4 == 0;
            g.setColour ((dark ? juce::Colours::black : juce::Colours::white).withAlpha (0.05f));
            g.drawLine (c.getX() + 2.0f, ly, c.getRight() - 2.0f, ly, 0.6f);
        }
        highlight = 0.6f;
    }
    else
    {
        fillFlat (g, c, juce::Colour (0xff565760u));
    }

    // Shades the edges as if lit from the top left. The lines stop 3 px short of the cap's ends,
    // which is the corner radius, to keep off the rounding.
    g.setColour (juce::Colours::white.withAlpha (highlight));
    line (g, c.getX() + 3.0f, c.getY() + 1.0f, c.getRight() - 3.0f, c.getY() + 1.0f);
    line (g, c.getX() + 1.0f, c.getY() + 3.0f, c.getX() + 1.0f, b - 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    line (g, c.getX() + 3.0f, b - 1.0f, c.getRight() - 3.0f, b - 1.0f);
    line (g, c.getRight() - 1.0f, c.getY() + 3.0f, c.getRight() - 1.0f, b - 3.0f);
}

void drawKeyLed (juce::Graphics& g, float centreX, bool lit)
{
    // For centreX = 30 the lamp spans 25 to 35, the well 24 to 36 and the glow 22.5 to 37.5. The
    // glow is painted last, over lamp and well, and starts above the origin at y = -1.
    const float lx = centreX - 5.0f;
    g.setColour (juce::Colour (0xff0f0f10u));
    g.fillRoundedRectangle ({ lx - 1.0f, 0.5f, 12.0f, 7.0f }, 1.5f);
    if (lit)
    {
        g.setColour (accent);
        g.fillRoundedRectangle ({ lx, 1.5f, 10.0f, 5.0f }, 1.5f);
        g.setColour (accent.withAlpha (0.28f));
        g.fillRoundedRectangle ({ lx - 2.5f, -1.0f, 15.0f, 10.0f }, 3.0f);
    }
    else
    {
        g.setColour (juce::Colour (0xff443a22u));
        g.fillRoundedRectangle ({ lx, 1.5f, 10.0f, 5.0f }, 1.5f);
    }
}

} // namespace kol::ui
