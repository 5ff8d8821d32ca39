#pragma once

#include "presets/FactoryPreset.h"

#include <cstddef>

// The compiled-in form of the factory tables: constant rows that the tables are built from on
// first use. Values are plain values, a choice or switch given as its index ("eq.api550a.lowGainDb"
// 7 is the "+4" step). A row has room for Capacity entries; the unused slots keep a null ID.

namespace kol::presets::rows
{

inline constexpr const char* channel = "Channel";
inline constexpr const char* mastering = "Mastering";

/** One preset as constant data. */
template <std::size_t Capacity> struct Row
{
    const char* name;
    const char* category;
    Entry entries[Capacity];
    const char* era = nullptr;
};

/** The rows of one key of a keyed table. */
template <std::size_t Capacity> struct KeyRows
{
    const char* key;
    const Row<Capacity>* rows;
    std::size_t count;
};

template <std::size_t Capacity, std::size_t Count>
constexpr KeyRows<Capacity> keyRows (const char* key, const Row<Capacity> (&rows)[Count])
{
    return { key, rows, Count };
}

/** The preset of a row, its entries copied in order. */
template <std::size_t Capacity> FactoryPreset toPreset (const Row<Capacity>& row)
{
    FactoryPreset preset { row.name, row.category, {}, row.era };
    for (const auto& entry : row.entries)
        if (entry.id != nullptr)
            preset.entries.push_back (entry);
    return preset;
}

/** The presets of a run of rows, in row order. */
template <std::size_t Capacity> std::vector<FactoryPreset> toPresets (const Row<Capacity>* first, std::size_t count)
{
    std::vector<FactoryPreset> presets;
    presets.reserve (count);
    for (std::size_t i = 0; i < count; ++i)
        presets.push_back (toPreset (first[i]));
    return presets;
}

template <std::size_t Capacity, std::size_t Count>
std::vector<FactoryPreset> toPresets (const Row<Capacity> (&rows)[Count])
{
    return toPresets (rows, Count);
}

/** Adds every key's presets to a keyed table (the map orders the keys itself). */
template <std::size_t Capacity, std::size_t Count>
void addKeys (PresetTable& table, const KeyRows<Capacity> (&keys)[Count])
{
    for (const auto& key : keys)
        table.emplace (juce::String (key.key), toPresets (key.rows, key.count));
}

} // namespace kol::presets::rows
