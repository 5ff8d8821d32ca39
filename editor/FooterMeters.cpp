#include "editor/FooterMeters.h"

#include "editor/RackPalette.h"
#include "panels/kit/Fonts.h"

#include <cmath>

namespace kol::ui
{

namespace
{
const juce::Colour wellColour { 0xff050506u };

struct Segments
{
    int n;
    float gap;
};

Segments segmentsOf (LedStyle style)
{
    return style == LedStyle::round ? Segments { 20, 3.0f } : Segments { 30, 2.5f };
}

float segmentWidth (float w, Segments segments)
{
    return (w - float (segments.n - 1) * segments.gap) / float (segments.n);
}

int roundHalfEven (float v)
{
    return int (std::nearbyint (v));
}

float segmentX (float x, float s, Segments segments, int j)
{
    return x + float (j) * (s + segments.gap);
}

/** The pixels segment j of a bar paints, lit or dark, its glow and outline included. */
juce::Rectangle<int> segmentArea (float x, float y0, float w, LedStyle style, int j)
{
    const auto segments = segmentsOf (style);
    const float s = segmentWidth (w, segments);
    const float xj = segmentX (x, s, segments, j);
    juce::Rectangle<float> area;
    if (style == LedStyle::round)
    {
        const float r = std::min (20.0f, s) / 2.0f;
        const float reach = std::max (2.4f * r, r + 1.7f);
        area = { xj + s / 2.0f - reach, y0 + 12.0f - reach, 2.0f * reach, 2.0f * reach };
    }
    else
    {
        area = juce::Rectangle<float> (xj - 1.8f, y0 - 0.4f, std::max (0.0f, s + 3.6f), 24.8f)
                   .getUnion ({ xj - 0.4f, y0 + 0.6f, s + 0.8f, 22.8f });
    }
    return area.getSmallestIntegerContainer().expanded (1);
}

/** The pixels the printed value of a bar paints. */
juce::Rectangle<int> valueArea (float x, float y0, float w)
{
    return juce::Rectangle<float> (x + w + 8.0f, y0, 44.0f, 24.0f).toNearestInt().expanded (1);
}

bool segmentLit (const LevelBarView& view, int j)
{
    return j < view.lit || j == view.hold;
}

void paintWell (juce::Graphics& g, juce::Rectangle<float> well)
{
    g.setColour (wellColour);
    g.fillRoundedRectangle (well, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (well, 3.0f, 1.0f);
}

void paintRoundLed (juce::Graphics& g, float xj, float s, float y0, juce::Colour colour, bool lit)
{
    const float r = std::min (20.0f, s) / 2.0f;
    const float cx = xj + s / 2.0f, cy = y0 + 12.0f;
    const auto body = juce::Rectangle<float> (cx - r, cy - r, 2.0f * r, 2.0f * r);
    if (lit)
    {
        const float glow = 2.4f * r;
        g.setGradientFill (
            juce::ColourGradient (colour.withAlpha (0.3f), cx, cy, colour.withAlpha (0.0f), cx + glow, cy, true));
        g.fillEllipse (cx - glow, cy - glow, 2.0f * glow, 2.0f * glow);

        juce::ColourGradient shade (
            colour.brighter (0.9f), cx, cy - 0.4f * r, colour.darker (0.45f), cx, cy + r, false);
        shade.addColour (0.55, colour);
        g.setGradientFill (shade);
        g.fillEllipse (body);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillEllipse (cx - 0.3f * r, cy - 0.55f * r, 0.55f * r, 0.38f * r);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (colour.withMultipliedBrightness (0.28f), cx, cy - 0.4f * r,
            colour.withMultipliedBrightness (0.07f), cx, cy + r, false));
        g.fillEllipse (body);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillEllipse (cx - 0.3f * r, cy - 0.62f * r, 0.5f * r, 0.3f * r);
    }
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (cx - r - 1.0f, cy - r - 1.0f, 2.0f * r + 2.0f, 2.0f * r + 2.0f, 1.4f);
}

void paintSquareLed (juce::Graphics& g, float xj, float s, float y0, juce::Colour colour, bool lit)
{
    const auto segment = juce::Rectangle<float> (xj, y0 + 1.0f, s, 22.0f);
    const float corner = std::min (22.0f, s) * 0.32f;
    if (lit)
    {
        g.setColour (colour.withAlpha (0.12f));
        g.fillRoundedRectangle ({ xj - 1.8f, y0 - 0.4f, std::max (0.0f, s + 3.6f), 24.8f }, 3.0f);
        juce::ColourGradient shade (
            colour.brighter (0.55f), 0.0f, y0 + 12.0f, colour.darker (0.25f), 0.0f, y0 + 23.0f, false);
        shade.addColour (0.55, colour);
        g.setGradientFill (shade);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (colour.withMultipliedBrightness (0.16f), 0.0f, y0 + 1.0f,
            colour.withMultipliedBrightness (0.05f), 0.0f, y0 + 23.0f, false));
    }
    g.fillRoundedRectangle (segment, corner);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (segment, corner, 0.8f);
}
} // namespace

