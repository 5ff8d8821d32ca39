#pragma once

#include "core/ModelTable.h"
#include "core/StageOrder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

// What the signal-path strip and the routing overlay share: the processing order of the five
// movable stages, the stages' names, model lists and on/off parameters, and the direct,
// host-notifying parameter writes of the strip's nodes.

namespace kol::ui
{

/** A processing order of the five movable stages, first stage first. */
using PathOrder = std::array<routing::ChainSlot, 5>;

/** The default order: preamp, equaliser, compressor, tape, exciter. */
inline constexpr PathOrder defaultPathOrder { routing::preamp, routing::equaliser, routing::compressor, routing::tape,
    routing::exciter };

/** The five movable stages in slot order. */
inline constexpr PathOrder allSlots = defaultPathOrder;

/** The order that "routing.order" and "routing.eqCompSwap" select, decoded as the chain builder
    decodes it (a missing parameter reads as -1 and off). */
PathOrder resolvedOrder (const juce::AudioProcessorValueTreeState& tree);

/** The order of a "routing.order" value (below 0 the swap switch decides). */
PathOrder decodedOrder (float orderValue, bool eqCompSwap);

/** The "routing.order" rank (0 … 119) of an order. */
int orderRank (const PathOrder& order);

/** The order with the slot taken out and put back at position (clamped to 0 … 4); the other
    four keep their relative order. */
PathOrder movedInOrder (const PathOrder& order, routing::ChainSlot slot, int position);

/** The position of the slot in the order, or -1. */
int positionInOrder (const PathOrder& order, int slot);

/** The on/off parameter of a movable stage's model; empty for "Empty", for a model outside the
    stage's list and for a slot outside 0 … 4. */
juce::String slotBypassParam (routing::ChainSlot slot, int model);

/** The model parameter of a movable stage ("routing.preampModel" …). */
const juce::String& slotModelParam (routing::ChainSlot slot);

/** The name of a movable stage on the caps and cards ("PREAMP", "EQ", "COMPRESSOR", "TAPE",
    "EXCITER"). */
juce::String slotStageName (routing::ChainSlot slot);

/** The display names of a movable stage's models by model index. */
juce::StringArray slotModelLabels (routing::ChainSlot slot);

/** The labels of a fixed stage's (filter or limiter) models by model index, in capitals. */
juce::StringArray fixedStageLabels (ChainStage stage);

/** The on/off parameters of a fixed stage's models by model index ("Empty" switches the plain
    filter or limiter that the stage runs without a device). */
juce::StringArray fixedStageBypassParams (ChainStage stage);

/** A parameter's raw value rounded to the nearest integer (halves away from zero); -1 when the
    tree has no such parameter or its value is not a number. */
int roundedValue (const juce::AudioProcessorValueTreeState& tree, const juce::String& id);

/** Whether a parameter's raw value is above 0.5 (false when the tree has no such parameter). */
bool isOn (const juce::AudioProcessorValueTreeState& tree, const juce::String& id);

/** Sets the parameter to 1 − its normalised value, notifying the host, without a gesture;
    nothing for an empty or unknown ID. */
void toggleParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id);

/** Sets a choice parameter to the index, notifying the host, without a gesture; nothing for an
    unknown ID. */
void writeChoice (juce::AudioProcessorValueTreeState& tree, const juce::String& id, int index);

/** The double right click of a node: true when this click at nowMs comes less than 800 ms after
    the last click that jumped (a 32-bit difference, so it holds across the counter's wrap);
    then the last time is forgotten (0). Otherwise the click jumps and its time is kept. */
bool isSecondRightClick (juce::uint32& lastRightClickMs, juce::uint32 nowMs) noexcept;

/** Shows a pop-up menu for a component: menu, options (target set) and what to do with the
    result (0 when dismissed). The rack window shows it inside itself in its look-and-feel. */
using MenuShower
    = std::function<void (juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> onChosen)>;

/** Shows the menu on the node through the shower (or on its own when there is none) and hands
    the result to onChosen only while the node still exists. */
void openNodeMenu (
    const MenuShower& shower, juce::Component& node, juce::PopupMenu menu, std::function<void (int)> onChosen);

} // namespace kol::ui
