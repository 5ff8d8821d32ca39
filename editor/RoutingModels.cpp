/*
 * Looks up each chain stage's model parameter once, in the constructor, and keeps the pointer to
 * its atomic value, so a later read is a load without a search by ID.
 */
#include "editor/RoutingModels.h"

#include "core/ParamIds.h"

#include <cmath>

namespace kol::ui
{

const juce::String& modelParameterOf (ChainStage stage)
{
    // In the order of ChainStage.
    static const juce::String* const ids[] { &id::routingFilterModel, &id::routingPreampModel, &id::routingEqModel,
        &id::routingCompModel, &id::routingTapeModel, &id::routingExciterModel, &id::routingLimiterModel };
    return *ids[size_t (stage)];
}

RoutingModels::RoutingModels (juce::AudioProcessorValueTreeState& tree)
{
    // The pointers belong to the tree, which must outlive this object.
    for (const auto stage : chainStages)
        values[size_t (stage)] = tree.getRawParameterValue (modelParameterOf (stage));
}

int RoutingModels::of (ChainStage stage) const
{
    const auto* value = values[size_t (stage)];
    return value != nullptr ? int (std::lroundf (value->load())) : -1;
}

} // namespace kol::ui
