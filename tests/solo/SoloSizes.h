#pragma once

#include "solo/KolSoloEditor.h"

#include <gtest/gtest.h>

#include <cmath>

// The checks every resizing test of the solo windows makes on a size it got.

namespace kol::test::solo
{

/** The size lies within the window's limits. */
inline ::testing::AssertionResult withinLimits (juce::Rectangle<int> r)
{
    if (r.getWidth() >= KolSoloEditor::minWidth && r.getWidth() <= KolSoloEditor::maxWidth
        && r.getHeight() >= KolSoloEditor::minHeight && r.getHeight() <= KolSoloEditor::maxHeight)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.getWidth() << " x " << r.getHeight() << " is outside the limits";
}

/** The size keeps the ratio up to `pixels` of rounding of one side. */
inline ::testing::AssertionResult keepsAspect (juce::Rectangle<int> r, float aspect, double pixels)
{
    const double a = aspect;
    if (std::abs (r.getHeight() - r.getWidth() / a) <= pixels + 1e-9
        || std::abs (r.getWidth() - r.getHeight() * a) <= pixels + 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.getWidth() << " x " << r.getHeight() << " is not at " << aspect;
}

} // namespace kol::test::solo
