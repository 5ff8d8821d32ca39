/*
 * Walks the five factory tables for the table tests and offers lookups and reductions of presets.
 * The walk passes references to the presets inside the tables, not copies, and calls visit
 * directly, so it is finished when it returns. A failed lookup records a non-fatal failure and
 * yields a default preset, so the calling test carries on.
 */
#include "PresetTestSupport.h"

#include "presets/DevicePresets.h"
#include "presets/RackPresets.h"

#include <gtest/gtest.h>

namespace kol::test
{

void forEachFactoryPreset (const std::function<void (const PresetPlace&)>& visit)
{
    const std::pair<const char*, const presets::PresetTable*> keyed[] = {
        { "devices", &presets::devices() },
        { "bundles", &presets::bundles() },
        { "filterPresets", &presets::filterPresets() },
    };
    for (const auto& [tableName, table] : keyed)
        for (const auto& [key, list] : *table)
            for (std::size_t i = 0; i < list.size(); ++i)
                visit ({ tableName, key, i, list[i] });

    const std::pair<const char*, const std::vector<presets::FactoryPreset>*> lists[] = {
        { "masters", &presets::masters() },
        { "routing", &presets::routing() },
    };
    for (const auto& [tableName, list] : lists)
        for (std::size_t i = 0; i < list->size(); ++i)
            visit ({ tableName, {}, i, (*list)[i] });
}

const presets::FactoryPreset& presetNamed (
    const presets::PresetTable& table, const juce::String& key, const juce::String& name, int occurrence)
{
    // A reference is returned, so the fallback has to outlive the call.
    static const presets::FactoryPreset missing;
    const auto it = table.find (key);
    if (it == table.end())
    {
        ADD_FAILURE() << "no key " << key;
        return missing;
    }
    // The count drops on a name match alone, because && skips it otherwise: with occurrence 1 the
    // first match compares 1 with 0 and leaves 0, and the second match is returned.
    for (const auto& preset : it->second)
        if (name == preset.name && occurrence-- == 0)
            return preset;

    ADD_FAILURE() << "no preset " << name << " under " << key;
    return missing;
}

const presets::FactoryPreset& presetNamed (const std::vector<presets::FactoryPreset>& table, const juce::String& name)
{
    static const presets::FactoryPreset missing;
    for (const auto& preset : table)
        if (name == preset.name)
            return preset;

    ADD_FAILURE() << "no preset " << name;
    return missing;
}

std::vector<std::pair<juce::String, float>> settingsOf (const presets::FactoryPreset& preset)
{
    std::vector<std::pair<juce::String, float>> result;
    // Ids become strings so that the pairs compare by text and not by pointer; the entry order is
    // kept.
    for (const auto& entry : preset.entries)
        result.emplace_back (entry.id, entry.value);
    return result;
}

int countCategory (const std::vector<presets::FactoryPreset>& list, const char* category)
{
    int n = 0;
    for (const auto& preset : list)
        n += juce::String (preset.category) == category ? 1 : 0;
    return n;
}

} // namespace kol::test
