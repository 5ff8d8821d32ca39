/*
 * Paints a knob's still artwork through a surface cache, over a square three radii wide around its
 * centre.
 */
#include "panels/console/KnobBodyCache.h"

void KnobBodyCache::draw (juce::Graphics& g, juce::Point<float> centre, float radius, const Body& body)
{
    const auto reach = 1.5f * radius;
    cache.draw (g, { centre.x - reach, centre.y - reach, 2.0f * reach, 2.0f * reach },
        [&] (juce::Graphics& bg, juce::Rectangle<float>) { body (bg, centre, radius); });
}
