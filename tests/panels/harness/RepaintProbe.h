#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace kol::test
{

/** Records every area a component asks to be repainted, its children's requests included (in
    the component's own coordinates), without a display or a message loop. The component and the
    children whose requests should count must be visible (setVisible (true)); the probe hooks the
    component's cached-image slot, so snapshots of the component paint nothing while a probe is
    attached: take them before or after. */
class RepaintProbe
{
public:
    /** Starts recording the component's repaint requests; the component must outlive the probe
        or the probe must be released first. */
    explicit RepaintProbe (juce::Component& component);
    /** Stops recording and gives the component its cached-image slot back. */
    ~RepaintProbe();

    /** Every area requested since the probe started or was last cleared, in request order. */
    const std::vector<juce::Rectangle<int>>& areas() const { return record->areas; }

    /** True when nothing asked to be repainted. */
    bool nothingRepainted() const { return record->areas.empty(); }

    /** The smallest rectangle holding every requested area (empty when none). */
    juce::Rectangle<int> unionArea() const;

    /** True when every requested area lies inside the allowed rectangle. */
    bool allInside (juce::Rectangle<int> allowed) const;

    /** Forgets what was recorded so far. */
    void clear() { record->areas.clear(); }

    /** Stops recording before the component goes (call it when the component dies first). */
    void release();

    /** The recorded areas, shared with the hook that the component owns. */
    struct Record
    {
        std::vector<juce::Rectangle<int>> areas;
    };

private:
    juce::Component* target;
    std::shared_ptr<Record> record;
};

} // namespace kol::test
