#pragma once

#include "meter/MeterFaceView.h"

class LedSprites;

#include <juce_graphics/juce_graphics.h>

// The meter bridge's face, drawn from a view: the strip with its cheeks and title, the twin VU
// meters or the two LED bars, the LUFS bar with its target line, the six readouts and the RST
// key (the five display keys paint themselves). Beside each part, the area of the panel it
// reaches, so that the panel repaints exactly what changed.

namespace kol::meter::face
{

/** The scale of the face on a panel of the given width: one unit of the 1200-unit grid in pixels. */
float scaleFor (float width);

/** The whole face but for the keys, drawn directly: strip, meters, LUFS bar, readouts and RST
    (MeterFace draws the same from its images). */
void paint (juce::Graphics& g, const MeterFaceView& view, float width, float height, juce::Rectangle<float> rst,
    bool rstPressed);

/** Background, cheeks with their screws, outline, title and maker word, on a panel of width ×
    height pixels. */
void paintStrip (juce::Graphics& g, float width, float height, float s);

/** VU meter of the channel (0 L, 1 R) with its needle at the place on the scale (0 … 1). */
void paintVuMeter (juce::Graphics& g, int channel, float needle, float s);

/** The VU meter's dial: plate, face, arc, marks and channel letter. */
void paintVuDial (juce::Graphics& g, int channel, float s);

/** The VU meter's needle at the place on the scale (clipped to the face) and the glass over it. */
void paintVuNeedle (juce::Graphics& g, int channel, float needle, float s);

/** LED level bar of the channel with its letter and scale, lit and held as the view says; the
    LEDs come from the sprites when given. */
void paintLevelBar (juce::Graphics& g, int channel, const MeterFaceView& view, float s, LedSprites* sprites = nullptr);

/** LUFS bar with its caption, zones around the target, target line and scale; the LEDs come from
    the sprites when given. */
void paintLufsBar (juce::Graphics& g, const MeterFaceView& view, float s, LedSprites* sprites = nullptr);

/** Readout box index (0 … 5) with its title, value and unit. */
void paintReadout (juce::Graphics& g, int index, const ReadoutView& readout, float s);

/** The red RST key in its bounds, pressed or not. */
void paintRstKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool pressed, float s);

/** A square LED in its cell, in its zone colour, lit (with its glow) or dark. */
void squareLed (juce::Graphics& g, juce::Rectangle<float> cell, juce::Colour zone, bool lit);

/** The area a VU meter of the channel paints, in whole pixels. */
juce::Rectangle<int> vuArea (int channel, float s);
/** The area a level bar's LEDs (with their glow) paint in the style, in whole pixels. */
juce::Rectangle<int> levelBarArea (int channel, bool square, float s);
/** The area of a level bar's LEDs that show differently in the two views (both in one LED
    style), glow included, in whole pixels; empty when every LED shows the same. */
juce::Rectangle<int> levelBarChange (int channel, const MeterFaceView& was, const MeterFaceView& now, float s);
/** The same for the LUFS bar's LEDs (both views in one LED style, on one target). */
juce::Rectangle<int> lufsBarChange (const MeterFaceView& was, const MeterFaceView& now, float s);
/** Everything a level bar of the channel paints in either style: letter, LEDs, scale. */
juce::Rectangle<int> levelBarSection (int channel, float s);
/** Everything either meter style paints, both channels with their letters and scales. */
juce::Rectangle<int> levelArea (float s);
/** The area the LUFS bar's caption, LEDs (either style) and target line paint. */
juce::Rectangle<int> lufsArea (float s);
/** Everything the LUFS bar paints: the changing area and the scale under it. */
juce::Rectangle<int> lufsSection (float s);
/** The area of readout box index. */
juce::Rectangle<int> readoutArea (int index, float s);

/** The x of the target line on the LUFS bar for a target in LUFS, in pixels. */
float targetLineX (float targetLufs, float s);

} // namespace kol::meter::face
