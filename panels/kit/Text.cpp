/*
 * Measures and draws one line of text around an anchor; drawing takes its box from textBox, so
 * both share one geometry.
 */
#include "panels/kit/Text.h"

#include "panels/kit/Fonts.h"

namespace n73
{

juce::Rectangle<float> textBox (
    const juce::String& s, juce::Point<float> anchor, float size, juce::Justification justification)
{
    // The extra size is slack around the measured text, and short texts get the minimum: at size
    // 10, a 20 px text gets 50 px and an 80 px text 90.
    const auto w = std::max (textWidth (font (size), s) + size, 5.0f * size);
    const auto top = anchor.y - 0.6f * size;
    float left = anchor.x - w / 2.0f;
    if (justification.testFlags (juce::Justification::left))
        left = anchor.x;
    else if (justification.testFlags (juce::Justification::right))
        left = anchor.x - w;
    return { left, top, w, 1.2f * size };
}

void text (juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float size, float alpha,
    juce::Justification justification, juce::Colour colour)
{
    g.setFont (font (size));
    g.setColour (colour.withAlpha (alpha));
    g.drawText (s, textBox (s, anchor, size, justification), justification, false);
}

} // namespace n73
