#pragma once

#include "editor/SignalPath.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace kol::ui
{

/** A movable stage's node on the signal-path strip: a light key cap with a status LED that names
    the stage and its model. A left click switches the model on or off, a right click jumps to
    the stage's faceplate, a second right click within 800 ms opens the model menu instead. */
class SignalPathNode : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** The node of a stage on the tree; onJump is called with the slot. */
    SignalPathNode (juce::AudioProcessorValueTreeState& tree, routing::ChainSlot stage,
        std::function<void (routing::ChainSlot)> jump);
    ~SignalPathNode() override;

    /** Ends a press when the pointer leaves. */
    void mouseExit (const juce::MouseEvent& event) override;
    /** Right button: jump or, the second time, the model menu; left button: on/off. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Ends a press. */
    void mouseUp (const juce::MouseEvent& event) override;
    /** LED, cap, stage name and model label. */
    void paint (juce::Graphics& g) override;

    /** Brings the label, model and on/off state up to date with the tree; repaints only when
        something shown changed. */
    void sync();
    /** Opens the model menu: a chosen model is written and the rack jumps to the stage. */
    void showModelMenu();
    /** A right click at the millisecond counter's value nowMs (the double right click). */
    void handleRightClick (juce::uint32 nowMs);
    /** What the menu's result does: r ≥ 1 writes model r − 1 and jumps; 0 does nothing. */
    void modelChosen (int result);

    juce::AudioProcessorValueTreeState& apvts;
    const routing::ChainSlot slot;
    std::function<void (routing::ChainSlot)> onJump;
    /** Opens the node's menus (the window's own menu call); the node opens them itself when empty. */
    MenuShower menuShower;
    /** The model's display name, as spelled in the stage's list. */
    juce::String label;
    /** The model index seen at the last sync; -1 before the first. */
    int model = -1;
    /** The millisecond counter at the last right click that jumped; 0 after a menu was opened. */
    juce::uint32 lastRightClickMs = 0;
    /** The model's on/off parameter is above 0.5. */
    bool bypassed = false;
    /** The model has an on/off parameter (not "Empty"). */
    bool hasBypass = false;
    /** The left button is held on the node. */
    bool pressed = false;

private:
    void release();

    const juce::StringArray labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignalPathNode)
};

} // namespace kol::ui
