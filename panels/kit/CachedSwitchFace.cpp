/*
 * Wraps a switch face so that paints with equal centre, radius, selected and hovered position
 * reuse one image. The labels are not part of the key: they are read only when the face is
 * rendered.
 */
#include "panels/kit/CachedSwitchFace.h"

#include "panels/kit/FaceCache.h"

#include <memory>
#include <tuple>

SwitchFace cachedSwitchFace (SwitchFace face, float extent)
{
    using Key = std::tuple<juce::Point<float>, float, int, int>; // centre, radius, selected, hover
    auto cache = std::make_shared<FaceCache<Key>>();
    return [face = std::move (face), extent, cache] (juce::Graphics& g, juce::Point<float> c, float r,
               const juce::StringArray& labels, int selected, int hover)
    {
        cache->draw (g, faceSquare (c, r, extent), Key { c, r, selected, hover },
            [&] (juce::Graphics& fg, juce::Rectangle<float>) { face (fg, c, r, labels, selected, hover); });
    };
}
