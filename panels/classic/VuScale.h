#pragma once

#include <juce_graphics/juce_graphics.h>

/** The scale of an amplitude-linear VU meter seen from its pivot: a level of L dB lies at the
    angle (10^(L/20) / 1.4125)·sweepRad − offsetRad (radians clockwise from 12 o'clock), so the
    angle grows with the linear amplitude and sweepRad spans zero amplitude to +3 dB (1.4125). */
struct VuScale
{
    /** The pivot of the needle (usually below the window). */
    juce::Point<float> pivot;
    /** The radius of the scale arc in pixels. */
    float radius;
    /** The angle from zero amplitude to +3 dB, in radians. */
    float sweepRad;
    /** The angle by which zero amplitude lies left of 12 o'clock, in radians. */
    float offsetRad;

    /** The angle of the level in dB, radians clockwise from 12 o'clock. */
    float angle (float dB) const;
    /** The point at the level's angle and the distance from the pivot. */
    juce::Point<float> at (float dB, float distance) const;
};

/** How a VU scale is drawn: the arcs, the ticks at −20, −10, −7, −5, −3, −2, −1, 0, 1, 2, 3 dB
    and their numbers (the integer, "+3" for the last), in the dark colour below 0 dB and the red
    one from 0 dB up. Lengths in pixels. */
struct VuScaleLook
{
    juce::Colour dark; ///< arc −20 … 0 dB, ticks and numbers below 0 dB
    juce::Colour red; ///< arc 0 … +3 dB, ticks and numbers from 0 dB up
    float darkArcWidth; ///< stroke of the −20 … 0 dB arc
    float redArcWidth; ///< stroke of the 0 … +3 dB arc
    float tickInner; ///< tick start, distance from the pivot
    float tickOuter; ///< tick end, distance from the pivot
    float tickWidth; ///< tick stroke
    float numberRadius; ///< distance of the numbers' anchors from the pivot
    float numberSize; ///< height of the numbers (bold, laid out as n73::text)
};

/** Draws the two arcs on the scale radius (41 points each at even dB steps, mitred joints, butt
    ends), then the ticks and numbers. */
void paintVuScale (juce::Graphics& g, const VuScale& scale, const VuScaleLook& look);

/** The needle at the level, length pixels long from the pivot, u the faceplate's unit: first its
    shadow, 0xff5a280a at alpha 0.3, 0.4·u wide, moved by (0.3·u, 0.4·u); then the needle in its
    colour, 0.3·u wide. */
void paintVuNeedle (juce::Graphics& g, const VuScale& scale, float dB, float length, float u, juce::Colour colour);
