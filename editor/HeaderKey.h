#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A push key of the rack window's header and strip: a dark console key with an optional status
    LED above it and a text label or a power symbol. It never toggles itself; its LED follows its
    lit test, checked every 66 ms, so it shows whatever changed the state (a click, host
    automation, a restored project). */
class HeaderKey : public juce::Button, private juce::Timer
{
public:
    /** A key named and labelled label; an empty lit test makes the LED follow the toggle state. */
    HeaderKey (const juce::String& label, std::function<bool()> litTest, bool powerSymbol, bool withLed);
    ~HeaderKey() override;

    /** The LED's (and the power symbol's) lit test; when empty the toggle state is used. */
    std::function<bool()> isLit;
    /** Draws a power symbol instead of the label. */
    bool powerGlyph;
    /** Draws a status LED above the key. */
    bool hasLed;

    /** The lit state the face shows: isLit when set, else the toggle state. */
    bool lit() const;

    /** Repaints the key when its lit state differs from the one it shows. */
    void timerCallback() override;

    /** The LED, the key pad and the label or power symbol. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    bool shownLit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderKey)
};
