#pragma once

#include <juce_graphics/juce_graphics.h>

/** The scale law of a VU meter whose needle swings in proportion to the linear level: a level of
    d dB stands at sweepDeg·10^(d/20)/1.4125 + startDeg degrees, clockwise from 12 o'clock, so that
    startDeg is the rest angle of a silent needle and +3 dB (1.4125) lies at startDeg + sweepDeg.
    The needle, the marks and the arcs of a meter all use it. */
struct VuScale
{
    float sweepDeg; ///< the swing from silence to +3 dB, in degrees
    float startDeg; ///< the angle of a silent needle, in degrees

    /** The angle in radians of the linear fraction lin of 0 VU (1 = 0 VU). */
    float angleForLinear (float lin) const;

    /** The angle in radians of a level in dB. */
    float angleForDb (float db) const;

    /** The point at the level's angle and the given distance from the pivot. */
    juce::Point<float> pointAt (juce::Point<float> pivot, float db, float radius) const;

    /** The arc about the pivot from fromDb to toDb as a polyline of the given number of segments,
        its corners equally spaced in dB. */
    juce::Path arc (juce::Point<float> pivot, float radius, float fromDb, float toDb, int segments) const;

    /** The same for an arc whose corners are equally spaced in linear fractions of 0 VU (a percent scale). */
    juce::Path linearArc (juce::Point<float> pivot, float radius, float fromLin, float toLin, int segments) const;

    /** The straight tick at the level's angle from innerRadius to outerRadius. */
    juce::Line<float> tick (juce::Point<float> pivot, float db, float innerRadius, float outerRadius) const;
};
