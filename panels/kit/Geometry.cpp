/*
 * Turns angles into points and back for controls and painters. The axis comes from dir: y grows
 * downward, so 12 o'clock is −y and a quarter turn clockwise is +x.
 */
#include "panels/kit/Geometry.h"

#include <cmath>

juce::Point<float> apiPointOnCircle (juce::Point<float> centre, float angleRad, float radius)
{
    return centre + n73::dir (angleRad) * radius;
}

namespace n73
{

juce::Point<float> dir (float angleRad)
{
    return { std::sin (angleRad), -std::cos (angleRad) };
}

float angleAt (juce::Point<float> p, juce::Point<float> centre)
{
    // The arguments are swapped to measure from −y: a point straight left gives −π/2, which
    // becomes 3π/2.
    auto a = std::atan2 (p.x - centre.x, -(p.y - centre.y));
    if (a < 0.0f)
        a += juce::MathConstants<float>::twoPi;
    return a;
}

float potAngle (float t, bool reversed)
{
    const auto shown = reversed ? 1.0f - t : t;
    return (225.0f + 270.0f * shown) * radPerDeg;
}

float legendAngleDeg (int i, int n, float startDeg, float stepDeg, const std::vector<float>& anglesDeg)
{
    if (i >= 0 && i < int (anglesDeg.size()))
        return anglesDeg[size_t (i)];
    if (stepDeg > 0.0f)
        return startDeg + float (i) * stepDeg;
    // For n = 5 the step is 60°; the max keeps n = 1 from dividing by zero.
    return startDeg + float (i) * 240.0f / float (std::max (1, n - 1));
}

juce::Rectangle<float> letterBox (juce::Rectangle<float> bounds, float aspect)
{
    const auto W = bounds.getWidth(), H = bounds.getHeight();
    const auto h = std::min (W / aspect, H);
    const auto w = aspect * h;
    return { bounds.getX() + W / 2.0f - w / 2.0f, bounds.getY() + H / 2.0f - h / 2.0f, w, h };
}

} // namespace n73
