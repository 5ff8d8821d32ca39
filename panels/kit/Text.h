#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n73
{

/** One line of bold text of the given height in pixels, in the colour with its alpha replaced,
    in a box of width max(text width + size, 5·size) and height 1.2·size whose top lies 0.6·size
    above the anchor: the box starts at the anchor with a left justification, ends there with a
    right one and is centred on it otherwise. Never truncated. */
void text (juce::Graphics& g, const juce::String& text, juce::Point<float> anchor, float size, float alpha,
    juce::Justification justification, juce::Colour colour);

/** The box n73::text draws a text into (exposed for hit boxes and tests). */
juce::Rectangle<float> textBox (
    const juce::String& text, juce::Point<float> anchor, float size, juce::Justification justification);

} // namespace n73
