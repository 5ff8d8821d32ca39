#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the rack window's bands and the footer's parts sit for a window size: one place for the
// window's layout, its painting and its tests.

namespace kol::ui
{

/** The rack window's five bands, top to bottom. */
struct RackBands
{
    juce::Rectangle<int> header, strip, viewport, analyser, footer;
};

/** Cuts the bands from the window's bounds: header the top 56, strip the next 60, footer the
    bottom 112, analyser the 164 above it, the viewport what remains (each cut takes at most what
    is left). */
RackBands cutRackBands (juce::Rectangle<int> bounds);

/** The footer of a window width × height: its band, the IN and OUT bars, the loudness readouts
    and the bounds of its children. */
struct FooterLayout
{
    FooterLayout (int width, int height);

    int width, height;
    /** Width of each LED bar: min (300, trunc ((W − 400) · 0.3)). */
    int barW;
    /** Left edge of the first loudness readout: 2 · barW + 200. */
    int x0;
    /** Width of each loudness readout. */
    int colW;
    /** Top of the meter row: H − 84. */
    int rowTop;

    /** The footer band (0, H − 112, W, 112). */
    juce::Rectangle<int> band() const;
    /** Left edge of the IN bar and of the OUT bar. */
    int inBarX() const { return 68; }
    int outBarX() const { return barW + 134; }
    /** Top of the LEDs' row. */
    int barTop() const { return rowTop + 17; }
    /** Left edge of loudness readout i (0 LUFS-I, 1 LUFS-S, 2 LUFS-M, 3 dBTP). */
    int readoutX (int i) const { return x0 + i * (colW + 8); }
    /** Where the trim value is printed. */
    juce::Rectangle<int> trimValueArea() const { return { 12, rowTop + 44, 44, 11 }; }

    juce::Rectangle<int> peakKey() const { return { width - 138, height - 68, 58, 30 }; }
    juce::Rectangle<int> autoKey() const { return { width - 74, height - 68, 58, 30 }; }
    juce::Rectangle<int> trimSlider() const { return { 12, height - 70, 42, 30 }; }
    juce::Rectangle<int> targetBox() const { return { width - 138, height - 96, 124, 22 }; }
    juce::Rectangle<int> inZone() const { return { 68, height - 84, barW + 50, 44 }; }
    juce::Rectangle<int> outZone() const { return { barW + 134, height - 84, barW + 50, 44 }; }
    juce::Rectangle<int> loudnessZone() const { return { x0, height - 92, std::max (100, width - 150 - x0), 72 }; }
};

} // namespace kol::ui
