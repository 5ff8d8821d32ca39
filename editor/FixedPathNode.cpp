#include "editor/FixedPathNode.h"

#include "editor/PathNodeFace.h"

namespace kol::ui
{

namespace
{
constexpr int jumpItem = 1;
constexpr int firstModelItem = 10;
} // namespace

FixedPathNode::FixedPathNode (juce::AudioProcessorValueTreeState& tree, const juce::String& nodeTitle,
    const juce::String& modelParam, const juce::StringArray& modelLabels, const juce::StringArray& modelBypassParams,
    std::function<void()> jump)
    : apvts (tree)
    , title (nodeTitle)
    , modelParamId (modelParam)
    , labels (modelLabels)
    , bypassParamIds (modelBypassParams)
    , onJump (std::move (jump))
{
}

FixedPathNode::~FixedPathNode() = default;

void FixedPathNode::sync()
{
    if (modelParamId.isNotEmpty() && !labels.isEmpty())
    {
        const int m = roundedValue (apvts, modelParamId);
        const int a = m < 0 ? 0 : std::min (m, labels.size() - 1);
        if (labels[a] != label)
        {
            label = labels[a];
            setTooltip (title + " " + label + "  |  Klick = Bypass, Rechtsklick = Sprung zum Geraet");
            repaint();
        }
        bypassParamId = bypassParamIds[a];
    }

    const bool newBypassed = bypassParamId.isNotEmpty() && isOn (apvts, bypassParamId);
    if (newBypassed != bypassed)
    {
        bypassed = newBypassed;
        repaint();
    }
}

void FixedPathNode::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        handleRightClick (juce::Time::getMillisecondCounter());
        return;
    }

    pressed = true;
    repaint();
    toggleParameter (apvts, bypassParamId);
}

void FixedPathNode::mouseUp (const juce::MouseEvent&)
{
    release();
}

void FixedPathNode::mouseExit (const juce::MouseEvent&)
{
    release();
}

void FixedPathNode::release()
{
    if (!pressed)
        return;
    pressed = false;
    repaint();
}

void FixedPathNode::handleRightClick (juce::uint32 nowMs)
{
    // Without a model parameter there is no menu: every right click jumps.
    if (modelParamId.isNotEmpty() && isSecondRightClick (lastRightClickMs, nowMs))
        showModelMenu();
    else if (onJump)
        onJump();
}

void FixedPathNode::showModelMenu()
{
    const int current = roundedValue (apvts, modelParamId);
    juce::PopupMenu menu;
    menu.addItem (jumpItem, "Zum Geraet springen");
    menu.addSeparator();
    for (int i = 0; i < labels.size(); ++i)
        menu.addItem (firstModelItem + i, labels[i], true, i == current);
    openNodeMenu (menuShower, *this, std::move (menu), [this] (int result) { menuChosen (result); });
}

void FixedPathNode::menuChosen (int result)
{
    if (result == jumpItem)
    {
        if (onJump)
            onJump();
    }
    else if (result >= firstModelItem)
    {
        writeChoice (apvts, modelParamId, result - firstModelItem);
    }
}

void FixedPathNode::paint (juce::Graphics& g)
{
    PathNodeLook look;
    look.ledLit = bypassParamId.isNotEmpty() && !bypassed; // no on/off parameter: no lamp
    look.pressed = pressed;
    look.stage = title;
    look.label = label;
    look.labelInk = nodeLabelInk (false, bypassed);
    paintPathNode (g, float (getWidth()), float (getHeight()), look);
}

} // namespace kol::ui
