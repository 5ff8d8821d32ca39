#pragma once

#include <juce_graphics/juce_graphics.h>

/** The painted plate of the Neve module faceplates: a rounded rectangle shaded from 0xff323d46 at
    the top-left corner to 0xff1e262d at the bottom-right, a fine speckle (one dot per 60 square
    pixels), a one-pixel bevel (light top and left, dark bottom and right) and a one-pixel outline.
    The faceplates differ only in the numbers below. */
struct NevePlate
{
    /** Corner radius in pixels. */
    float corner;
    /** Seed of the speckle. */
    juce::int64 seed;
    /** Alpha of the speckle's dots. */
    float speckAlpha;
    /** White alpha of the top and left bevel lines. */
    float bevelLight;
    /** Black alpha of the bottom and right bevel lines. */
    float bevelDark;
    /** Colour of the outline. */
    juce::Colour outline;

    /** Paints the plate over (0, 0, width, height). */
    void paint (juce::Graphics& g, float width, float height) const;

    /** The maker's emblem in n73::ink: a circle of the radius stroked ringThickness wide, and in it
        a three-segment zigzag stroked zigzagThickness wide with mitred joints and the given ends. */
    static void paintEmblem (juce::Graphics& g, juce::Point<float> centre, float radius, float ringThickness,
        float zigzagThickness, juce::PathStrokeType::EndCapStyle ends);
};
