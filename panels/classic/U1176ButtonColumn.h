#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A vertical column of latching push keys of the 1176, one row per label (top to bottom), of
    which exactly one is lit. A press on a row lights it and reports the row; a press on the lit
    key reports it again. */
class U1176ButtonColumn : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** A column of the labels (top to bottom) that reports each pressed row to onSelect. */
    U1176ButtonColumn (juce::StringArray labels, std::function<void (int)> onSelect);
    ~U1176ButtonColumn() override;

    /** The labels, top to bottom. */
    juce::StringArray labels;
    /** The lit key's row. */
    int selected = 0;
    /** Keys at the left edge with their labels to the right; when false, labels on the left and
        keys at the right edge. */
    bool keysLeft = false;
    /** Called with the pressed row after every press on a key. */
    std::function<void (int)> onSelect;

    /** The row under the height y in the column's coordinates: the rows split the height evenly
        (a column shorter than its number of rows still maps every row), clamped to the first and
        the last row. */
    int rowAt (int y) const;

    /** Lights the pressed row (repainting when it changed) and reports it. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Every row's label and key: bezel, cap with highlight and grooves, and the lamp bar of the lit key. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (U1176ButtonColumn)
};
