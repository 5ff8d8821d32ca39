/*
 * Turns parameter values into the stage order, names and model lists that the signal-path widgets
 * show, and writes their changes back to the tree. Values are read through rawValue, which
 * supplies a fallback for an unknown ID; writes go through the parameter object, so the host hears
 * of them. The functions keep no changing state of their own: the time of the last right click,
 * for instance, stays with the caller.
 */
#include "editor/SignalPath.h"

#include "core/ParamIds.h"
#include "editor/RoutingModels.h"

#include <cmath>

namespace kol::ui
{

namespace
{
// Guards the table lookups by slot below, which have no range check themselves.
bool isSlot (routing::ChainSlot slot) noexcept
{
    return int (slot) >= 0 && int (slot) < 5;
}

float rawValue (const juce::AudioProcessorValueTreeState& tree, const juce::String& id, float fallback)
{
    const auto* raw = tree.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : fallback;
}
} // namespace

PathOrder decodedOrder (float orderValue, bool eqCompSwap)
{
    const auto decoded = routing::decodeStageOrder (orderValue, eqCompSwap);
    PathOrder order {};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = routing::ChainSlot (decoded[i]);
    return order;
}

PathOrder resolvedOrder (const juce::AudioProcessorValueTreeState& tree)
{
    return decodedOrder (rawValue (tree, id::routingOrder, -1.0f), isOn (tree, id::routingEqCompSwap));
}

int orderRank (const PathOrder& order)
{
    routing::StageOrder stages {};
    for (size_t i = 0; i < order.size(); ++i)
        stages[i] = int (order[i]);
    return routing::encodeStageOrder (stages);
}

PathOrder movedInOrder (const PathOrder& order, routing::ChainSlot slot, int position)
{
    // Collects the other four in order, then fills the gaps around the moved slot. Moving EQ to
    // position 3 of PREAMP, EQ, COMPRESSOR, TAPE, EXCITER gives PREAMP, COMPRESSOR, TAPE, EQ,
    // EXCITER. The slot must be in the order: otherwise the count test drops the fifth stage to
    // stay within the array.
    std::array<routing::ChainSlot, 4> others {};
    size_t count = 0;
    for (const auto s : order)
        if (s != slot && count < others.size())
            others[count++] = s;

    const auto at = size_t (std::clamp (position, 0, 4));
    PathOrder moved {};
    for (size_t i = 0, from = 0; i < moved.size(); ++i)
        moved[i] = i == at ? slot : others[from++];
    return moved;
}

int positionInOrder (const PathOrder& order, int slot)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (int (order[i]) == slot)
            return int (i);
    return -1;
}

juce::String slotBypassParam (routing::ChainSlot slot, int model)
{
    if (!isSlot (slot))
        return {};
    const auto* entry = findModel (movableStages[int (slot)], model);
    // An empty ID means that there is nothing to bypass: SignalPathNode::sync then clears
    // hasBypass, and toggleParameter returns at once.
    if (entry == nullptr || entry->isEmpty())
        return {};
    return juce::String (entry->modelId) + ".bypass";
}

const juce::String& slotModelParam (routing::ChainSlot slot)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const juce::String none;
    return isSlot (slot) ? modelParameterOf (movableStages[int (slot)]) : none;
}

juce::String slotStageName (routing::ChainSlot slot)
{
    const char* names[] = { "PREAMP", "EQ", "COMPRESSOR", "TAPE", "EXCITER" };
    return isSlot (slot) ? names[int (slot)] : "";
}

juce::StringArray slotModelLabels (routing::ChainSlot slot)
{
    juce::StringArray labels;
    if (isSlot (slot))
        for (const auto& model : modelsOf (movableStages[int (slot)]))
            labels.add (model.label);
    return labels;
}

juce::StringArray fixedStageLabels (ChainStage stage)
{
    juce::StringArray labels;
    for (const auto& model : modelsOf (stage))
        labels.add (juce::String (model.label).toUpperCase());
    return labels;
}

juce::StringArray fixedStageBypassParams (ChainStage stage)
{
    juce::StringArray ids;
    for (const auto& model : modelsOf (stage))
    {
        // Unlike slotBypassParam, an empty model gets an ID here too, so positions in the list
        // match model indices. A stage other than the limiter is taken to be the filter.
        if (!model.isEmpty())
            ids.add (juce::String (model.modelId) + ".bypass");
        else
            ids.add (stage == ChainStage::limiter ? id::limBypass : id::filterBypass);
    }
    return ids;
}

int roundedValue (const juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    const float v = rawValue (tree, id, -1.0f);
    // Tested before the cast, since converting infinity or a non-number to int is undefined.
    return std::isfinite (v) ? int (std::round (v)) : -1;
}

bool isOn (const juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    return rawValue (tree, id, 0.0f) > 0.5f;
}

void toggleParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    if (id.isEmpty())
        return;
    if (auto* p = tree.getParameter (id))
        p->setValueNotifyingHost (1.0f - p->getValue());
}

void writeChoice (juce::AudioProcessorValueTreeState& tree, const juce::String& id, int index)
{
    // The host call takes a normalised value: index 2 of five choices becomes 0.5.
    if (auto* p = tree.getParameter (id))
        p->setValueNotifyingHost (p->convertTo0to1 (float (index)));
}

bool isSecondRightClick (juce::uint32& lastRightClickMs, juce::uint32 nowMs) noexcept
{
    if (juce::uint32 (nowMs - lastRightClickMs) < 800u)
    {
        // Clearing the time makes a third quick click start afresh: clicks at 5000, 5300 and 5500
        // ms give false, true, false.
        lastRightClickMs = 0;
        return true;
    }
    lastRightClickMs = nowMs;
    return false;
}

void openNodeMenu (
    const MenuShower& shower, juce::Component& node, juce::PopupMenu menu, std::function<void (int)> onChosen)
{
    juce::Component::SafePointer<juce::Component> target (&node);
    auto guarded = [target, chosen = std::move (onChosen)] (int result)
    {
        // The result arrives later, when the node may be gone; the SafePointer is then null, which
        // also protects callbacks that captured the node's this.
        if (target != nullptr && chosen)
            chosen (result);
    };
    const auto options = juce::PopupMenu::Options().withTargetComponent (&node);
    if (shower)
        shower (std::move (menu), options, std::move (guarded));
    else
        menu.showMenuAsync (options, std::move (guarded));
}

} // namespace kol::ui
