/*
 * Chooses the sans and mono typefaces and the style names they really offer, then builds fonts
 * from that choice. The lookup runs once, on the first call that needs a face, and its result is
 * kept for the life of the program, so typefaces installed later are not noticed.
 */
#include "panels/kit/Fonts.h"

namespace n73
{

namespace
{

juce::String installedOr (const char* wanted, const juce::String& fallback)
{
    return juce::Font::findAllTypefaceNames().contains (wanted) ? juce::String (wanted) : fallback;
}

/** The face's own name of the style: "Bold Oblique" serves where a face has no "Bold Italic". */
juce::String styleName (const juce::String& face, bool bold, bool italic)
{
    const auto styles = juce::Font::findAllTypefaceStyles (face);
    for (const auto& s : styles)
    {
        const bool isBold = s.containsIgnoreCase ("Bold");
        const bool isItalic = s.containsIgnoreCase ("Italic") || s.containsIgnoreCase ("Oblique");
        // Other cuts also carry the word: "Condensed Bold" must not be taken for "Bold".
        const bool isPlainCut = !s.containsIgnoreCase ("Condensed") && !s.containsIgnoreCase ("Light")
            && !s.containsIgnoreCase ("Extra") && !s.containsIgnoreCase ("Semi");
        if (isBold == bold && isItalic == italic && isPlainCut)
            return s;
    }
    // No listed style matched, so a conventional name is passed on.
    return bold ? (italic ? "Bold Italic" : "Bold") : (italic ? "Italic" : "Regular");
}

struct Faces
{
    juce::String sans = installedOr ("DejaVu Sans", juce::Font::getDefaultSansSerifFontName());
    juce::String mono = installedOr ("DejaVu Sans Mono", juce::Font::getDefaultMonospacedFontName());
    // Indexed by the number of the FontStyle, so the order must follow that enum; sans and mono
    // must be declared above, as these initialisers read them.
    juce::String styles[6] = {
        styleName (sans, false, false),
        styleName (sans, true, false),
        styleName (sans, false, true),
        styleName (sans, true, true),
        styleName (mono, false, false),
        styleName (mono, true, false),
    };
};

const Faces& faces()
{
    static const Faces f;
    return f;
}

} // namespace

const juce::String& typefaceName()
{
    return faces().sans;
}

const juce::String& monoTypefaceName()
{
    return faces().mono;
}

juce::Font font (float height, FontStyle style)
{
    const auto& f = faces();
    const bool mono = style == FontStyle::mono || style == FontStyle::monoBold;
    // A new mono style must also join the test above, or its style name would be paired with the
    // sans face.
    return juce::Font (mono ? f.mono : f.sans, f.styles[int (style)], height);
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

juce::String utf8 (const char* literal)
{
    return juce::String (juce::CharPointer_UTF8 (literal));
}

} // namespace n73
