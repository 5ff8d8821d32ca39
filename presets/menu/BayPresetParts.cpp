#include "presets/menu/BayPresetParts.h"

namespace
{

using kol::routing::ChainSlot;

/** One device of the module bay: its slot and model, its name and its single part. */
struct BayDevice
{
    ChainSlot slot;
    int model;
    const char* name;
    const char* prefix;
    const char* label;
};

constexpr BayDevice bayDevices[] = {
    { kol::routing::preamp, 0, "Neve 1073", "preamp.neve1073", "Preamp" },
    { kol::routing::preamp, 1, "API 312", "preamp.api312", "Preamp" },
    { kol::routing::preamp, 3, "SSL 9000 J", "preamp.ssl9kj", "Input" },
    { kol::routing::equaliser, 1, "API 550A", "eq.api550a", "EQ" },
    { kol::routing::equaliser, 2, "Neve 1073 EQ", "eq.neve1073", "EQ" },
    { kol::routing::equaliser, 3, "Trident A-Range", "eq.arange", "EQ" },
    { kol::routing::equaliser, 4, "SSL 9000 J", "eq.ssl9kj", "EQ" },
    { kol::routing::equaliser, 5, "Neve 1081", "eq.neve1081", "EQ" },
    { kol::routing::equaliser, 7, "Studer Input EQ", "eq.studer017", "EQ" },
    { kol::routing::compressor, 0, "SSL 4000 G", "comp.sslg", "Comp" },
    { kol::routing::compressor, 1, "Neve 2254", "comp.neve2254", "Comp" },
    { kol::routing::compressor, 3, "Neve 33609", "comp.neve33609", "Comp" },
    { kol::routing::compressor, 4, "Fairchild 670", "comp.fairchild670", "Comp" },
    { kol::routing::compressor, 5, "LA-2A", "comp.la2a", "Comp" },
    { kol::routing::compressor, 6, "UREI 1176LN", "comp.urei1176", "Comp" },
};

} // namespace

std::pair<juce::String, std::vector<std::pair<juce::String, juce::String>>> bayPresetParts (
    kol::routing::ChainSlot slot, int model, bool withEq)
{
    for (const auto& device : bayDevices)
    {
        if (device.slot != slot || device.model != model)
            continue;

        std::vector<std::pair<juce::String, juce::String>> parts { { device.prefix, device.label } };
        // The Neve 1073 channel offers its equaliser in the same menu when it sits in the EQ slot.
        if (withEq && slot == kol::routing::preamp && model == 0)
            parts.emplace_back ("eq.neve1073", "EQ");
        return { device.name, std::move (parts) };
    }
    return {};
}
