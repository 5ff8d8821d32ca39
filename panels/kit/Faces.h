#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Replaceable look of a continuous control: called with the graphics context, the knob centre,
    the knob radius in pixels and the pointer angle in radians on the pot sweep. When a control
    holds one, its paint calls it in place of its default look. */
using PotFace = std::function<void (juce::Graphics&, juce::Point<float>, float, float)>;

/** Replaceable look of a stepped control: called with the graphics context, the knob centre,
    the knob radius in pixels, the legend labels, the selected index and the hovered legend
    (−1 for none). When a control holds one, its paint calls it in place of its default look. */
using SwitchFace = std::function<void (juce::Graphics&, juce::Point<float>, float, const juce::StringArray&, int, int)>;
