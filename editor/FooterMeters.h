#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

// The footer's moving parts: the IN and OUT LED bars and the four loudness readouts. Each is
// reduced to a view (what it shows, down to the pixel) before it is painted, so the editor's
// timer can compare views and repaint a part only when its pixels change.

namespace kol::ui
{

/** The footer's two LED looks: 20 round lamps (70s) or 30 square segments (80s). */
enum class LedStyle
{
    round,
    square
};

/** The style of the processor's stored choice: round for 0, square for any other value. */
LedStyle ledStyleFor (int stored);

/** The number of segments of a bar in the style. */
int segmentCount (LedStyle style);

/** The level in dB of the louder of two linear peaks, 20·log10 (max + 1e-9), not below -100;
    -100 when that sum is not above 0 (silence, or a reading that is not a number). */
float peakLevelDb (float left, float right);

/** Zone of a level: 0 green below -18 dB, 1 amber from -18 up to below -3, 2 red from -3 up. */
int levelZone (float db);

/** The colour of a zone (0 green, 1 amber, 2 red). */
juce::Colour zoneColour (int zone);

/** Segments lit by a level on a bar of n segments (a level of -60 dB or less lights none,
    0 dB or more all; halves round to even). */
int litSegments (float levelDb, int n);

/** The segment a held level marks, or -1 for none (a hold at or below -59.9 dB marks none). */
int holdSegment (float holdDb, int n);

/** A value in tenths as the footer prints it with one decimal (non-finite values saturate). */
int tenthsOf (float value);

/** The text of a value in tenths with one decimal ("-14.0"). */
juce::String oneDecimal (int tenths);

/** What one level bar shows: lit segments, hold segment, printed value and its zone. */
struct LevelBarView
{
    int lit = 0;
    int hold = -1;
    int tenths = 0;
    int zone = 0;

    bool operator== (const LevelBarView& other) const;
    bool operator!= (const LevelBarView& other) const { return !(*this == other); }
};

/** The view of a bar in the style with the live level L, the hold Hd and the shown value S (the
    hold while PEAK is on, else the level), all in dB. */
LevelBarView levelBarView (float levelDb, float holdDb, float shownDb, LedStyle style);

/** Paints a bar of width w at x, its LEDs' top row at y0 (the well, the segments, the printed
    value right of it). */
void paintLevelBar (juce::Graphics& g, float x, float y0, float w, const LevelBarView& view, LedStyle style);

/** The area a bar at x, y0 of width w paints (well, LED glow and printed value). */
juce::Rectangle<int> levelBarArea (int x, int y0, int w, LedStyle style);

/** What a bar at x, y0 of width w repaints to go from one view to the other: the area of every
    segment whose lamp changes (its glow included) and the printed value's when it changes;
    empty for equal views. */
juce::RectangleList<int> levelBarChanges (
    int x, int y0, int w, const LevelBarView& from, const LevelBarView& to, LedStyle style);

/** What one loudness readout shows: the value (or "--.-" at or below its floor) and its colour. */
struct ReadoutView
{
    bool shown = false;
    int tenths = 0;
    /** 0 inactive grey, 1 green, 2 amber (within 1 of the ceiling), 3 red (above the ceiling). */
    int colour = 0;

    bool operator== (const ReadoutView& other) const;
    bool operator!= (const ReadoutView& other) const { return !(*this == other); }
};

/** The view of a readout with value V against the ceiling T and the floor F. */
ReadoutView readoutView (float value, float ceiling, float floor);

/** The colour a readout prints its value in. */
juce::Colour readoutColour (const ReadoutView& view);

/** Paints a readout colW wide at x with its label, its value and "max" and the ceiling, its box
    from rowTop − 8 down. */
void paintReadout (
    juce::Graphics& g, int x, int rowTop, int colW, const juce::String& label, const ReadoutView& view, float ceiling);

/** The area a readout at x of width colW paints. */
juce::Rectangle<int> readoutArea (int x, int rowTop, int colW);

/** Everything the footer's live parts show: both bars, the four readouts, the trim value, the
    LED style and the loudness target. */
struct FooterView
{
    LevelBarView in, out;
    std::array<ReadoutView, 4> readouts;
    /** The trim value in tenths of a dB; unset when the window has no trim parameter. */
    std::optional<int> trimTenths;
    LedStyle style = LedStyle::round;
    int target = 0;
};

} // namespace kol::ui
