/*
 * Adds wear and edge light to a plate that is already filled, since both functions draw only thin
 * marks over it.
 */
#include "panels/classic/PlateFinish.h"

namespace n73
{

void speckGrain (juce::Graphics& g, juce::Random& random, int count, juce::Rectangle<float> area, float alpha)
{
    const auto light = juce::Colours::white.withAlpha (alpha);
    const auto dark = juce::Colours::black.withAlpha (alpha);
    for (int i = 0; i < count; ++i)
    {
        // Each draw has its own statement, which fixes the order bool, y, x; as arguments of one
        // call the order would be unspecified and the same seed could give another grain.
        g.setColour (random.nextBool() ? light : dark);
        const auto y = area.getY() + random.nextFloat() * area.getHeight();
        const auto x = area.getX() + random.nextFloat() * area.getWidth();
        g.fillRect (juce::Rectangle<float> (x, y, 1.0f, 1.0f));
    }
}

void plateBevel (juce::Graphics& g, juce::Rectangle<float> b, float lightAlpha, float darkAlpha)
{
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    g.setColour (juce::Colours::white.withAlpha (lightAlpha));
    g.fillRect (juce::Rectangle<float> (x + 1.0f, y + 1.0f, w - 2.0f, 1.0f));
    g.fillRect (juce::Rectangle<float> (x + 1.0f, y + 1.0f, 1.0f, h - 2.0f));
    g.setColour (juce::Colours::black.withAlpha (darkAlpha));
    // With y = 0 and h = 100 this line covers 98 to 99 and leaves the outermost row free.
    g.fillRect (juce::Rectangle<float> (x + 1.0f, y + h - 2.0f, w - 2.0f, 1.0f));
    g.fillRect (juce::Rectangle<float> (x + w - 2.0f, y + 1.0f, 1.0f, h - 2.0f));
}

} // namespace n73
