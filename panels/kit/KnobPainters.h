#pragma once

#include <juce_graphics/juce_graphics.h>

// The knob painters: stateless drawings of rotary hardware at a centre and radius. Everything is
// sized from the radius; pointer angles are radians clockwise from 12 o'clock. Light comes from
// the upper left; gradients stay fixed when a pointer turns. A painter leaves the context's
// colour or fill changed and leaves no clip or transform behind.

namespace n73
{

/** A soft drop shadow under a round part: five black discs (alpha byte 0x1a) of radius
    (1.02 + 0.05·j)·radius about centre + (0.1, 0.2)·radius. */
void shadow (juce::Graphics& g, juce::Point<float> centre, float radius);

/** Knurling: count spokes from innerRadius to outerRadius, lit from the upper left (even spokes
    white, odd spokes black). */
void radialLines (juce::Graphics& g, juce::Point<float> centre, int count, float innerRadius, float outerRadius,
    float thickness, float lightAlpha, float darkAlpha);

/** The dark metal collar under a stepped switch. */
void collar (juce::Graphics& g, juce::Point<float> centre, float radius);

/** The knurled outer ring (outer radius R) of a concentric control whose inner knob has radius
    r, with its pointer at angle and the seat shadow of the inner knob. */
void ring (juce::Graphics& g, juce::Point<float> centre, float outerRadius, float innerRadius, juce::Colour colour,
    float angle);

/** The fluted Neve switch knob: 18 flutes, a cap and a pointer bar with a white index line. */
void flutedKnob (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour body, float angle);

/** The grey Neve knob with knurled skirt and cap; withShadow draws its drop shadow first. */
void greyKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, bool withShadow);

/** A cylindrical knurled knob of the body colour (90 knurl lines when fineKnurl, else 48). */
void cylKnob (
    juce::Graphics& g, juce::Point<float> centre, float radius, float angle, juce::Colour body, bool fineKnurl);

/** The eight-lobed black bakelite pointer knob. */
void bakeliteKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** The black bakelite lever switch head on a chrome boss. */
void bakeliteLever (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** The grey console knob with a black pointer. */
void sslKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** The smooth grey Neve knob without knurl. */
void neveGreyKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** The dark dish (radius dishRadius) with a tapered pointer, carrying a neveGreyKnob of radius
    knobRadius. */
void neveDish (juce::Graphics& g, juce::Point<float> centre, float dishRadius, float knobRadius, float angle);

/** The blue-capped console knob with a white pointer. */
void sslBlueKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** The black skirted knob with a cap of the given colour. */
void blackSkirtKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, juce::Colour cap);

/** The ribbed black Fairchild knob with a pointer dot. */
void fairchildKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** The six-lobed API knob with its wing; concentric ≠ 0 adds the blue inner knob (with its
    pointer tab at innerAngle unless that is negative), concentric = 0 the blue cap. */
void wingKnob (
    juce::Graphics& g, juce::Point<float> centre, float radius, float angle, int concentric, float innerAngle);

} // namespace n73
