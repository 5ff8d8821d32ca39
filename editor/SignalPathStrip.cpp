/*
 * Lays out the chain as nine equal columns and keeps them in step with the parameter tree. The
 * constructor builds and syncs the nodes and reads the order, but nothing has a place until
 * resized sets the ROUTING button, from whose x columnPitch derives the columns. After that, sync
 * compares the tree's order with the stored one and runs placeNodes again only on a difference.
 * paint adds the parts that are not components, on the same grid.
 */
#include "editor/SignalPathStrip.h"

#include "core/ParamIds.h"
#include "editor/RackPalette.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Text.h"

namespace kol::ui
{

namespace
{
// The 95 in paint and the 114 in columnPitch are tied to this x (9 less and 10 more), so a new
// start means changing both.
constexpr int firstColumnX = 104;
constexpr int nodeTop = 2, nodeHeight = 54, columnGap = 12;
const juce::Colour brassLine { 0xffd6bc82u };
const juce::Colour capInk { 0xff17181cu };
} // namespace

SignalPathStrip::SignalPathStrip (juce::AudioProcessorValueTreeState& tree, std::function<void()> routing,
    std::function<void (routing::ChainSlot)> onJump, std::function<void (int)> onFixedJump)
    : apvts (tree)
{
    routingButton.onClick = [this]
    {
        if (onRouting)
            onRouting();
    };
    addAndMakeVisible (routingButton);
    onRouting = std::move (routing);

    for (const auto slot : allSlots)
    {
        auto& node = nodes[size_t (slot)];
        node = std::make_unique<SignalPathNode> (apvts, slot, onJump);
        node->sync();
        addAndMakeVisible (*node);
    }

    // The fixed nodes have no slot, so each wraps the shared callback with its own number. The
    // lambda holds a copy of onFixedJump, because the parameter is gone once the constructor
    // returns.
    filterNode = std::make_unique<FixedPathNode> (apvts, "FILTER", id::routingFilterModel,
        fixedStageLabels (ChainStage::filter), fixedStageBypassParams (ChainStage::filter),
        [onFixedJump]
        {
            if (onFixedJump)
                onFixedJump (0);
        });
    filterNode->sync();
    limiterNode = std::make_unique<FixedPathNode> (apvts, "LIMITER", id::routingLimiterModel,
        fixedStageLabels (ChainStage::limiter), fixedStageBypassParams (ChainStage::limiter),
        [onFixedJump]
        {
            if (onFixedJump)
                onFixedJump (1);
        });
    limiterNode->sync();
    addAndMakeVisible (*filterNode);
    addAndMakeVisible (*limiterNode);

    order = resolvedOrder (apvts);
}

SignalPathStrip::~SignalPathStrip() = default;

void SignalPathStrip::setMenuShower (const MenuShower& shower)
{
    for (auto& node : nodes)
        node->menuShower = shower;
    filterNode->menuShower = shower;
    limiterNode->menuShower = shower;
}

void SignalPathStrip::sync()
{
    for (auto& node : nodes)
        node->sync();
    filterNode->sync();
    limiterNode->sync();

    const auto resolved = resolvedOrder (apvts);
    if (resolved != order)
    {
        order = resolved;
        placeNodes();
    }
}

//==============================================================================
int SignalPathStrip::columnPitch() const
{
    // Nine columns share the space left of the ROUTING button, rounded down. At a width of 1000
    // the button starts at 902, so the pitch is (902 − 114) / 9 = 87 and OUT runs from 104 + 8 ×
    // 87 = 800 to 875. At 68 the columns stop shrinking.
    return std::max (68, (routingButton.getX() - 114) / 9);
}

int SignalPathStrip::columnX (int column) const
{
    return firstColumnX + column * columnPitch();
}

void SignalPathStrip::resized()
{
    // The button must move first: placeNodes reads its x through columnPitch and would otherwise
    // lay out for the old width.
    routingButton.setBounds (getWidth() - 98, 17, 84, 26);
    placeNodes();
}

void SignalPathStrip::placeNodes()
{
    const int nodeWidth = columnPitch() - columnGap;
    const auto place = [&] (juce::Component& node, int column)
    { node.setBounds (columnX (column), nodeTop, nodeWidth, nodeHeight); };

    place (*filterNode, 1);
    // i is the place in the chain and order[i] the slot processed there, so the third stage (i =
    // 2) lands in column 4.
    for (size_t i = 0; i < order.size(); ++i)
        place (*nodes[size_t (order[i])], int (i) + 2);
    place (*limiterNode, 7);
}

//==============================================================================
void SignalPathStrip::paint (juce::Graphics& g)
{
    const float w = float (getWidth()), h = float (getHeight());

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRect (juce::Rectangle<float> (0.0f, 1.0f, w, h - 3.0f));
    g.setColour (brassLine);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, 1.0f));
    g.fillRect (juce::Rectangle<float> (0.0f, h - 2.0f, w, 2.0f));

    g.setColour (accent);
    g.setFont (n73::font (10.5f));
    g.drawText ("SIGNAL PATH", juce::Rectangle<int> (14, 0, 86, getHeight()), juce::Justification::centredLeft, true);

    const int p = columnPitch();
    paintTerminal (g, float (columnX (0)), float (p), "IN");
    paintTerminal (g, float (columnX (8)), float (p), "OUT");

    // Each arrow sits in the 12-pixel gap before its column, centred on the 8-pixel box there;
    // the kit's text painter keeps the whole arrow however narrow the box.
    for (int j = 1; j <= 8; ++j)
        n73::text (g, "->", { float (95 + j * p) + 4.0f, 12.0f + 41.0f / 2.0f }, 9.0f, 0xa6 / 255.0f,
            juce::Justification::centred, textDim);
}

// Matches the raised light cap of drawTasterPad for an area at y = 12 that is 41 high: recess from
// 10.8, cap from 13.2 to 51.8. The arrows are centred on the same box, at 12 + 20.5 = 32.5.
void SignalPathStrip::paintTerminal (juce::Graphics& g, float x, float pitch, const juce::String& text)
{
    const float width = pitch - float (columnGap);
    const float cw = std::max (0.0f, width - 2.4f);

    g.setColour (juce::Colour (0xff0c0c0eu));
    g.fillRoundedRectangle ({ x - 1.2f, 10.8f, std::max (0.0f, width + 2.4f), 43.4f }, 3.0f);

    juce::ColourGradient face (juce::Colour (0xffe4e6e9u), 0.0f, 13.2f, juce::Colour (0xff9a9da3u), 0.0f, 51.8f, false);
    face.addColour (0.45, juce::Colour (0xffcfd1d5u));
    g.setGradientFill (face);
    g.fillRoundedRectangle ({ x + 1.2f, 13.2f, cw, 38.6f }, 3.0f);

    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.drawLine (x + 1.2f + 3.0f, 14.2f, x + 1.2f + cw - 3.0f, 14.2f, 1.2f);
    g.setColour (juce::Colours::black.withAlpha (0.38f));
    g.drawLine (x + 1.2f + 3.0f, 50.8f, x + 1.2f + cw - 3.0f, 50.8f, 1.2f);

    g.setColour (capInk);
    g.setFont (n73::font (9.0f));
    g.drawFittedText (
        text, juce::Rectangle<int> (int (x + 1.2f) + 3, 13, int (cw) - 6, 38), juce::Justification::centred, 1);
}

} // namespace kol::ui
