#pragma once

#include "harness/Harness.h"
#include "panels/console/SslKnob.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"

#include <gtest/gtest.h>

namespace kol::test
{

/** Checks a faceplate's controls against the registry tree, one row at a time, by use: each
    control must follow its parameter when the host sets it and must move that parameter, and no
    other, with one complete gesture when the user works it on the faceplate. A wrong ID or kind
    fails where the row names it. The panel is the mouse root: sized, without a parent. */
class BindingCheck
{
public:
    BindingCheck (PanelTree& tree, juce::Component& panel);

    /** A knob on the float parameter id, travelling from min to max (log, inverted as given). */
    void knob (SslKnob& knob, const char* id, float min, float max, bool logScale, bool inverted);

    /** A stepped switch on the choice parameter id with these legends, one per choice. */
    void choice (NeveBlueSwitch& control, const char* id, const juce::StringArray& legends);

    /** A key on the boolean parameter id, inverted or not. */
    template <typename Key> void key (Key& key, const char* id, bool inverted)
    {
        SCOPED_TRACE (id);
        tree.toggle (id);
        EXPECT_EQ (key.inverted, inverted);
        EXPECT_EQ (key.getToggleState(), tree.plain (id) >= 0.5f);
        clickKey (key, id);
    }

    /** A zone with this tooltip that takes the clicks on it: no parameter moves. */
    void zone (NeveLockedZone& zone, const juce::String& tooltip);

private:
    void clickKey (juce::Button& key, const char* id);
    juce::Point<float> centreOf (const juce::Component& c) const;

    PanelTree& tree;
    juce::Component& panel;
    GestureCounter gestures;
    Mouse mouse;
};

} // namespace kol::test
