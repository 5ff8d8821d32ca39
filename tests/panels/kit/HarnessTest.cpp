// The harness itself: registry lookups that fail on wrong IDs and kinds, click counting and
// double clicks, timer ticks through a public timerCallback, and repaint probes.

#include "harness/Harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{

// Keeps the click count of each press in order, so that a test can compare the whole sequence at
// once.
struct ClickRecorder : juce::Component
{
    void mouseDown (const juce::MouseEvent& e) override { clicks.add (e.getNumberOfClicks()); }
    void mouseDoubleClick (const juce::MouseEvent&) override { ++doubleClicks; }
    juce::Array<int> clicks;
    int doubleClicks = 0;
};

// Follows the convention for timer-driven controls: the timer base is private, yet the callback is
// public, so tick can call it.
struct Blinker : juce::Component, private juce::Timer
{
    void timerCallback() override { ++ticks; }
    int ticks = 0;
};

TEST (PanelHarness, LookupsFailTheTestForAnUnknownIdOrAnotherKind)
{
    // The block must produce exactly one non-fatal failure containing the given text. The lookup
    // reports that failure and then throws; without the throw the inner EXPECT_THROW would add a
    // second failure and the check would not hold.
    EXPECT_NONFATAL_FAILURE (
        {
            kol::test::PanelTree tree ({ "comp.la2a." });
            EXPECT_THROW (tree.param ("comp.la2a.peakReductionDb"), std::runtime_error);
        },
        "has no parameter");
    // Here the parameter exists but is of another kind, so the message differs from the one for an
    // unknown ID.
    EXPECT_NONFATAL_FAILURE (
        {
            kol::test::PanelTree tree ({ "comp.la2a." });
            EXPECT_THROW (tree.choice ("comp.la2a.gainDb"), std::runtime_error);
        },
        "is not a choice");
    kol::test::PanelTree tree ({ "comp.la2a." });
    EXPECT_EQ (tree.choice ("comp.la2a.mode").choices.size(), 2);
    EXPECT_EQ (tree.toggle ("comp.la2a.bypass").getParameterID(), "comp.la2a.bypass");
    // Unlike param, get reports a missing parameter by returning null and does not fail the test.
    EXPECT_EQ (tree.get ("comp.neve2254.compRatio"), nullptr) << "only the tree's prefixes";
}

TEST (PanelHarness, SeparateClicksAreSingleAndADoubleClickCountsTwo)
{
    ClickRecorder recorder;
    recorder.setBounds (0, 0, 50, 50);
    kol::test::Mouse mouse (recorder);
    mouse.click ({ 10.0f, 10.0f });
    // The second click hits the same spot as the first, so only the way the mouse helper separates
    // its clicks keeps it from counting as a double click.
    mouse.click ({ 10.0f, 10.0f });
    EXPECT_EQ (recorder.doubleClicks, 0);
    mouse.doubleClick ({ 20.0f, 20.0f });
    EXPECT_EQ (recorder.doubleClicks, 1);
    // Two single clicks give 1, 1; the double click adds a press counted 1 and a press counted 2.
    EXPECT_EQ (recorder.clicks, juce::Array<int> ({ 1, 1, 1, 2 }));
}

TEST (PanelHarness, TickCallsTheTimerCallbackWithoutAMessageLoop)
{
    Blinker blinker;
    // The timer is never started, so the 3 ticks can only come from the direct calls.
    kol::test::tick (blinker, 3);
    EXPECT_EQ (blinker.ticks, 3);
}

TEST (PanelHarness, RepaintProbeRecordsOwnAndChildAreasInTheComponentsCoordinates)
{
    juce::Component parent, child;
    parent.setBounds (0, 0, 200, 100);
    parent.addAndMakeVisible (child);
    child.setBounds (50, 20, 30, 10);
    parent.setVisible (true);

    // The probe is attached after the layout, so the repaints caused by setting bounds and
    // visibility are not recorded. Being declared after parent, it is also destroyed first, as it
    // must be.
    kol::test::RepaintProbe probe (parent);
    EXPECT_TRUE (probe.nothingRepainted());

    // The child sits at (50, 20), so its own (2, 3) becomes (52, 23) in the parent.
    child.repaint (2, 3, 4, 5);
    ASSERT_EQ (probe.areas().size(), 1u);
    EXPECT_EQ (probe.areas()[0], juce::Rectangle<int> (52, 23, 4, 5));
    EXPECT_TRUE (probe.allInside (child.getBounds()));

    parent.repaint (150, 0, 10, 10);
    // The union reaches from x 52 to 160 and from y 0 to 28, which is 108 × 28.
    EXPECT_EQ (probe.unionArea(), juce::Rectangle<int> (52, 0, 108, 28));
    EXPECT_FALSE (probe.allInside (child.getBounds()));

    probe.clear();
    parent.repaint();
    ASSERT_EQ (probe.areas().size(), 1u);
    EXPECT_EQ (probe.areas()[0], parent.getLocalBounds());

    // Hiding the child makes the parent repaint the place it covered, so the record is cleared
    // after it and before the child's own request.
    child.setVisible (false);
    probe.clear();
    child.repaint();
    EXPECT_TRUE (probe.nothingRepainted());
}

} // namespace
