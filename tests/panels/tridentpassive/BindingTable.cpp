/*
 * Runs each table row in two halves: the host sets a value and the control must show it, then the
 * mouse works the control and the parameter must answer. The rows share one tree, gesture counter
 * and mouse, so values left by one row stay for the next. A row's host value must leave the work
 * room to move, because a wheel step up from the top position would change nothing.
 */
#include "BindingTable.h"

namespace kol::test
{

juce::Point<float> centreIn (const juce::Component& panel, const juce::Component& control)
{
    return panel.getLocalArea (control.getParentComponent(), control.getBounds()).toFloat().getCentre();
}

void wheelUpOnce (Mouse& mouse, juce::Point<float> centre)
{
    mouse.wheelUp (centre);
}

void clickOnce (Mouse& mouse, juce::Point<float> centre)
{
    mouse.click (centre);
}

void expectBindings (PanelTree& tree, juce::Component& panel, const std::vector<BindingRow>& rows)
{
    GestureCounter gestures (tree.processor());
    Mouse mouse (panel);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        if (row.kind == BindingRow::Kind::continuous)
            tree.continuous (row.id);
        else if (row.kind == BindingRow::Kind::choice)
            tree.choice (row.id);
        else
            tree.toggle (row.id);

        tree.setPlain (row.id, row.hostValue);
        EXPECT_FLOAT_EQ (row.shown(), row.expectShown) << "follows the host";

        // The host's own change is counted as well, so it is cleared before the mouse work.
        gestures.reset();
        const auto before = tree.plain (row.id);
        row.work (mouse, centreIn (panel, *row.control));
        const auto seen = gestures.of (row.id);
        EXPECT_EQ (seen.begins, row.expected.begins);
        EXPECT_EQ (seen.ends, row.expected.ends);
        EXPECT_GE (seen.changes, row.expected.changes);
        if (row.expected.changes > 0)
        {
            EXPECT_NE (tree.plain (row.id), before) << "the work moves the parameter";
        }
        // Once the companion's share is taken off, the total must equal this parameter's own
        // counts; any surplus came from another parameter.
        auto others = gestures.total();
        if (row.companion != nullptr)
        {
            const auto companion = gestures.of (row.companion);
            others.begins -= companion.begins;
            others.ends -= companion.ends;
            others.changes -= companion.changes;
        }
        EXPECT_EQ (others, seen) << "no other parameter moves";
    }
}

} // namespace kol::test
