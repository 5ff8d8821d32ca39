#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look-and-feel of the rack window: the framework's V4 drawing in the rack's dark-and-brass
    colours (applyRackColourScheme), with two changes of its own: rotary sliders are a flat dark
    knob with an amber arc and pointer, and popup menus open inside the window that holds the
    component they were opened on. */
class RackLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RackLookAndFeel() = default;
    ~RackLookAndFeel() override;

    /** The options' parent component when they name one; else the top-level ancestor of their
        target component; else none (the menu becomes a window of its own). */
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;

    /** A dark body with a panel-edge rim, an amber arc from the start angle to the value and an
        amber pointer at the value (angles clockwise from twelve o'clock). */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
        float endAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RackLookAndFeel)
};

/** Sets the rack's colours for sliders, combo boxes, text buttons, labels, popup menus and
    scroll bars on the look-and-feel. */
void applyRackColourScheme (juce::LookAndFeel& lookAndFeel);
