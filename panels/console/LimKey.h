#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The flat latching key of the dbx 160X faceplate: a dark rounded key face, darker while on,
    with a thin top highlight. It draws no text (the faceplate prints the captions); its owner
    makes it toggle on click and binds it with a ButtonParameterAttachment. */
class LimKey : public juce::Button
{
public:
    /** A key named name (the faceplate passes "key"). */
    explicit LimKey (const juce::String& name);
    ~LimKey() override;

    /** The key face (on: pressed in) and its highlight, brighter under the mouse while off. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LimKey)
};
