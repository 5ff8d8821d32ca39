/*
 * Judges a painted lamp by the brightness of its centre pixel, and a change by the repaints it
 * asks for before that pixel is read.
 */
#include "LampCheck.h"

#include "harness/Harness.h"

namespace kol::test
{

::testing::AssertionResult lampShows (juce::Component& panel, juce::Point<float> centre, bool lit)
{
    const auto colour = pixelAt (snapshot (panel), centre);
    const auto brightness = colour.getBrightness();
    // Brightness from 0.3 to 0.5 counts as neither, so a half-lit lamp fails both ways.
    if (lit ? brightness > 0.5f : brightness < 0.3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the lamp at " << centre.toString() << " shows "
                                         << colour.toDisplayString (true) << ", not " << (lit ? "lit" : "dark");
}

::testing::AssertionResult lampAfter (
    juce::Component& panel, juce::Point<float> centre, float glowRadius, bool lit, const std::function<void()>& change)
{
    const auto lamp
        = juce::Rectangle<float> (centre.x - glowRadius, centre.y - glowRadius, 2.0f * glowRadius, 2.0f * glowRadius)
              .getSmallestIntegerContainer();
    // One single repaint area must hold the whole box; two that each cover half do not count. The
    // probe's scope ends before lampShows takes its snapshot.
    bool covered = false;
    {
        RepaintProbe probe (panel);
        change();
        for (const auto& area : probe.areas())
            covered = covered || area.contains (lamp);
    }
    if (!covered)
        return ::testing::AssertionFailure() << "nothing asked to repaint the lamp at " << centre.toString();
    return lampShows (panel, centre, lit);
}

} // namespace kol::test
