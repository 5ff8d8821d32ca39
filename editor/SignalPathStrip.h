#pragma once

#include "editor/FixedPathNode.h"
#include "editor/SignalPath.h"
#include "editor/SignalPathNode.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

namespace kol::ui
{

/** The band under the rack window's header that shows the chain: IN, FILTER, the five movable
    stages in their processing order, LIMITER and OUT, joined by arrows, with a ROUTING button
    that opens the routing overlay. Everything it shows is read from the parameter tree; the
    window's timer calls sync on every tick. */
class SignalPathStrip : public juce::Component
{
public:
    /** The strip on the tree: onRouting opens the routing overlay, onJump scrolls the rack to a
        movable stage's faceplate, onFixedJump to the filter's (0) or the limiter's (1). */
    SignalPathStrip (juce::AudioProcessorValueTreeState& tree, std::function<void()> routing,
        std::function<void (routing::ChainSlot)> onJump, std::function<void (int)> onFixedJump);
    ~SignalPathStrip() override;

    /** The band's shade, brass edges, caption, the IN and OUT terminals and the arrows. */
    void paint (juce::Graphics& g) override;
    /** The ROUTING button at the right, then the nodes in their columns. */
    void resized() override;

    /** The tick: syncs every node and places the nodes again when the processing order changed.
        Nothing is repainted unless something shown changed (each node repaints itself). */
    void sync();

    /** Lets the nodes open their menus through the window's own menu call. */
    void setMenuShower (const MenuShower& shower);

    /** The width of one column for the strip's present width: max (68, (ROUTING's x − 114) / 9). */
    int columnPitch() const;

    /** The x of column k (0 IN, 1 FILTER, 2 … 6 the movable stages, 7 LIMITER, 8 OUT). */
    int columnX (int column) const;

    juce::AudioProcessorValueTreeState& apvts;
    juce::TextButton routingButton { "ROUTING" };
    std::function<void()> onRouting;
    /** The order the nodes are laid out in. */
    PathOrder order = defaultPathOrder;
    /** The movable stages' nodes, indexed by slot (not by position). */
    std::array<std::unique_ptr<SignalPathNode>, 5> nodes;
    std::unique_ptr<FixedPathNode> filterNode;
    std::unique_ptr<FixedPathNode> limiterNode;

private:
    void placeNodes();
    void paintTerminal (juce::Graphics& g, float x, float pitch, const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignalPathStrip)
};

} // namespace kol::ui
