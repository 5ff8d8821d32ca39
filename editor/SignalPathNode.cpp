/*
 * Draws the node of one movable stage and turns clicks into bypass, jump and model choice. sync
 * copies the parameters into members and paint works from these copies, so a change in the tree
 * shows only after the next sync.
 */
#include "editor/SignalPathNode.h"

#include "editor/PathNodeFace.h"

namespace kol::ui
{

SignalPathNode::SignalPathNode (
    juce::AudioProcessorValueTreeState& tree, routing::ChainSlot stage, std::function<void (routing::ChainSlot)> jump)
    : apvts (tree)
    , slot (stage)
    , onJump (std::move (jump))
    , labels (slotModelLabels (stage))
{
}

SignalPathNode::~SignalPathNode() = default;

void SignalPathNode::sync()
{
    const int m = roundedValue (apvts, slotModelParam (slot));
    // A model of -1 shows the first label and one past the end the last, while the bypass lookup
    // below still gets the unclamped number and finds nothing.
    const juce::String newLabel
        = labels.isEmpty() ? juce::String() : labels[m < 0 ? 0 : std::min (m, labels.size() - 1)];
    const auto id = slotBypassParam (slot, m);
    const bool on = id.isNotEmpty();
    const bool newBypassed = on && isOn (apvts, id);

    // Makes repeated calls cheap: tooltip and repaint follow only a real change.
    if (m == model && newLabel == label && newBypassed == bypassed && on == hasBypass)
        return;

    model = m;
    label = newLabel;
    bypassed = newBypassed;
    hasBypass = on;
    setTooltip (slotStageName (slot) + "  -  " + label
        + "  |  Klick = Bypass, 1x Rechtsklick = Sprung, 2x Rechtsklick = Modellwahl");
    repaint();
}

void SignalPathNode::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        handleRightClick (juce::Time::getMillisecondCounter());
        return;
    }

    pressed = true;
    repaint();
    // Acts on the press, not the release, and on the model of the last sync.
    toggleParameter (apvts, slotBypassParam (slot, model));
}

void SignalPathNode::mouseUp (const juce::MouseEvent&)
{
    release();
}

void SignalPathNode::mouseExit (const juce::MouseEvent&)
{
    release();
}

void SignalPathNode::release()
{
    if (!pressed)
        return;
    pressed = false;
    repaint();
}

void SignalPathNode::handleRightClick (juce::uint32 nowMs)
{
    // The first click jumps at once without waiting for a second, so a double right click jumps
    // and then opens the menu.
    if (isSecondRightClick (lastRightClickMs, nowMs))
        showModelMenu();
    else if (onJump)
        onJump (slot);
}

void SignalPathNode::showModelMenu()
{
    juce::PopupMenu menu;
    // IDs start at 1 because a dismissed menu returns 0; modelChosen subtracts the 1 again.
    for (int i = 0; i < labels.size(); ++i)
        menu.addItem (i + 1, labels[i], true, i == model);
    openNodeMenu (menuShower, *this, std::move (menu), [this] (int result) { modelChosen (result); });
}

void SignalPathNode::modelChosen (int result)
{
    if (result < 1)
        return;
    writeChoice (apvts, slotModelParam (slot), result - 1);
    if (onJump)
        onJump (slot);
}

void SignalPathNode::paint (juce::Graphics& g)
{
    PathNodeLook look;
    look.ledLit = hasBypass && !bypassed;
    look.pressed = pressed;
    look.stage = slotStageName (slot);
    look.label = label.toUpperCase();
    look.labelInk = nodeLabelInk (label.equalsIgnoreCase ("Empty"), bypassed);
    paintPathNode (g, float (getWidth()), float (getHeight()), look);
}

} // namespace kol::ui
