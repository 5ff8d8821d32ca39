#pragma once

#include <juce_graphics/juce_graphics.h>

// Every font of the panels comes from here. The faces are named rather than left to the
// framework's default, because the framework has no glyph fallback: the face must itself carry
// the glyphs the panels print ("∞", "Ø", "µ"). scripts/setup installs it.

namespace n73
{

/** The styles the panels draw text in. */
enum class FontStyle
{
    plain,
    bold,
    italic,
    boldItalic,
    mono,
    monoBold
};

/** The sans-serif face of the panels ("DejaVu Sans"; the framework's default sans-serif face
    when that is not installed). */
const juce::String& typefaceName();

/** The monospaced face of the panels ("DejaVu Sans Mono"; the framework's default monospaced
    face when that is not installed). */
const juce::String& monoTypefaceName();

/** A font of the panels' faces at the given height in pixels, in the given style (the face's
    own style names: an oblique face serves as italic). */
juce::Font font (float height, FontStyle style = FontStyle::bold);

/** The width in pixels of the text set in the font. */
float textWidth (const juce::Font& font, const juce::String& text);

/** A text from a UTF-8 literal ("∞", "Ø"): the framework's String reads plain char literals as
    ASCII only. */
juce::String utf8 (const char* literal);

} // namespace n73
