// The module bay's preset parts: one table row per slot and model.

#include "presets/menu/BayPresetParts.h"

#include <gtest/gtest.h>

namespace
{

using kol::routing::ChainSlot;
using Parts = std::vector<std::pair<juce::String, juce::String>>;

// Rows are filled by position, so the order of these fields must match the table's initialisers.
struct Row
{
    ChainSlot slot;
    int model;
    // Changes the expected result only for preamp 0, whose first two rows differ in nothing else:
    // true adds the EQ part. Preamp 1 with true still expects its single part.
    bool withEq;
    // Empty together with parts where the slot and model have no presets to offer.
    const char* name;
    Parts parts;
};

TEST (BayPresetParts, EverySlotAndModel)
{
    using namespace kol::routing;
    // Besides the known models, the rows cover gaps inside a slot's range (preamp 2, equaliser 6),
    // models outside it (-1 and 99) and a slot value cast from a bare 5. These all expect an empty
    // name and no parts.
    const Row rows[] = {
        { preamp, 0, false, "Neve 1073", { { "preamp.neve1073", "Preamp" } } },
        { preamp, 0, true, "Neve 1073", { { "preamp.neve1073", "Preamp" }, { "eq.neve1073", "EQ" } } },
        { preamp, 1, true, "API 312", { { "preamp.api312", "Preamp" } } },
        { preamp, 2, false, "", {} },
        { preamp, 3, false, "SSL 9000 J", { { "preamp.ssl9kj", "Input" } } },
        { equaliser, 0, true, "", {} },
        { equaliser, 1, false, "API 550A", { { "eq.api550a", "EQ" } } },
        { equaliser, 2, true, "Neve 1073 EQ", { { "eq.neve1073", "EQ" } } },
        { equaliser, 3, false, "Trident A-Range", { { "eq.arange", "EQ" } } },
        { equaliser, 4, false, "SSL 9000 J", { { "eq.ssl9kj", "EQ" } } },
        { equaliser, 5, false, "Neve 1081", { { "eq.neve1081", "EQ" } } },
        { equaliser, 6, false, "", {} },
        { equaliser, 7, false, "Studer Input EQ", { { "eq.studer017", "EQ" } } },
        { compressor, 0, true, "SSL 4000 G", { { "comp.sslg", "Comp" } } },
        { compressor, 1, false, "Neve 2254", { { "comp.neve2254", "Comp" } } },
        { compressor, 2, false, "", {} },
        { compressor, 3, false, "Neve 33609", { { "comp.neve33609", "Comp" } } },
        { compressor, 4, false, "Fairchild 670", { { "comp.fairchild670", "Comp" } } },
        { compressor, 5, false, "LA-2A", { { "comp.la2a", "Comp" } } },
        { compressor, 6, false, "UREI 1176LN", { { "comp.urei1176", "Comp" } } },
        { compressor, 7, true, "", {} },
        { compressor, 8, false, "", {} },
        { tape, 0, false, "", {} },
        { tape, 1, true, "", {} },
        { exciter, 0, false, "", {} },
        { preamp, -1, true, "", {} },
        { equaliser, 99, false, "", {} },
        { (ChainSlot)5, 0, true, "", {} },
    };

    for (const auto& row : rows)
    {
        // The expectations below are shared by the whole table, so the trace is what tells a
        // failing row apart.
        SCOPED_TRACE (juce::String ((int)row.slot) + "/" + juce::String (row.model) + (row.withEq ? " withEq" : ""));
        const auto [name, parts] = bayPresetParts (row.slot, row.model, row.withEq);
        EXPECT_EQ (name, juce::String (row.name));
        // Vector equality includes order: Preamp has to come before EQ when both are expected.
        EXPECT_EQ (parts, row.parts);
    }
}

} // namespace
