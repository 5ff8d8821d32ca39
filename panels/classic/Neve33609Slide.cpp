/*
 * Paints a slide key and leaves the toggling to juce::Button. All sizes are fractions of the
 * height; the width is used only to centre the body.
 */
#include "panels/classic/Neve33609Slide.h"

#include "panels/kit/Colours.h"
#include "panels/kit/PaintShapes.h"

Neve33609Slide::Neve33609Slide()
    : juce::Button ({})
{
    // Without this a click would leave the toggle state, and so the cap, where it was.
    setClickingTogglesState (true);
}

Neve33609Slide::~Neve33609Slide() = default;

void Neve33609Slide::paintButton (juce::Graphics& g, bool, bool)
{
    using n73::shape::black;
    using n73::shape::white;
    const auto w = float (getWidth()), h = float (getHeight());
    const auto bw = 0.5f * h, bh = 0.64f * h;
    const juce::Rectangle<float> body { w / 2.0f - bw / 2.0f, 0.18f * h, bw, bh };
    const auto corner = 0.18f * bw;

    g.setColour (black (0.5f));
    g.fillRoundedRectangle (body.translated (0.06f * bw, 0.12f * bw), corner);
    g.setGradientFill (
        n73::shape::linear (n73::argb (0x404246), body.getTopLeft(), n73::argb (0x08080a), body.getBottomRight()));
    g.fillRoundedRectangle (body, corner);
    g.setColour (white (0.15f));
    g.drawRoundedRectangle (body.reduced (0.03f * bw), corner, 0.04f * bw);
    g.setColour (n73::argb (0x060608));
    g.fillRoundedRectangle (body.getX() + 0.26f * bw, body.getY() + 0.18f * bw, std::max (0.0f, bw - 0.52f * bw),
        std::max (0.0f, bh - 0.36f * bw), 0.1f * bw);

    const auto cw = 0.46f * bw, ch = 0.38f * bh;
    // The cap stops a tenth of the body's height from either end. At h = 100 the body starts at 18
    // and is 64 high, so the cap's top is at 24.4 when on and at 18 + 64 - 6.4 - 24.32 = 51.28
    // when off.
    const auto top = getToggleState() ? body.getY() + 0.1f * bh : body.getY() + bh - 0.1f * bh - ch;
    const juce::Rectangle<float> cap { body.getCentreX() - cw / 2.0f, top, cw, ch };
    g.setColour (black (0.5f));
    g.fillRoundedRectangle (cap.translated (0.1f * cw, 0.18f * cw), 0.2f * cw);
    g.setGradientFill (
        n73::shape::linear (n73::argb (0xfcfcfa), cap.getTopLeft(), n73::argb (0xbabcbe), cap.getBottomRight()));
    g.fillRoundedRectangle (cap, 0.2f * cw);
}
