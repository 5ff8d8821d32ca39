// Invariants that hold for every preset of every factory table.

#include "PresetTestSupport.h"

#include "core/ParameterRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

using kol::test::forEachFactoryPreset;
using kol::test::PresetPlace;

// Labels a failure with table, key, row and preset name. The key is empty for masters and routing.
juce::String where (const PresetPlace& p)
{
    return juce::String (p.table) + " " + p.key + " #" + juce::String ((int)p.index) + " " + p.preset.name;
}

/** The parameter IDs (whole, or a prefix ending in '.') a preset of this place may set. */
juce::StringArray allowedFor (const PresetPlace& p)
{
    // A devices key is itself the start of its parameter ids. The added dot closes the name, so
    // that a key a.b does not admit a.bc.x.
    const juce::String table (p.table);
    if (table == "devices")
        return { p.key + "." };
    // Any bundle key other than device.neve1073 gets the second list, so a further bundle would
    // need a branch of its own. The filter presets below end in such a default too.
    if (table == "bundles")
        return p.key == "device.neve1073" ? juce::StringArray { "preamp.neve1073.", "eq.neve1073." }
                                          : juce::StringArray { "preamp.ssl9kj.", "eq.ssl9kj.", "comp.ssl9kj." };
    if (table == "filterPresets")
    {
        if (p.key == "filter.neve1073")
            return { "eq.neve1073.hpfHz" };
        if (p.key == "filter.neve1081")
            return { "eq.neve1081.hpfHz", "eq.neve1081.lpfKhz" };
        return { "eq.ssl9kj.filtersIn", "eq.ssl9kj.hpfHz", "eq.ssl9kj.lpfHz" };
    }
    if (table == "routing")
        return { "routing.preampModel", "routing.eqModel", "routing.compModel", "routing.tapeModel",
            "routing.exciterModel", "routing.order" };
    return { "" }; // masters: any registered parameter
}

bool allowed (const juce::StringArray& allowedIds, const juce::String& id)
{
    // An empty pattern admits any id, one ending in a dot admits the ids that start with it, and
    // others must match whole: "eq.neve1073." admits eq.neve1073.hpfHz, while "eq.neve1073.hpfHz"
    // admits just itself. The empty case has to be tested, since it has no dot and would otherwise
    // be compared for equality.
    for (const auto& a : allowedIds)
        if (a.isEmpty() || (a.endsWithChar ('.') ? id.startsWith (a) : id == a))
            return true;
    return false;
}

TEST (FactoryTables, EveryEntryNamesARegisteredParameterOfItsKey)
{
    forEachFactoryPreset (
        [] (const PresetPlace& p)
        {
            const auto ok = allowedFor (p);
            for (const auto& e : p.preset.entries)
            {
                // A fatal failure returns from this lambda alone: the rest of the preset is
                // skipped, and the walk goes on with the next one.
                ASSERT_NE (e.id, nullptr) << where (p);
                EXPECT_NE (kol::findParameter (e.id), nullptr) << where (p) << ": " << e.id;
                EXPECT_TRUE (allowed (ok, e.id)) << where (p) << ": " << e.id;
            }
        });
}

TEST (FactoryTables, NoPresetNamesAParameterTwice)
{
    forEachFactoryPreset (
        [] (const PresetPlace& p)
        {
            // A new set for each preset, as different presets may set the same parameter. It holds
            // strings, so two literals with equal text count as a repeat.
            std::set<juce::String> seen;
            for (const auto& e : p.preset.entries)
                EXPECT_TRUE (seen.insert (e.id).second) << where (p) << ": " << e.id;
        });
}

TEST (FactoryTables, EveryValueIsInsideItsParameterRange)
{
    forEachFactoryPreset (
        [] (const PresetPlace& p)
        {
            for (const auto& e : p.preset.entries)
            {
                const auto* row = kol::findParameter (e.id);
                if (row == nullptr)
                    continue; // reported by the registration test

                // Both limits are allowed. A NaN fails too, because its comparisons are false.
                EXPECT_TRUE (e.value >= row->minValue && e.value <= row->maxValue)
                    << where (p) << ": " << e.id << " = " << e.value;

                if (row->kind != kol::Float)
                {
                    // A value of 2.5 would round to 3 and fail.
                    EXPECT_EQ (e.value, std::round (e.value)) << where (p) << ": " << e.id << " is no index";
                    if (row->kind == kol::Choice)
                    {
                        // Indices start at 0, so with 4 choices the last valid value is 3.
                        EXPECT_LT ((int)e.value, row->numChoices) << where (p) << ": " << e.id;
                    }
                }
            }
        });
}

TEST (FactoryTables, EntryCountsCategoriesAndErasFollowTheirTable)
{
    const juce::StringArray genres { "Rock/Indie", "Pop/Vocals", "Hip-Hop/Electronic", "Jazz/Acoustic",
        "Buses & Tools" };
    const juce::StringArray decades { "1950s", "1960s", "1970s", "1980s", "1990s", "2000s", "2010s", "2020s" };

    forEachFactoryPreset (
        [&] (const PresetPlace& p)
        {
            const juce::String table (p.table);
            const auto n = p.preset.entries.size();
            // Checked without a label, since where (p) would read the null name.
            ASSERT_NE (p.preset.name, nullptr);
            ASSERT_NE (p.preset.category, nullptr) << where (p);
            const juce::String category (p.preset.category);

            if (table == "masters")
            {
                EXPECT_TRUE (n >= 3 && n <= 19) << where (p);
                EXPECT_TRUE (genres.contains (category)) << where (p);
                const bool tool = category == "Buses & Tools";
                // Holds in both directions: a tool with an era fails, and so does another master
                // preset without one.
                EXPECT_EQ (p.preset.era == nullptr, tool) << where (p);
                if (p.preset.era != nullptr)
                {
                    EXPECT_TRUE (decades.contains (p.preset.era)) << where (p);
                }
                // Masters must not reach the checks below, which demand other categories and no
                // era.
                return;
            }

            EXPECT_TRUE (category == "Channel" || category == "Mastering") << where (p);
            EXPECT_EQ (p.preset.era, nullptr) << where (p);
            // The last pair is for routing, the one table left. Its limit of 6 equals the number
            // of ids that allowedFor lists for it, and the 3 for filterPresets equals the longest
            // list there.
            const auto [fewest, most] = table == "devices" ? std::pair<std::size_t, std::size_t> { 1, 8 }
                : table == "bundles"                       ? std::pair<std::size_t, std::size_t> { 3, 16 }
                : table == "filterPresets"                 ? std::pair<std::size_t, std::size_t> { 1, 3 }
                                                           : std::pair<std::size_t, std::size_t> { 1, 6 };
            EXPECT_TRUE (n >= fewest && n <= most) << where (p);
        });
}

TEST (FactoryTables, RepeatedCallsReturnTheSameUnchangedTables)
{
    // The addresses are those of the presets inside the tables, not of the short-lived
    // PresetPlace. Both walks must give the same ones in the same order, so a table returned at
    // another address fails even if its contents are equal.
    std::vector<const kol::presets::FactoryPreset*> first, second;
    forEachFactoryPreset ([&] (const PresetPlace& p) { first.push_back (&p.preset); });
    forEachFactoryPreset ([&] (const PresetPlace& p) { second.push_back (&p.preset); });
    EXPECT_EQ (first.size(), 561u + 39u + 59u + 118u + 17u);
    EXPECT_EQ (first, second);
}

} // namespace