LedStyle ledStyleFor (int stored)
{
    return stored == 0 ? LedStyle::round : LedStyle::square;
}

int segmentCount (LedStyle style)
{
    return segmentsOf (style).n;
}

float peakLevelDb (float left, float right)
{
    const float x = std::max (left, right) + 1.0e-9f;
    if (!(x > 0.0f))
        return -100.0f;
    return std::max (-100.0f, 20.0f * std::log10 (x));
}

int levelZone (float db)
{
    if (db < -18.0f)
        return 0;
    return db < -3.0f ? 1 : 2;
}

juce::Colour zoneColour (int zone)
{
    static const juce::Colour colours[] { juce::Colour (0xff2f8f3eu), juce::Colour (0xffd8860fu),
        juce::Colour (0xffc4281au) };
    return colours[std::clamp (zone, 0, 2)];
}

int litSegments (float levelDb, int n)
{
    const float v = (levelDb + 60.0f) / 60.0f;
    if (!(v >= 0.0f))
        return 0;
    return roundHalfEven (std::min (1.0f, v) * float (n));
}

int holdSegment (float holdDb, int n)
{
    if (!(holdDb > -59.9f))
        return -1;
    return roundHalfEven (std::min (1.0f, (holdDb + 60.0f) / 60.0f) * float (n)) - 1;
}

int tenthsOf (float value)
{
    if (!std::isfinite (value))
        return value > 0.0f ? 9999 : -9999;
    return int (std::lround (std::clamp (value, -999.9f, 999.9f) * 10.0f));
}

juce::String oneDecimal (int tenths)
{
    const int magnitude = std::abs (tenths);
    return juce::String (tenths < 0 ? "-" : "") + juce::String (magnitude / 10) + "." + juce::String (magnitude % 10);
}

bool LevelBarView::operator== (const LevelBarView& other) const
{
    return lit == other.lit && hold == other.hold && tenths == other.tenths && zone == other.zone;
}

LevelBarView levelBarView (float levelDb, float holdDb, float shownDb, LedStyle style)
{
    const int n = segmentCount (style);
    return { litSegments (levelDb, n), holdSegment (holdDb, n), tenthsOf (shownDb), levelZone (shownDb) };
}

void paintLevelBar (juce::Graphics& g, float x, float y0, float w, const LevelBarView& view, LedStyle style)
{
    paintWell (g, { x - 3.0f, y0 - 2.0f, w + 6.0f, 28.0f });

    // A segment or value the clip does not reach would paint nothing: it is skipped, so that a
    // repaint of the few segments that changed draws only them (and what overlaps them).
    const auto segments = segmentsOf (style);
    const float s = segmentWidth (w, segments);
    for (int j = 0; j < segments.n; ++j)
    {
        if (!g.clipRegionIntersects (segmentArea (x, y0, w, style, j)))
            continue;
        const float xj = segmentX (x, s, segments, j);
        const float centreDb = (float (j) + 0.5f) * 60.0f / float (segments.n) - 60.0f;
        const auto colour = zoneColour (levelZone (centreDb));
        const bool lit = segmentLit (view, j);
        if (style == LedStyle::round)
            paintRoundLed (g, xj, s, y0, colour, lit);
        else
            paintSquareLed (g, xj, s, y0, colour, lit);
    }

    if (!g.clipRegionIntersects (valueArea (x, y0, w)))
        return;
    g.setColour (zoneColour (view.zone));
    g.setFont (n73::font (11.0f));
    g.drawFittedText (oneDecimal (view.tenths), juce::Rectangle<float> (x + w + 8.0f, y0, 44.0f, 24.0f).toNearestInt(),
        juce::Justification::centredLeft, 1);
}

