#include "editor/HeaderKey.h"

#include "editor/RackPalette.h"
#include "editor/TasterPad.h"
#include "panels/kit/Fonts.h"

namespace
{
const juce::Colour keyInk { 0xffe6e6eau };
constexpr int repaintIntervalMs = 66;
} // namespace

HeaderKey::HeaderKey (const juce::String& label, std::function<bool()> litTest, bool powerSymbol, bool withLed)
    : juce::Button (label)
    , isLit (std::move (litTest))
    , powerGlyph (powerSymbol)
    , hasLed (withLed)
{
    setButtonText (label);
    setClickingTogglesState (false);
    shownLit = lit();
    startTimer (repaintIntervalMs);
}

HeaderKey::~HeaderKey() = default;

bool HeaderKey::lit() const
{
    return isLit ? isLit() : getToggleState();
}

void HeaderKey::timerCallback()
{
    if (lit() != shownLit)
        repaint();
}

void HeaderKey::paintButton (juce::Graphics& g, bool, bool down)
{
    const float w = float (getWidth()), h = float (getHeight());
    const bool on = lit();
    shownLit = on;

    float top = 0.0f, padHeight = h;
    if (hasLed)
    {
        kol::ui::drawKeyLed (g, w / 2.0f, on);
        top = 7.0f;
        padHeight = std::max (0.0f, h - 7.0f);
    }

    kol::ui::drawTasterPad (g, { 0.0f, top, w, padHeight }, down, false);

    const float y0 = top + 1.2f + (down ? 1.0f : 0.0f);
    const float cw = std::max (0.0f, w - 2.4f);
    const float ch = std::max (0.0f, padHeight - 2.4f);

    if (!powerGlyph)
    {
        g.setColour (keyInk);
        g.setFont (n73::font (10.5f));
        g.drawText (getButtonText(), juce::Rectangle<float> (1.0f, y0, cw, ch).toNearestInt(),
            juce::Justification::centred, false);
        return;
    }

    const float r = std::min (cw, ch) * 0.33f;
    if (r <= 0.0f)
        return;
    const float cx = cw / 2.0f + 1.2f, cy = ch / 2.0f + y0 + 1.0f;
    g.setColour (on ? kol::ui::accent : keyInk);
    juce::Path ring;
    ring.addCentredArc (cx, cy, r, r, 0.0f, 0.62f, 5.6631856f, true);
    g.strokePath (ring, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine (cx, cy - r - 3.0f, cx, cy - 0.35f * r, 1.6f);
}
