#pragma once

#include "panels/kit/NeedleSweep.h"
#include "panels/kit/VuScale.h"

#include <juce_graphics/juce_graphics.h>

/** The dial of a VU meter: the scale law seen from the needle's pivot, with the radius of the
    scale arc. */
struct VuDial
{
    juce::Point<float> pivot; ///< where the needle turns (usually below the window)
    float radius; ///< the scale arc's distance from the pivot, in pixels
    VuScale scale; ///< the angle of each level
};

/** How a dial is drawn: the arcs, the ticks at −20, −10, −7, −5, −3, −2, −1, 0, 1, 2, 3 dB and
    their numbers (the integer, "+3" for the last), in the dark colour below 0 dB and the red one
    from 0 dB up. Lengths in pixels. */
struct VuDialLook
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

/** Draws the two arcs on the dial's radius (41 points each at even dB steps, mitred joints, butt
    ends), then the ticks and numbers. */
void paintVuDial (juce::Graphics& g, const VuDial& dial, const VuDialLook& look);

/** The needle at the level, length pixels long from the pivot, u the faceplate's unit: first its
    shadow, 0xff5a280a at alpha 0.3, 0.4·u wide, moved by (0.3·u, 0.4·u); then the needle in its
    colour, 0.3·u wide. */
void paintVuNeedle (juce::Graphics& g, const VuDial& dial, float dB, float length, float u, juce::Colour colour);

/** The needle paintVuNeedle draws, length pixels long, u the faceplate's unit: for the area a
    moving needle repaints (needleSweep). */
NeedleShape vuNeedleShape (const VuDial& dial, float length, float u);
