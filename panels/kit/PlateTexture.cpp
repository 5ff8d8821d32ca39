/*
 * Strews seeded dots and draws one-pixel edge lines straight into the caller's graphics context.
 * The speckle variants all end in the one that takes a generator: a density becomes a count, and a
 * seed becomes a fresh generator.
 */
#include "panels/kit/PlateTexture.h"

namespace n73
{

void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::Random& random, int count, float alpha,
    juce::Point<float> dotSize)
{
    const auto white = juce::Colours::white.withAlpha (alpha);
    const auto black = juce::Colours::black.withAlpha (alpha);
    // A count of 0 or less draws nothing and leaves the generator untouched.
    for (int i = 0; i < count; ++i)
    {
        g.setColour (random.nextBool() ? white : black);
        // y before x: the order in which the generator is read is part of the texture.
        const auto y = area.getY() + random.nextFloat() * area.getHeight();
        const auto x = area.getX() + random.nextFloat() * area.getWidth();
        g.fillRect (x, y, dotSize.x, dotSize.y);
    }
}

void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, int count, float alpha,
    juce::Point<float> dotSize)
{
    juce::Random random (seed);
    speckle (g, area, random, count, alpha, dotSize);
}

void speckleEvery (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, float pixelsPerSpeck, float alpha)
{
    // An area of 200 by 100 at 40 pixels per speck gives 500 dots.
    speckle (g, area, seed, int (area.getWidth() * area.getHeight() / pixelsPerSpeck), alpha);
}

void bevel (juce::Graphics& g, juce::Rectangle<float> area, float lightAlpha, float darkAlpha)
{
    // The outermost pixel row and column stay free. Dark lines come last, so they lie over the
    // light ones at the two shared corners.
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    g.setColour (juce::Colours::white.withAlpha (lightAlpha));
    g.fillRect (x + 1.0f, y + 1.0f, w - 2.0f, 1.0f);
    g.fillRect (x + 1.0f, y + 1.0f, 1.0f, h - 2.0f);
    g.setColour (juce::Colours::black.withAlpha (darkAlpha));
    g.fillRect (x + 1.0f, y + h - 2.0f, w - 2.0f, 1.0f);
    g.fillRect (x + w - 2.0f, y + 1.0f, 1.0f, h - 2.0f);
}

} // namespace n73
