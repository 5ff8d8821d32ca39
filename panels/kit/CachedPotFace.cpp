/*
 * Wraps a pot face so that paints with equal centre, radius and angle reuse one image; the cache
 * sits behind a shared pointer, so copies of the returned face share it.
 */
#include "panels/kit/CachedPotFace.h"

#include "panels/kit/FaceCache.h"

#include <memory>
#include <tuple>

PotFace cachedPotFace (PotFace face, float extent)
{
    using Key = std::tuple<juce::Point<float>, float, float>; // centre, radius, pointer angle
    auto cache = std::make_shared<FaceCache<Key>>();
    return [face = std::move (face), extent, cache] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        cache->draw (g, faceSquare (c, r, extent), Key { c, r, angle },
            [&] (juce::Graphics& fg, juce::Rectangle<float>) { face (fg, c, r, angle); });
    };
}
