#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The kit's one angle convention: angles run clockwise from 12 o'clock, in degrees where a
// control is configured and in radians where it is painted.

/** The point at angleRad (clockwise from 12 o'clock) and the given distance from centre:
    centre + radius·(sin a, −cos a). */
juce::Point<float> apiPointOnCircle (juce::Point<float> centre, float angleRad, float radius);

namespace n73
{

/** Degrees to radians (π/180). */
inline constexpr float radPerDeg = 0.017453292f;

/** The unit vector at angleRad, clockwise from 12 o'clock: (sin a, −cos a). */
juce::Point<float> dir (float angleRad);

/** The angle of p seen from centre, clockwise from 12 o'clock, in [0, 2π). */
float angleAt (juce::Point<float> p, juce::Point<float> centre);

/** The pot sweep: the angle in radians at which a continuous control shows its value fraction
    t, (225 + 270·t)°, or (225 + 270·(1 − t))° when reversed. */
float potAngle (float t, bool reversed = false);

/** The angle in degrees of legend i of n on a stepped control: anglesDeg[i] where the list
    covers i, else startDeg + i·stepDeg, where a stepDeg not above 0 spreads the legends over
    240° (240/(n − 1), with n − 1 taken as at least 1). */
float legendAngleDeg (int i, int n, float startDeg, float stepDeg, const std::vector<float>& anglesDeg = {});

/** The largest rectangle of the aspect (width over height) that fits the bounds, centred in them
    both ways: where a design of fixed aspect is drawn letter-boxed. */
juce::Rectangle<float> letterBox (juce::Rectangle<float> bounds, float aspect);

} // namespace n73
