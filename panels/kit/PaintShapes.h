#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// The building strokes of the n73 painters, in the terms the painters are written in: all
// positions in screen space, angles in radians clockwise from 12 o'clock, gradients fixed in
// screen space (they never turn with a pointer). Faceplates may use them for their own parts.

namespace n73::shape
{

/** The point c + (a, b)·k: an offset written in multiples of a radius or size k. */
juce::Point<float> at (juce::Point<float> c, float k, float a, float b);

/** Black at the alpha fraction ("black alpha a"). */
juce::Colour black (float alpha = 1.0f);

/** White at the alpha fraction ("white alpha a"). */
juce::Colour white (float alpha = 1.0f);

/** Fills the circle of radius rho about c with the current colour or gradient. */
void disc (juce::Graphics& g, juce::Point<float> c, float rho);

/** Fills the circle of radius rho about c in the colour. */
void disc (juce::Graphics& g, juce::Point<float> c, float rho, juce::Colour colour);

/** Strokes the circle of radius rho about c, thickness t, in the colour. */
void ring (juce::Graphics& g, juce::Point<float> c, float rho, float t, juce::Colour colour);

/** Strokes the open arc of radius rho about c from fromDeg clockwise to toDeg (degrees; an end
    above 360 runs on past 12 o'clock), thickness t, mitred joints, butt ends; nothing when rho is
    not positive. */
void arc (juce::Graphics& g, juce::Point<float> c, float rho, float fromDeg, float toDeg, float t, juce::Colour colour);

/** The straight line from c + rho1·dir(angle) to c + rho2·dir(angle), both ends moved by offset,
    with thickness t, in the colour. */
void spoke (juce::Graphics& g, juce::Point<float> c, float rho1, float rho2, float angle, float t, juce::Colour colour,
    juce::Point<float> offset = {});

/** A linear gradient, colour a at p to colour b at q. */
juce::ColourGradient linear (juce::Colour a, juce::Point<float> p, juce::Colour b, juce::Point<float> q);

/** A radial gradient centred at p in colour a, reaching colour b at the distance |q − p|. */
juce::ColourGradient radial (juce::Colour a, juce::Point<float> p, juce::Colour b, juce::Point<float> q);

/** The transform of a shape built in local coordinates (pointer end toward −y): rotate by
    angle, then translate to c + offset. */
juce::AffineTransform rotated (float angle, juce::Point<float> c, juce::Point<float> offset = {});

/** The closed outline through the points c + rho(φ)·dir(φ), φ = 2πj/n for j = 0 … n. */
juce::Path outline (juce::Point<float> c, int n, const std::function<float (float)>& rho);

/** Fills the ellipse with top-left corner c + corner, width w and height h, in the colour. */
void ellipse (
    juce::Graphics& g, juce::Point<float> c, juce::Point<float> corner, float w, float h, juce::Colour colour);

/** Strokes the diamond with its corners halfWidth left and right of c and halfHeight above and
    below it (a maker's badge), with the stroke width, in the colour. */
void diamond (
    juce::Graphics& g, juce::Point<float> c, float halfWidth, float halfHeight, float strokeWidth, juce::Colour colour);

} // namespace n73::shape
