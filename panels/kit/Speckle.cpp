#include "panels/kit/Speckle.h"

namespace n73
{

void speckle (
    juce::Graphics& g, juce::Point<float> origin, float width, float height, juce::int64 seed, int count, float alpha)
{
    juce::Random random (seed);
    const auto white = juce::Colours::white.withAlpha (alpha);
    const auto black = juce::Colours::black.withAlpha (alpha);
    for (int i = 0; i < count; ++i)
    {
        g.setColour (random.nextBool() ? white : black);
        const auto y = random.nextFloat() * height;
        const auto x = random.nextFloat() * width;
        g.fillRect (origin.x + x, origin.y + y, 1.0f, 1.0f);
    }
}

} // namespace n73
