#pragma once

#include "editor/SignalPath.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace kol::ui
{

/** The FILTER or LIMITER node of the signal-path strip: the fixed stage's title and model on a
    light key cap with a status LED. A left click switches the model on or off, a right click
    jumps to the stage's faceplate, a second right click within 800 ms opens its menu (jump, or
    choose the model). */
class FixedPathNode : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** The node titled title, for the model parameter modelParam with the labels and on/off
        parameters of its models by index; jump goes to the stage's faceplate. */
    FixedPathNode (juce::AudioProcessorValueTreeState& tree, const juce::String& nodeTitle,
        const juce::String& modelParam, const juce::StringArray& modelLabels,
        const juce::StringArray& modelBypassParams, std::function<void()> jump);
    ~FixedPathNode() override;

    /** Ends a press when the pointer leaves. */
    void mouseExit (const juce::MouseEvent& event) override;
    /** Right button: jump or, the second time, the node's menu; left button: on/off. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Ends a press. */
    void mouseUp (const juce::MouseEvent& event) override;
    /** LED, cap, title and model label. */
    void paint (juce::Graphics& g) override;

    /** Brings the label, on/off parameter and state up to date with the tree; repaints only
        when something shown changed. */
    void sync();
    /** A right click at the millisecond counter's value nowMs (the double right click). */
    void handleRightClick (juce::uint32 nowMs);
    /** Opens the menu: "Zum Geraet springen", then the models. */
    void showModelMenu();
    /** What the menu's result does: 1 jumps, r ≥ 10 writes model r − 10; others nothing. */
    void menuChosen (int result);

    juce::AudioProcessorValueTreeState& apvts;
    const juce::String title;
    /** The model name shown (in capitals, as in the list). */
    juce::String label;
    /** The on/off parameter of the model shown. */
    juce::String bypassParamId;
    const juce::String modelParamId;
    const juce::StringArray labels;
    const juce::StringArray bypassParamIds;
    /** The millisecond counter at the last right click that jumped; 0 after a menu was opened. */
    juce::uint32 lastRightClickMs = 0;
    std::function<void()> onJump;
    /** Opens the node's menu (the window's own menu call); the node opens it itself when empty. */
    MenuShower menuShower;
    bool bypassed = false;
    /** The left button is held on the node. */
    bool pressed = false;

private:
    void release();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FixedPathNode)
};

} // namespace kol::ui
