#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
#include <utility>

// The moving-coil meter of the analog limiter faceplates, and the scale marks the limiter
// faceplates print around their meters and knobs.

namespace limui
{

/** A scale mark: the fraction of the scale (0 = start, 1 = end) and its label (empty: a mark
    without text). */
using Mark = std::pair<float, const char*>;

/** Scale marks, drawn in list order. */
using Marks = std::initializer_list<Mark>;

/** A meter filling the area with its needle at value (0 = start angle, 1 = end angle; below 0,
    and not a number, at the start, above 1 at the end, clipped to the window): bezel, window
    shaded from face, arc and marks in ink, the caption, the needle (needleColour) and the glass. Angles in
    degrees clockwise from 12 o'clock about a pivot below the window. */
void meterFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face, juce::Colour ink, Marks marks,
    float value, const juce::String& caption, float startDeg, float endDeg);

/** The part of meterFace that never moves: bezel, window, arc, marks and caption. */
void meterDial (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face, juce::Colour ink, Marks marks,
    const juce::String& caption, float startDeg, float endDeg);

/** The part of meterFace that moves, drawn over meterDial: the needle in its colour and the
    glass over it. */
void meterNeedle (
    juce::Graphics& g, juce::Rectangle<float> area, float value, float startDeg, float endDeg, juce::Colour needle);

/** The needle's colour on a face: near-black (0xff141414) on a light face; on a dark face, where
    that could not be seen, the ink of the scale. */
juce::Colour needleColour (juce::Colour face, juce::Colour ink);

/** The meter's window inside its bezel. */
juce::Rectangle<float> meterWindow (juce::Rectangle<float> area);

/** The pixels the needle and the window's sheen paint (the window, one pixel to spare). */
juce::Rectangle<int> meterWindowArea (juce::Rectangle<float> area);

/** The needle's pivot, below the window. */
juce::Point<float> meterPivot (juce::Rectangle<float> area);

/** The needle's angle in degrees for a value (clamped to the scale; not a number at the start). */
float needleDeg (float value, float startDeg, float endDeg);

} // namespace limui
