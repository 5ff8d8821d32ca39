#pragma once

#include <juce_graphics/juce_graphics.h>

/** The turning windows of one tape reel, as n73::tapeReelWindows paints them, for a reel that
    turns on every animation tick: what the windows show does not turn and, while the tape winds,
    its pack grows or shrinks by a fraction of a pixel per tick, so it is kept in an image that is
    brought up to date (only the ring between the old and the new edge of the pack is redrawn) when
    the pack's radius passes a whole device pixel (the pack is drawn out to that pixel); the
    windows' outline and edges are made once per size and only turned. One per reel (it holds the
    reel's image). */
class CachedReelWindows
{
public:
    /** Paints the windows of the reel at centre with the radius, turned by angle, showing the pack
        of the fill. */
    void draw (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, float fill);

    /** The pack radius the last draw showed, quantised to the device pixel (0 for none). */
    float shownPackRadius() const { return packRadius; }

    /** True when the last draw rendered what the windows show anew, whole. */
    bool lastDrawRendered() const { return rendered; }

    /** True when the last draw redrew the ring the pack's edge moved across. */
    bool lastDrawRepacked() const { return repacked; }

private:
    juce::Image contents;
    juce::Rectangle<int> contentsBox;
    juce::Point<float> contentsCentre;
    float contentsScale = 0.0f;
    float contentsPackRadius = 0.0f;
    bool rendered = false;
    bool repacked = false;
    float shapeRadius = -1.0f;
    juce::Path windows;
    juce::Path edges;
    float packRadius = 0.0f;
};
