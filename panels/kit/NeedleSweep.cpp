/*
 * Bounds a needle's turn by the box of its pivot and both tips, which holds both lines because a
 * straight line stays within its end points' box.
 */
#include "panels/kit/NeedleSweep.h"

#include "panels/kit/Geometry.h"

#include <array>

juce::Rectangle<int> needleSweep (const NeedleShape& needle, float fromAngle, float toAngle)
{
    const auto from = apiPointOnCircle (needle.pivot, fromAngle, needle.length);
    const auto to = apiPointOnCircle (needle.pivot, toAngle, needle.length);
    const auto lines = juce::Rectangle<float>::findAreaContainingPoints (
        std::array<juce::Point<float>, 3> { needle.pivot, from, to }.data(), 3);
    const auto withShadow = lines.getUnion (lines + needle.shadowOffset);
    // For width 4 the box grows by 0.5·4 + 1 = 3 pixels a side, then rounds outward.
    return withShadow.expanded (0.5f * needle.width + 1.0f).getSmallestIntegerContainer();
}
