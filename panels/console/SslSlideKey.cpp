/*
 * Paints a latching push key whose cap sinks and darkens while it is engaged or held down. The
 * constructor makes clicks flip the toggle state, and each paint reads that state afresh through
 * isEngaged. Nearly all sizes are fractions of the inner height bh, so the key keeps its
 * proportions as it grows.
 */
#include "panels/console/SslSlideKey.h"

#include "panels/kit/Fonts.h"

SslSlideKey::SslSlideKey (const juce::String& label, bool isInverted)
    : juce::Button (label)
    , inverted (isInverted)
{
    setButtonText (label);
    setTooltip (label);
    setClickingTogglesState (true);
}

SslSlideKey::~SslSlideKey() = default;

void SslSlideKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto x0 = bounds.getX() + 1.0f, y0 = bounds.getY() + 1.0f;
    const auto bw = std::max (0.0f, bounds.getWidth() - 2.0f), bh = std::max (0.0f, bounds.getHeight() - 2.0f);
    const bool pressedLook = isEngaged() || down;

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (x0 + 0.05f * bh, y0 + 0.12f * bh, bw, bh, 0.12f * bh);
    g.setColour (juce::Colour (0xff0e0e0fu));
    g.fillRoundedRectangle (x0, y0, bw, bh, 0.12f * bh);

    auto cap = juce::Rectangle<float> (
        x0 + 0.07f * bh, y0 + 0.07f * bh, std::max (0.0f, bw - 0.14f * bh), std::max (0.0f, bh - 0.14f * bh));
    // The cap has a margin of 0.07bh in the well and drops by 0.05bh, so it stays inside: at bh =
    // 40 the margin is 2.8 px, the drop 2 px and 0.8 px remains below.
    if (pressedLook)
        cap = cap.translated (0.0f, 0.05f * bh);
    const auto top = juce::Colour (pressedLook ? 0xffcccccau : 0xffe8e8e6u);
    const auto bottom = juce::Colour (pressedLook ? 0xff929290u : 0xffa8a8a6u);
    g.setGradientFill (juce::ColourGradient::vertical (top, cap.getY(), bottom, cap.getBottom()));
    g.fillRoundedRectangle (cap, 0.1f * bh);

    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.fillRect (cap.getX() + 0.08f * bh, cap.getY() + 0.03f * bh, cap.getWidth() - 0.16f * bh, 0.05f * bh);

    g.setColour (juce::Colour (0xff1e1e20u));
    g.setFont (n73::font (0.5f * bh));
    // The bar is replaced only for drawing; the button text and tooltip keep it.
    g.drawFittedText (getButtonText().replaceCharacter ('|', ' '), cap.toNearestInt(), juce::Justification::centred, 1);

    if (highlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRoundedRectangle (cap, 0.1f * bh);
    }
}
