/*
 * Sets up a toggling key and paints it in one of two styles from its toggle state, the mouse state
 * and its size. A click flips the toggle state, isLit turns that into the lit look, and
 * paintButton reads it afresh on each repaint.
 */
#include "panels/kit/NeveEqButton.h"

#include "panels/kit/Fonts.h"
#include "panels/kit/PlatePainters.h"

NeveEqButton::NeveEqButton (const juce::String& label, bool isInverted)
    : juce::Button (label)
    , inverted (isInverted)
{
    setButtonText (label);
    setClickingTogglesState (true);
    setTooltip (label);
}

NeveEqButton::~NeveEqButton() = default;

void NeveEqButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool lit = isLit();
    const auto bounds = getLocalBounds().toFloat();

    if (whiteKeyStyle)
    {
        // With a glyph set the key gets an empty text, so label and symbol are not drawn over each
        // other.
        n73::whiteKey (g, bounds, glyph >= 0 ? juce::String() : getButtonText(), lit || down, highlighted);
        if (glyph >= 0)
            n73::glyph (g, static_cast<n73::Glyph> (glyph),
                { bounds.getX() + bounds.getWidth() / 2.0f, bounds.getY() + 0.55f * bounds.getHeight() },
                0.95f * bounds.getHeight(), juce::Colour (0xff282a2cu));
        return;
    }

    const auto keyArea = bounds.reduced (1.0f);
    g.setColour (juce::Colour (0xff181a1cu));
    g.fillRoundedRectangle (keyArea, 2.0f);

    const auto faceArea = keyArea.reduced (1.5f);
    g.setColour (juce::Colour (lit ? 0xffe6e4d8u : 0xffb0b0a8u));
    g.fillRoundedRectangle (faceArea, 1.8f);
    // A held key darkens like a lit one, but the lamp below follows lit alone and so waits for the
    // toggle.
    if (lit || down)
    {
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillRoundedRectangle (faceArea, 1.8f);
    }
    if (highlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRoundedRectangle (faceArea, 1.8f);
    }

    const auto e = bounds.getHeight() / 16.0f;
    g.setColour (juce::Colour (0xff343638u));
    g.setFont (n73::font (6.5f * e));
    g.drawFittedText (getButtonText(), keyArea.toNearestInt(), juce::Justification::centred, 1);

    const auto q = 8.0f * e;
    const auto side = std::min (keyArea.getWidth(), q);
    // On a 32 px high key e is 2 and q is 16, giving an 8 px lamp set 4 px in from the top right
    // corner of keyArea. The limits at 0 keep a tiny key from getting a negative lamp size.
    const juce::Rectangle<float> lamp (keyArea.getRight() - side + 2.0f * e, keyArea.getY() + 2.0f * e,
        std::max (0.0f, side - 4.0f * e), std::max (0.0f, std::min (keyArea.getHeight(), q) - 4.0f * e));
    g.setColour (juce::Colour (lit ? 0xff50c850u : 0xff284628u));
    g.fillEllipse (lamp);
}