juce::RectangleList<int> levelBarChanges (
    int x, int y0, int w, const LevelBarView& from, const LevelBarView& to, LedStyle style)
{
    juce::RectangleList<int> changes;
    for (int j = 0; j < segmentCount (style); ++j)
        if (segmentLit (from, j) != segmentLit (to, j))
            changes.add (segmentArea (float (x), float (y0), float (w), style, j));
    if (from.tenths != to.tenths || from.zone != to.zone)
        changes.add (valueArea (float (x), float (y0), float (w)));
    return changes;
}

juce::Rectangle<int> levelBarArea (int x, int y0, int w, LedStyle style)
{
    const auto segments = segmentsOf (style);
    const float s = segmentWidth (float (w), segments);
    const float left = float (x), right = float (x + w), top = float (y0);
    auto area = juce::Rectangle<float> (left - 3.0f, top - 2.0f, float (w) + 6.0f, 28.0f)
                    .getUnion ({ right + 8.0f, top, 44.0f, 24.0f });
    if (style == LedStyle::round)
    {
        // A lit lamp glows out to 2.4·r about its centre, past the well.
        const float glow = 2.4f * std::min (20.0f, s) / 2.0f;
        area = area.getUnion (juce::Rectangle<float>::leftTopRightBottom (
            left + s / 2.0f - glow, top + 12.0f - glow, right - s / 2.0f + glow, top + 12.0f + glow));
    }
    return area.getSmallestIntegerContainer().expanded (1);
}

bool ReadoutView::operator== (const ReadoutView& other) const
{
    return shown == other.shown && colour == other.colour && (!shown || tenths == other.tenths);
}

ReadoutView readoutView (float value, float ceiling, float floor)
{
    ReadoutView view;
    view.shown = value > floor;
    if (!view.shown)
        return view;
    view.tenths = tenthsOf (value);
    view.colour = value > ceiling ? 3 : (value > ceiling - 1.0f ? 2 : 1);
    return view;
}

juce::Colour readoutColour (const ReadoutView& view)
{
    return view.colour == 0 ? juce::Colour (0xff6a6a70u) : zoneColour (view.colour - 1);
}

void paintReadout (
    juce::Graphics& g, int x, int rowTop, int colW, const juce::String& label, const ReadoutView& view, float ceiling)
{
    paintWell (g, juce::Rectangle<int> (x, rowTop - 8, colW, 72).toFloat());

    g.setColour (textDim);
    g.setFont (n73::font (9.0f));
    g.drawText (label, juce::Rectangle<int> (x, rowTop - 3, colW, 11), juce::Justification::centred, true);

    g.setColour (readoutColour (view));
    g.setFont (n73::font (22.0f, n73::FontStyle::monoBold));
    g.drawFittedText (view.shown ? oneDecimal (view.tenths) : juce::String ("--.-"),
        juce::Rectangle<int> (x + 4, rowTop + 12, colW - 8, 26), juce::Justification::centred, 1);

    g.setColour (juce::Colour (0xff9a9aa2u));
    g.setFont (n73::font (11.0f, n73::FontStyle::mono));
    g.drawFittedText ("max " + oneDecimal (tenthsOf (ceiling)), juce::Rectangle<int> (x + 4, rowTop + 42, colW - 8, 16),
        juce::Justification::centred, 1);
}

juce::Rectangle<int> readoutArea (int x, int rowTop, int colW)
{
    return juce::Rectangle<int> (x, rowTop - 8, colW, 72).expanded (1);
}

} // namespace kol::ui
