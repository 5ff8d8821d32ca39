#include "presets/menu/BayPresetParts.h"

#include <iterator>

namespace
{

/** One device of the module bay, by the model ID of its module: its name and its single part,
    whose prefix is that model ID. */
struct BayDevice
{
    const char* modelId;
    const char* name;
    const char* label;
};

constexpr BayDevice bayDevices[] = {
    { "preamp.neve1073", "Neve 1073", "Preamp" },
    { "preamp.api312", "API 312", "Preamp" },
    { "preamp.ssl9kj", "SSL 9000 J", "Input" },
    { "eq.api550a", "API 550A", "EQ" },
    { "eq.neve1073", "Neve 1073 EQ", "EQ" },
    { "eq.arange", "Trident A-Range", "EQ" },
    { "eq.ssl9kj", "SSL 9000 J", "EQ" },
    { "eq.neve1081", "Neve 1081", "EQ" },
    { "eq.studer017", "Studer Input EQ", "EQ" },
    { "comp.sslg", "SSL 4000 G", "Comp" },
    { "comp.neve2254", "Neve 2254", "Comp" },
    { "comp.neve33609", "Neve 33609", "Comp" },
    { "comp.fairchild670", "Fairchild 670", "Comp" },
    { "comp.la2a", "LA-2A", "Comp" },
    { "comp.urei1176", "UREI 1176LN", "Comp" },
};

/** The model in a movable slot, or null for a slot or index outside the model table. */
const kol::StageModel* slotModel (kol::routing::ChainSlot slot, int model)
{
    if (slot < 0 || slot >= int (std::size (kol::movableStages)))
        return nullptr;
    return kol::findModel (kol::movableStages[slot], model);
}

} // namespace

std::pair<juce::String, std::vector<std::pair<juce::String, juce::String>>> bayPresetParts (
    kol::routing::ChainSlot slot, int model, bool withEq)
{
    const auto* entry = slotModel (slot, model);
    if (entry == nullptr || entry->isEmpty())
        return {};

    const juce::String modelId (entry->modelId);
    for (const auto& device : bayDevices)
    {
        if (modelId != device.modelId)
            continue;

        std::vector<std::pair<juce::String, juce::String>> parts { { modelId, device.label } };
        // The Neve 1073 channel offers its equaliser in the same menu when it sits in the EQ slot.
        if (withEq && modelId == "preamp.neve1073")
            parts.emplace_back ("eq.neve1073", "EQ");
        return { device.name, std::move (parts) };
    }
    return {};
}
