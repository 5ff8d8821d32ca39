// The rack's signal-path presets: models of the five movable stages and their order, where
// "routing.order" is a permutation index over (preamp, EQ, comp, tape, exciter).

#include "presets/data/PresetRows.h"
#include "presets/data/RackRows.h"

namespace kol::presets::data
{

namespace
{
using rows::channel;
using rows::mastering;
using RoutingRow = rows::Row<routingEntryCapacity>;

// A row names just the stages it sets. "Comp -> EQ (NY Style)" fills three of its six slots, the
// other three keep a null ID and toPreset drops them, so its preset has three entries. The ID
// decides this, not the value, so an entry of 0.0f is kept as a real setting. Five stages have 120
// orders, so the index runs from 0 to 119. Read in lexicographic order, 6 is preamp, comp, EQ,
// tape, exciter, 1 swaps the last two stages, and 72 = 3 x 24 puts tape first, which fits the row
// names.
constexpr RoutingRow routingRows[] = {
    { "Standard Mastering", mastering,
        { { "routing.preampModel", 0.0f }, { "routing.eqModel", 0.0f }, { "routing.compModel", 0.0f },
            { "routing.tapeModel", 0.0f }, { "routing.exciterModel", 0.0f }, { "routing.order", 0.0f } } },
    { "Comp -> EQ (NY Style)", channel,
        { { "routing.eqModel", 1.0f }, { "routing.compModel", 0.0f }, { "routing.order", 6.0f } } },
    { "Minimal  -  Filter + Limiter", channel,
        { { "routing.preampModel", 2.0f }, { "routing.eqModel", 6.0f }, { "routing.compModel", 2.0f },
            { "routing.tapeModel", 1.0f }, { "routing.exciterModel", 1.0f }, { "routing.order", 0.0f } } },
    { "Neve Vintage Chain", channel,
        { { "routing.preampModel", 0.0f }, { "routing.eqModel", 2.0f }, { "routing.compModel", 1.0f },
            { "routing.tapeModel", 0.0f }, { "routing.order", 0.0f } } },
    { "API Punch Chain", channel,
        { { "routing.preampModel", 1.0f }, { "routing.eqModel", 1.0f }, { "routing.compModel", 0.0f },
            { "routing.order", 6.0f } } },
    { "SSL Modern Chain", channel,
        { { "routing.eqModel", 4.0f }, { "routing.compModel", 0.0f }, { "routing.exciterModel", 0.0f },
            { "routing.order", 0.0f } } },
    { "Trident Character", channel,
        { { "routing.eqModel", 3.0f }, { "routing.compModel", 1.0f }, { "routing.tapeModel", 0.0f },
            { "routing.order", 0.0f } } },
    { "1081 Surgical", channel,
        { { "routing.eqModel", 5.0f }, { "routing.compModel", 0.0f }, { "routing.order", 0.0f } } },
    { "Tape Only", channel,
        { { "routing.preampModel", 2.0f }, { "routing.eqModel", 6.0f }, { "routing.compModel", 2.0f },
            { "routing.tapeModel", 0.0f }, { "routing.exciterModel", 1.0f }, { "routing.order", 0.0f } } },
    { "Preamp Colour Only", channel,
        { { "routing.preampModel", 0.0f }, { "routing.eqModel", 6.0f }, { "routing.compModel", 2.0f },
            { "routing.tapeModel", 1.0f }, { "routing.exciterModel", 1.0f }, { "routing.order", 0.0f } } },
    { "EQ Only Clean", channel,
        { { "routing.preampModel", 2.0f }, { "routing.eqModel", 4.0f }, { "routing.compModel", 2.0f },
            { "routing.tapeModel", 1.0f }, { "routing.exciterModel", 1.0f }, { "routing.order", 0.0f } } },
    { "Full Vintage Stack", channel,
        { { "routing.preampModel", 0.0f }, { "routing.eqModel", 0.0f }, { "routing.compModel", 1.0f },
            { "routing.tapeModel", 0.0f }, { "routing.exciterModel", 0.0f }, { "routing.order", 0.0f } } },
    { "Exciter Air Chain", channel,
        { { "routing.eqModel", 0.0f }, { "routing.compModel", 0.0f }, { "routing.exciterModel", 0.0f },
            { "routing.order", 1.0f } } },
    { "312 + 2254 Grit", channel,
        { { "routing.preampModel", 1.0f }, { "routing.compModel", 1.0f }, { "routing.tapeModel", 0.0f },
            { "routing.order", 6.0f } } },
    { "9KJ Surgical + SSL Glue", mastering,
        { { "routing.eqModel", 4.0f }, { "routing.compModel", 0.0f }, { "routing.order", 6.0f } } },
    { "Tape First, Then Sweeten", channel,
        { { "routing.preampModel", 0.0f }, { "routing.eqModel", 0.0f }, { "routing.compModel", 0.0f },
            { "routing.tapeModel", 0.0f }, { "routing.exciterModel", 1.0f }, { "routing.order", 72.0f } } },
    { "Exciter Into Tape", channel,
        { { "routing.eqModel", 0.0f }, { "routing.compModel", 0.0f }, { "routing.tapeModel", 0.0f },
            { "routing.exciterModel", 0.0f }, { "routing.order", 1.0f } } },
};
} // namespace

// Each call builds a new vector from the constant rows, so code that keeps pointers to a preset or
// its entries must hold on to one result instead of calling again. The rows give no era, so it
// stays null in these presets.
std::vector<FactoryPreset> routingPresets()
{
    // The array overload deduces both the capacity and the row count from routingRows, so a new
    // row needs no change here. A row with a seventh entry does not compile until
    // routingEntryCapacity is raised, which keeps the table and the header in step.
    return rows::toPresets (routingRows);
}

} // namespace kol::presets::data
