#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kol::test
{

/** The component painted with its children into an image at the scale (1 = one pixel per unit),
    as createComponentSnapshot paints it; no display needed. */
juce::Image snapshot (juce::Component& component, float scale = 1.0f);

/** A painter drawn into a transparent software image of width × height units at the scale. */
juce::Image paintToImage (
    int width, int height, const std::function<void (juce::Graphics&)>& painter, float scale = 1.0f);

/** The pixel at the point p given in component units of an image made at the scale. */
juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p, float scale = 1.0f);

/** True when every channel of a and b differs by at most tolerance (0 … 255). */
bool near (juce::Colour a, juce::Colour b, int tolerance);

/** near as a test assertion that names both colours when it fails:
    EXPECT_TRUE (colourNear (pixelAt (image, p), expected, 2)). */
::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance);

/** True when both images have the same size and the same pixels, byte for byte. */
bool identical (const juce::Image& a, const juce::Image& b);

/** The smallest rectangle (in pixels) holding every pixel where two images of one size differ;
    empty when they are identical. */
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b);

/** The number of pixels that differ between two images of one size and lie outside the area:
    0 when a repaint of the area was enough to show the change. */
int changedOutside (const juce::Image& before, const juce::Image& after, const juce::RectangleList<int>& area);

/** The smallest rectangle (in pixels) holding every pixel that is not fully transparent. */
juce::Rectangle<int> paintedArea (const juce::Image& image);

/** The number of pixels in the area (the whole image when empty) for which the test holds. */
int countPixels (
    const juce::Image& image, const std::function<bool (juce::Colour)>& test, juce::Rectangle<int> area = {});

} // namespace kol::test
