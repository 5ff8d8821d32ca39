#include "panels/kit/PlateTexture.h"

namespace n73
{

void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::int64 seed, float pixelsPerSpeck, float alpha)
{
    juce::Random random (seed);
    speckle (g, area, random, pixelsPerSpeck, alpha);
}

void speckle (juce::Graphics& g, juce::Rectangle<float> area, juce::Random& random, float pixelsPerSpeck, float alpha)
{
    const auto w = area.getWidth(), h = area.getHeight();
    const auto white = juce::Colours::white.withAlpha (alpha), black = juce::Colours::black.withAlpha (alpha);
    const auto count = int (w * h / pixelsPerSpeck);
    for (int i = 0; i < count; ++i)
    {
        g.setColour (random.nextBool() ? white : black);
        const auto y = random.nextFloat() * h;
        const auto x = random.nextFloat() * w;
        g.fillRect (area.getX() + x, area.getY() + y, 1.0f, 1.0f);
    }
}

void bevel (juce::Graphics& g, juce::Rectangle<float> area, float lightAlpha, float darkAlpha)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    g.setColour (juce::Colours::white.withAlpha (lightAlpha));
    g.fillRect (x + 1.0f, y + 1.0f, w - 2.0f, 1.0f);
    g.fillRect (x + 1.0f, y + 1.0f, 1.0f, h - 2.0f);
    g.setColour (juce::Colours::black.withAlpha (darkAlpha));
    g.fillRect (x + 1.0f, y + h - 2.0f, w - 2.0f, 1.0f);
    g.fillRect (x + w - 2.0f, y + 1.0f, 1.0f, h - 2.0f);
}

} // namespace n73
