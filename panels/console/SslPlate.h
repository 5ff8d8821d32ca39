#pragma once

#include "panels/kit/RepaintOnToggle.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// What the SSL console faceplates share: the parameter lookup, the grey channel-strip plate of the 9000 J modules, the
// wide filter-strip plate, the seeded grain, the engraved band dividers, and the repaint of a lamp
// that a faceplate paints from one of its keys.

namespace ssl
{

/** Scale labels of a knob: (plain value or angle, text) pairs. */
using ScaleLabels = std::vector<std::pair<float, juce::String>>;

/** The tree's parameter of the ID. The faceplates are built only on trees that hold their IDs;
    a missing one throws std::invalid_argument rather than binding a control to nothing. */
juce::RangedAudioParameter& param (juce::AudioProcessorValueTreeState& apvts, const juce::String& id);

/** Binds each key to the tree's boolean parameter of its ID, in order, keeping the attachments. */
void bindKeys (juce::AudioProcessorValueTreeState& apvts,
    juce::OwnedArray<juce::ButtonParameterAttachment>& attachments,
    std::initializer_list<std::pair<juce::Button*, const char*>> keys);

/** The rectangle with every value rounded to the nearest pixel. */
juce::Rectangle<int> rounded (float x, float y, float w, float h);

/** The rectangle moved in by d on every side, its sizes not below 0. */
juce::Rectangle<float> inset (juce::Rectangle<float> r, float d);

/** The knob square of a 9000 J strip: side trunc(side) around the centre (trunc(cx), trunc(cy)),
    its edges offset by half the side in whole pixels. */
juce::Rectangle<int> knobSquare (float cx, float cy, float side);

/** One line of engraved text centred on the anchor in the kit's ink (n73::text). */
void engrave (juce::Graphics& g, const juce::String& text, juce::Point<float> anchor, float size, float alpha);

/** The seeded grain: trunc(w·h / 55) specks of 1 × 1 px in [0, w) × [0, h); per speck the
    generator's next boolean picks white (true) or black at the alpha, then a next float gives y
    and a second x. The same seed gives the same grain on every paint. */
void specks (juce::Graphics& g, float w, float h, int seed, float alpha);

/** The 9000 J strip plate on the bounds inset by 1 px: a horizontal grey gradient (corner 2), the
    grain of the seed at alpha 0.04, the light top and left and dark bottom and right bevel lines
    and the dark outline. */
void stripPlate (juce::Graphics& g, juce::Rectangle<int> bounds, int seed);

/** The dark lower strip of a 9000 J strip, from 88.4 % of the height to 1 px above the plate's
    bottom edge (u = height / 100). */
void stripBottom (juce::Graphics& g, juce::Rectangle<int> bounds, float u);

/** The four plate screws of a 9000 J strip, radius 0.95u, at its corners. */
void stripScrews (juce::Graphics& g, float width, float u);

/** An engraved divider through the points: a shadow (black 0.4, 0.3u wide, 0.3u lower), then
    the line in the ink at alpha 0.88, 0.26u wide. */
void divider (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float u, juce::Colour ink);

/** The wide filter-strip plate (u = height / 100): the bounds as a rounded rectangle of corner u
    in the fill, the grain of the seed at alpha 0.04, the top and bottom bevel lines, the outline
    in its colour, four screws of radius 3.2u at the ends, "FILTERS" at the top and the title at
    the bottom. */
void filterStripPlate (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::ColourGradient& fill, int seed,
    juce::Colour outline, const juce::String& title);

} // namespace ssl
