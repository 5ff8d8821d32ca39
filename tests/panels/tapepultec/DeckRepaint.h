#pragma once

#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace kol::test
{

/** A window's picture of a faceplate, kept up to date the way a window keeps it: painted whole
    once, then only in the areas the faceplate asks to repaint after each step. Comparing it with
    a fresh picture shows that what a step repaints is all that changed. */
class WindowPicture
{
public:
    explicit WindowPicture (juce::Component& component)
        : target (component)
        , image (snapshot (component))
    {
    }

    /** Runs the step (a timer tick, a click), records the areas it asks to repaint and paints
        them into the picture; returns the areas. */
    template <typename Step> std::vector<juce::Rectangle<int>> after (Step&& step)
    {
        std::vector<juce::Rectangle<int>> areas;
        {
            RepaintProbe probe (target);
            step();
            areas = probe.areas();
        }
        if (!areas.empty())
        {
            juce::RectangleList<int> region;
            for (const auto& a : areas)
                region.add (a);
            // As a window does, a faceplate that does not fill its bounds is painted on a cleared area.
            if (!target.isOpaque())
                for (const auto& a : areas)
                    image.clear (a);
            juce::Graphics g (image);
            g.reduceClipRegion (region);
            target.paintEntireComponent (g, true);
        }
        return areas;
    }

    /** True when the picture equals a fresh paint of the whole faceplate. */
    ::testing::AssertionResult isCurrent() const
    {
        const auto fresh = snapshot (target);
        if (identical (image, fresh))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "stale pixels in " << differingArea (image, fresh).toString();
    }

    const juce::Image& picture() const { return image; }

private:
    juce::Component& target;
    juce::Image image;
};

} // namespace kol::test
