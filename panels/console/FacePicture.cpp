/*
 * Reuses a rendered control face through a SurfaceCache, discarding the picture when the control's
 * state changes.
 */
#include "panels/console/FacePicture.h"

void FacePicture::draw (
    juce::Graphics& g, juce::Rectangle<float> area, State state, const std::function<void (juce::Graphics&)>& paint)
{
    // The flag is needed because a first state of 0, 0 equals shown's initial value.
    if (!drawn || state != shown)
    {
        cache.invalidate();
        shown = state;
        drawn = true;
    }
    cache.draw (g, area, [&] (juce::Graphics& pg, juce::Rectangle<float>) { paint (pg); });
}

juce::Rectangle<float> FacePicture::around (juce::Point<float> centre, float radius, float reach)
{
    return { centre.x - reach * radius, centre.y - reach * radius, 2.0f * reach * radius, 2.0f * reach * radius };
}
