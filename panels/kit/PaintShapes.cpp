/*
 * Supplies small drawing helpers that turn centre-and-radius descriptions into the corner boxes,
 * paths, gradients and transforms JUCE expects. They keep no state of their own, but those taking
 * a colour leave it set on the graphics context, so later drawing there inherits it. Directions
 * come from the shared dir function, which keeps lines and outlines on one angle convention.
 */
#include "panels/kit/PaintShapes.h"

#include "panels/kit/Geometry.h"

namespace n73::shape
{

juce::Point<float> at (juce::Point<float> c, float k, float a, float b)
{
    return { c.x + a * k, c.y + b * k };
}

juce::Colour black (float alpha)
{
    return juce::Colours::black.withAlpha (alpha);
}

juce::Colour white (float alpha)
{
    return juce::Colours::white.withAlpha (alpha);
}

void disc (juce::Graphics& g, juce::Point<float> c, float rho)
{
    // JUCE wants the top-left corner and full size: centre (10, 10) with rho 4 becomes a box at
    // (6, 6), 8 wide.
    g.fillEllipse (c.x - rho, c.y - rho, 2.0f * rho, 2.0f * rho);
}

void disc (juce::Graphics& g, juce::Point<float> c, float rho, juce::Colour colour)
{
    g.setColour (colour);
    disc (g, c, rho);
}

void ring (juce::Graphics& g, juce::Point<float> c, float rho, float t, juce::Colour colour)
{
    g.setColour (colour);
    // The stroke is centred on the circle, so half of t falls outside rho.
    g.drawEllipse (c.x - rho, c.y - rho, 2.0f * rho, 2.0f * rho, t);
}

void arc (juce::Graphics& g, juce::Point<float> c, float rho, float fromDeg, float toDeg, float t, juce::Colour colour)
{
    if (rho <= 0.0f)
        return;
    juce::Path p;
    // The final true starts a new sub-path at the arc's first point, so no line leads into it.
    p.addCentredArc (c.x, c.y, rho, rho, 0.0f, fromDeg * radPerDeg, toDeg * radPerDeg, true);
    g.setColour (colour);
    // Butt ends stop the stroke exactly at the two angles; other caps would lengthen the arc.
    g.strokePath (p, juce::PathStrokeType (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void spoke (juce::Graphics& g, juce::Point<float> c, float rho1, float rho2, float angle, float t, juce::Colour colour,
    juce::Point<float> offset)
{
    const auto d = dir (angle);
    g.setColour (colour);
    g.drawLine ({ c + d * rho1 + offset, c + d * rho2 + offset }, t);
}

juce::ColourGradient linear (juce::Colour a, juce::Point<float> p, juce::Colour b, juce::Point<float> q)
{
    // The last argument selects the kind of gradient: false is linear, and radial below passes
    // true.
    return juce::ColourGradient (a, p, b, q, false);
}

juce::ColourGradient radial (juce::Colour a, juce::Point<float> p, juce::Colour b, juce::Point<float> q)
{
    return juce::ColourGradient (a, p, b, q, true);
}

juce::AffineTransform rotated (float angle, juce::Point<float> c, juce::Point<float> offset)
{
    const auto at = c + offset;
    // The order matters: turning about the origin first spins the shape in place, while moving it
    // first would swing it around the screen origin.
    return juce::AffineTransform::rotation (angle).translated (at.x, at.y);
}

juce::Path outline (juce::Point<float> c, int n, const std::function<float (float)>& rho)
{
    juce::Path p;
    // n must be above zero, since it divides the angle. The loop runs to n inclusive, so rho is
    // called n + 1 times and the last point returns to the first: n = 4 gives 0°, 90°, 180°, 270°
    // and 360°.
    for (int j = 0; j <= n; ++j)
    {
        const auto phi = juce::MathConstants<float>::twoPi * float (j) / float (n);
        const auto q = c + dir (phi) * rho (phi);
        if (j == 0)
            p.startNewSubPath (q);
        else
            p.lineTo (q);
    }
    p.closeSubPath();
    return p;
}

void ellipse (juce::Graphics& g, juce::Point<float> c, juce::Point<float> corner, float w, float h, juce::Colour colour)
{
    g.setColour (colour);
    // The corner is an offset from c, so c is the middle only if corner is minus half the size,
    // such as (-5, -3) for 10 by 6.
    g.fillEllipse (c.x + corner.x, c.y + corner.y, w, h);
}

void diamond (
    juce::Graphics& g, juce::Point<float> c, float halfWidth, float halfHeight, float strokeWidth, juce::Colour colour)
{
    juce::Path path;
    path.startNewSubPath (c.x - halfWidth, c.y);
    path.lineTo (c.x, c.y - halfHeight);
    path.lineTo (c.x + halfWidth, c.y);
    path.lineTo (c.x, c.y + halfHeight);
    path.closeSubPath();
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (strokeWidth));
}

} // namespace n73::shape
