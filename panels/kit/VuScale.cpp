/*
 * Converts meter levels to needle angles and builds the points, arcs and ticks of a scale from
 * them. Decibels first become a linear level, and every angle comes from angleForLinear, so a
 * change to the law there moves needle and marks together.
 */
#include "panels/kit/VuScale.h"

#include "panels/kit/Geometry.h"

#include <cmath>

namespace
{
/** The linear level of +3 dB, the end of every VU scale. */
constexpr float plus3Linear = 1.4125f;
} // namespace

float VuScale::angleForLinear (float lin) const
{
    // Not limited at either end: a sweep of 90 and a start of −45 put 0 VU at about 18.7 degrees,
    // and levels above +3 dB pass the sweep's end.
    return (sweepDeg * lin / plus3Linear + startDeg) * n73::radPerDeg;
}

float VuScale::angleForDb (float db) const
{
    return angleForLinear (std::pow (10.0f, db / 20.0f));
}

juce::Point<float> VuScale::pointAt (juce::Point<float> pivot, float db, float radius) const
{
    return apiPointOnCircle (pivot, angleForDb (db), radius);
}

namespace
{
/** The polyline through the points of n + 1 equally spaced values from a to b. */
template <typename PointOf> juce::Path polyline (float a, float b, int segments, PointOf pointOf)
{
    juce::Path path;
    // At least one segment, which also keeps the division below from being by zero.
    const auto n = std::max (1, segments);
    path.startNewSubPath (pointOf (a));
    for (int i = 1; i <= n; ++i)
        path.lineTo (pointOf (a + (b - a) * float (i) / float (n)));
    return path;
}
} // namespace

juce::Path VuScale::arc (juce::Point<float> pivot, float radius, float fromDb, float toDb, int segments) const
{
    return polyline (fromDb, toDb, segments, [&] (float db) { return pointAt (pivot, db, radius); });
}

juce::Path VuScale::linearArc (juce::Point<float> pivot, float radius, float fromLin, float toLin, int segments) const
{
    // Interpolates the linear level itself, so corners are evenly spaced in angle too, unlike
    // those of arc.
    return polyline (
        fromLin, toLin, segments, [&] (float lin) { return apiPointOnCircle (pivot, angleForLinear (lin), radius); });
}

juce::Line<float> VuScale::tick (juce::Point<float> pivot, float db, float innerRadius, float outerRadius) const
{
    return { pointAt (pivot, db, innerRadius), pointAt (pivot, db, outerRadius) };
}
