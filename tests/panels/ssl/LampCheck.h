#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kol::test
{

/** Runs the change (a click, a host write) on a visible panel and checks that it asked to
    repaint the whole lamp at centre (glow radius glowRadius) and that the lamp then shows lit
    (bright) or dark in a fresh snapshot. */
::testing::AssertionResult lampAfter (
    juce::Component& panel, juce::Point<float> centre, float glowRadius, bool lit, const std::function<void()>& change);

/** The lamp at centre shows lit (bright) or dark in a fresh snapshot of the panel. */
::testing::AssertionResult lampShows (juce::Component& panel, juce::Point<float> centre, bool lit);

} // namespace kol::test
