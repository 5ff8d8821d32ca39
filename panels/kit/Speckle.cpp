#include "panels/kit/Speckle.h"

namespace n73
{

void speckle (
    juce::Graphics& g, juce::Rectangle<float> area, int seed, int count, float alpha, juce::Point<float> dotSize)
{
    const auto white = juce::Colours::white.withAlpha (alpha);
    const auto black = juce::Colours::black.withAlpha (alpha);
    juce::Random random ((juce::int64)seed);
    for (int i = 0; i < count; ++i)
    {
        g.setColour (random.nextBool() ? white : black);
        // y before x: the order in which the generator is read is part of the texture.
        const auto y = area.getY() + random.nextFloat() * area.getHeight();
        const auto x = area.getX() + random.nextFloat() * area.getWidth();
        g.fillRect (x, y, dotSize.x, dotSize.y);
    }
}

} // namespace n73
