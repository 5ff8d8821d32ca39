#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>

// Where everything sits on the meter bridge's face. The face is drawn on a grid 1200 units wide;
// every position and size here is in those units and scales with s = width / 1200 (the height
// never scales the content, so a window taller or shorter than the aspect shows more or less
// strip below it). The painter, the panel's layout and the areas it repaints all read these.

namespace kol::meter::layout
{

/** The width of the grid in units. */
constexpr float gridWidth = 1200.0f;

/** A rectangle in units. */
struct Box
{
    float x, y, w, h;

    /** The rectangle in pixels at the scale. */
    juce::Rectangle<float> at (float s) const { return { x * s, y * s, w * s, h * s }; }
};

/** The width of each side cheek. */
constexpr float cheekWidth = 22.0f;
/** The radius of the cheeks' screws. */
constexpr float screwRadius = 5.0f;

/** The twin VU meters, L (0) and R (1). */
constexpr Box vuMeter (int channel)
{
    return { 60.0f + 340.0f * float (channel), 30.0f, 300.0f, 96.0f };
}

/** The LED level bars, L (0) and R (1). */
constexpr Box levelBar (int channel)
{
    return { 70.0f, 30.0f + 52.0f * float (channel), 650.0f, 30.0f };
}

/** The centre of a level bar's channel letter. */
constexpr juce::Point<float> levelLetter (int channel)
{
    return { 46.0f, 44.0f + 52.0f * float (channel) };
}

/** The LUFS bar. */
constexpr Box lufsBar { 70.0f, 152.0f, 650.0f, 26.0f };
/** The centre of the LUFS bar's caption. */
constexpr juce::Point<float> lufsCaption { 46.0f, 168.0f };

/** The six readouts, the loudness row first: LUFS-I, LUFS-S, LUFS-M, then LRA, dBTP, TARGET. */
constexpr Box readout (int index)
{
    return { 748.0f + 128.0f * float (index % 3), index < 3 ? 30.0f : 96.0f, 118.0f, 54.0f };
}
constexpr int readoutCount = 6;

/** The five display keys in the order VU, S, SQ, PEAK, AUTO. */
constexpr Box key (int index)
{
    return { 748.0f + 68.0f * float (index), 168.0f, 60.0f, 30.0f };
}
constexpr int keyCount = 5;

/** The RST key. */
constexpr Box rst { 1088.0f, 168.0f, 60.0f, 30.0f };

/** The scale numbers under the level bars (dB, −60 … 0 across the bar). */
constexpr std::array<float, 7> levelScale { -60.0f, -40.0f, -20.0f, -10.0f, -6.0f, -3.0f, 0.0f };
/** The scale numbers under the LUFS bar (LUFS, −36 … 0 across the bar). */
constexpr std::array<float, 8> lufsScale { -36.0f, -30.0f, -24.0f, -18.0f, -14.0f, -10.0f, -6.0f, 0.0f };

/** One row of LEDs along a bar, in pixels: round LEDs centred in the bar, square ones filling it
    but for a two-unit margin. */
struct LedRow
{
    juce::Rectangle<float> bar; ///< the bar in pixels
    int count; ///< LEDs along the bar
    bool square; ///< square LEDs, else round ones
    float s; ///< the scale

    /** The row of a bar in units at the scale. */
    static LedRow of (Box b, int count, bool square, float s) { return { b.at (s), count, square, s }; }

    /** The distance from one LED to the next. */
    float pitch() const { return bar.getWidth() / float (count); }
    /** The centre of round LED j. */
    juce::Point<float> centre (int j) const { return { bar.getX() + pitch() * (float (j) + 0.5f), bar.getCentreY() }; }
    /** The radius of the round LEDs. */
    float radius() const { return 0.45f * std::min (bar.getHeight() - 4.0f * s, pitch()); }
    /** The cell of square LED j (whole-pixel gaps between cells). */
    juce::Rectangle<float> cell (int j) const
    {
        return { bar.getX() + pitch() * float (j) + 1.0f, bar.getY() + 2.0f * s, std::max (0.0f, pitch() - 3.0f),
            std::max (0.0f, bar.getHeight() - 4.0f * s) };
    }
    /** The dark plate under the LEDs. */
    juce::Rectangle<float> plate() const { return bar.expanded (2.0f * s); }
    /** Everything the row paints: the plate and the glow of every LED, lit or not. */
    juce::Rectangle<float> reach() const
    {
        if (square)
            return plate().getUnion (cell (0).getUnion (cell (count - 1)).expanded (1.8f, 1.4f));
        const auto glow = 2.4f * radius();
        const auto first = centre (0), last = centre (count - 1);
        return plate().getUnion ({ first.x - glow, first.y - glow, last.x - first.x + 2.0f * glow, 2.0f * glow });
    }
};

} // namespace kol::meter::layout
