#include "panels/kit/CachedFace.h"

#include "panels/kit/SurfaceCache.h"

#include <memory>

namespace
{
struct PotState
{
    SurfaceCache cache;
    juce::Point<float> centre;
    float radius = -1.0f;
    float angle = 0.0f;
};

struct SwitchState
{
    SurfaceCache cache;
    juce::Point<float> centre;
    float radius = -1.0f;
    juce::StringArray labels;
    int selected = -1;
    int hover = -1;
};
} // namespace

PotFace cachedPotFace (juce::Component& control, PotFace face)
{
    auto state = std::make_shared<PotState>();
    return [&control, face = std::move (face), state] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        if (c != state->centre || r != state->radius || angle != state->angle)
        {
            state->cache.invalidate();
            state->centre = c;
            state->radius = r;
            state->angle = angle;
        }
        state->cache.draw (g, control.getLocalBounds().toFloat(),
            [&] (juce::Graphics& ig, juce::Rectangle<float>) { face (ig, c, r, angle); });
    };
}

SwitchFace cachedSwitchFace (juce::Component& control, SwitchFace face)
{
    auto state = std::make_shared<SwitchState>();
    return [&control, face = std::move (face), state] (juce::Graphics& g, juce::Point<float> c, float r,
               const juce::StringArray& labels, int selected, int hover)
    {
        if (c != state->centre || r != state->radius || selected != state->selected || hover != state->hover
            || labels != state->labels)
        {
            state->cache.invalidate();
            state->centre = c;
            state->radius = r;
            state->labels = labels;
            state->selected = selected;
            state->hover = hover;
        }
        state->cache.draw (g, control.getLocalBounds().toFloat(),
            [&] (juce::Graphics& ig, juce::Rectangle<float>) { face (ig, c, r, labels, selected, hover); });
    };
}
