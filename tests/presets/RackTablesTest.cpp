/*
 * Pins the contents of the masters and routing tables: sizes, row positions, genre and decade
 * counts, the exact settings of chosen presets and the ranges that recurring groups of settings
 * keep. The tests read single values through valueIn, which turns an unset parameter into a value
 * outside the checked ranges, and whole presets through settingsOf, which keeps the entry order.
 * stageOrder decodes the routing order number into letters, so that the expected orders can be
 * written out. Adding or removing a preset in either table breaks the size checks first.
 */
#include "PresetTestSupport.h"

#include "presets/RackPresets.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using kol::presets::FactoryPreset;
using kol::test::presetNamed;
using kol::test::settingsOf;
using Settings = std::vector<std::pair<juce::String, float>>;

const char* const decades[] = { "1950s", "1960s", "1970s", "1980s", "1990s", "2000s", "2010s", "2020s" };

/** The value a preset sets for a parameter, or fallback when it does not set it. */
float valueIn (const FactoryPreset& preset, const char* id, float fallback = -9999.0f)
{
    for (const auto& e : preset.entries)
        if (juce::String (e.id) == id)
            return e.value;
    return fallback;
}

// Unset is recognised by the fallback of valueIn, which comes back unchanged, so the exact float
// comparison holds. A preset that really stored -9999 would count as unset.
bool sets (const FactoryPreset& preset, const char* id)
{
    return valueIn (preset, id) != -9999.0f;
}

/** The stage order a permutation index selects, as the chain builder decodes it: the
    index-th permutation of (P, E, C, T, X) in lexicographic order. */
juce::String stageOrder (int index)
{
    // Index 6: 6 / 24 picks P and leaves 6, 6 / 6 picks C from ECTX and leaves 0, then E, T and X
    // follow, giving PCETX. Index 72 picks place 3, T, and ends as TPECX. Valid indices are 0 to
    // 119, since 120 would pick place 5 of a pool of five letters.
    juce::String pool ("PECTX"), order;
    int factorial = 24;
    for (int remaining = 4; remaining >= 0; --remaining)
    {
        // The permutations that share their next letter form a block of this size. The quotient is
        // the number of whole blocks before the index, and the remainder is the index inside the
        // chosen block.
        const int pick = index / factorial;
        index %= factorial;
        order += pool[pick];
        // Taking the letter out keeps the others in their order, which the lexicographic numbering
        // relies on.
        pool = pool.substring (0, pick) + pool.substring (pick + 1);
        // The block sizes are 24, 6, 2, 1 and 1; without the test the last round would divide by
        // zero.
        factorial = remaining > 0 ? factorial / remaining : 1;
    }
    return order;
}

TEST (MasterPresets, TableHasItsFixedEndsAndNumbers)
{
    const auto& m = kol::presets::masters();
    // Fatal, because front and back are undefined on an empty table and the rows below are indexed
    // up to 117.
    ASSERT_EQ (m.size(), 118u);
    EXPECT_STREQ (m.front().name, "Rockabilly Sun");
    EXPECT_STREQ (m.front().category, "Rock/Indie");
    EXPECT_STREQ (m.front().era, "1950s");
    EXPECT_STREQ (m.back().name, "Mid/Side Master");
    EXPECT_STREQ (m.back().category, "Buses & Tools");
    EXPECT_EQ (m.back().era, nullptr);

    // The rack stores position + 2; these spot rows pin the saved-state numbering.
    const std::pair<int, const char*> numbered[] = { { 2, "Rockabilly Sun" }, { 10, "Blue Note Mono" },
        { 26, "Studer Desk Chain" }, { 27, "Modern Lacquer" }, { 96, "Reference Flat" }, { 98, "Podcast Voice" },
        { 118, "Dual Mono Chain" }, { 119, "Mid/Side Master" } };
    // Number 2 is row 0, and number 119 is row 117, the last of the 118.
    for (const auto& [number, name] : numbered)
        EXPECT_STREQ (m[(std::size_t) (number - 2)].name, name) << number;
}

TEST (MasterPresets, GenreAndDecadeCountsAndMenus)
{
    const auto& m = kol::presets::masters();
    std::map<juce::String, int> genres, eras;
    juce::StringArray genreOrder;
    for (const auto& p : m)
    {
        ++genres[p.category];
        // Keeps each category at its first appearance, so the comparison below also fixes the
        // order in which the genres start in the table.
        genreOrder.addIfNotAlreadyThere (p.category);
        if (p.era != nullptr)
            ++eras[p.era];
    }
    // Map equality also fails on a category that is not listed here. The counts add up to 30 + 26
    // + 25 + 13 + 24 = 118.
    EXPECT_EQ (genres,
        (std::map<juce::String, int> { { "Rock/Indie", 30 }, { "Pop/Vocals", 26 }, { "Hip-Hop/Electronic", 25 },
            { "Jazz/Acoustic", 13 }, { "Buses & Tools", 24 } }));
    EXPECT_EQ (genreOrder,
        (juce::StringArray { "Rock/Indie", "Pop/Vocals", "Jazz/Acoustic", "Hip-Hop/Electronic", "Buses & Tools" }));
    // These add up to 94, the 118 rows less the 24 tools, which have no era.
    EXPECT_EQ (eras,
        (std::map<juce::String, int> { { "1950s", 10 }, { "1960s", 12 }, { "1970s", 16 }, { "1980s", 16 },
            { "1990s", 10 }, { "2000s", 10 }, { "2010s", 10 }, { "2020s", 10 } }));

    // The decade menu: every preset but the 24 tools (the last 24 rows) sits under exactly one decade.
    for (std::size_t i = 0; i < m.size(); ++i)
    {
        // Rows 94 to 117 must be the tools, so a tool placed among the other presets fails here
        // even when the counts above are right.
        const bool tool = juce::String (m[i].category) == "Buses & Tools";
        EXPECT_EQ (tool, i >= 94) << m[i].name;
        // Each matching decade adds 1, so an era that is absent or spelt differently leaves 0.
        int listed = 0;
        for (const char* decade : decades)
            listed += m[i].era != nullptr && juce::String (m[i].era) == decade;
        EXPECT_EQ (listed, tool ? 0 : 1) << m[i].name;
    }
}

TEST (MasterPresets, TellingPresetsCarryTheirExactSettings)
{
    const auto& m = kol::presets::masters();
    const std::pair<const char*, Settings> cases[] = {
        { "Rockabilly Sun",
            { { "routing.eqModel", 0 }, { "routing.compModel", 4 }, { "eq.pultec.lowFrequencyHz", 1 },
                { "eq.pultec.lowBoost", 4 }, { "eq.pultec.lowAttenuation", 3 }, { "eq.pultec.highFrequencyHz", 4 },
                { "eq.pultec.highBoost", 3 }, { "comp.fairchild670.inputGainDb", 3 },
                { "comp.fairchild670.acThresholdDb", -8 }, { "comp.fairchild670.timeConstant", 1 },
                { "tape.a80.inputDrive", 4 }, { "tape.a80.speed", 0 } } },
        { "Memphis Radio",
            { { "routing.eqModel", 0 }, { "routing.compModel", 1 }, { "routing.limiterModel", 2 },
                { "eq.pultec.lowFrequencyHz", 1 }, { "eq.pultec.lowBoost", 4 }, { "eq.pultec.lowAttenuation", 4 },
                { "eq.pultec.highFrequencyHz", 3 }, { "eq.pultec.highBoost", 4 }, { "comp.neve2254.compIn", 1 },
                { "comp.neve2254.compThresholdDb", -4 }, { "comp.neve2254.compRatio", 2 },
                { "comp.neve2254.compRecoveryMs", 1 }, { "comp.neve2254.compMakeupDb", 3 },
                { "limiter.altec436c.volume", 6 }, { "limiter.altec436c.threshold", 4 },
                { "limiter.altec436c.release", 1 }, { "tape.a80.inputDrive", 3 }, { "tape.a80.speed", 0 } } },
        { "Modern Lacquer",
            { { "routing.preampModel", 1 }, { "routing.eqModel", 5 }, { "routing.compModel", 0 },
                { "routing.tapeModel", 2 }, { "preamp.api312.gain", 0 }, { "preamp.api312.output", 0 },
                { "eq.neve1081.lfGainDb", 1 }, { "eq.neve1081.hfGainDb", 1.5f }, { "comp.sslg.threshold", -8 },
                { "comp.sslg.ratio", 1 }, { "comp.sslg.makeup", 2 }, { "tape.atr102.speed", 1 },
                { "tape.atr102.inputDrive", 1.5f }, { "tape.atr102.headBump", 90 } } },
        { "Dual Mono Chain",
            { { "routing.stereoMode", 1 }, { "comp.sslg.threshold", -3 }, { "comp.sslg.release", 4 } } },
        { "Mid/Side Master",
            { { "routing.stereoMode", 2 }, { "eq.pultec.highFrequencyHz", 5 }, { "eq.pultec.highBoost", 3 },
                { "comp.sslg.threshold", -2.5f }, { "comp.sslg.release", 4 }, { "routing.limiterModel", 1 },
                { "limiter.neve2264.compIn", 0 }, { "limiter.neve2264.limIn", 1 },
                { "limiter.neve2264.limThresholdDb", 13 }, { "limiter.neve2264.limRecoveryMs", 4 } } },
    };
    // Both lists are compared in entry order, so two swapped settings fail as well. The float
    // comparison is exact, which works because whole numbers and halves such as 1.5 and -2.5 have
    // exact float values.
    for (const auto& [name, settings] : cases)
        EXPECT_EQ (settingsOf (presetNamed (m, name)), settings) << name;

    EXPECT_EQ (presetNamed (m, "Podcast Voice").entries.size(), 19u);
    // The place is pinned too: the filter choice is the twelfth of the 19 entries.
    EXPECT_STREQ (presetNamed (m, "Podcast Voice").entries[11].id, "routing.filterModel");
    EXPECT_EQ (presetNamed (m, "Blue Note Mono").entries.size(), 15u);
    EXPECT_EQ (presetNamed (m, "Studer Desk Chain").entries.size(), 14u);
    EXPECT_EQ (presetNamed (m, "Reference Flat").entries.size(), 5u);

    // The shortest and the longest preset, and the only rows that choose a stereo mode, the
    // Studer equaliser, the Ampex machine or the Altec limiter.
    for (const auto& p : m)
    {
        const juce::String name (p.name);
        EXPECT_GE (p.entries.size(), name == "Dual Mono Chain" ? 3u : 4u) << name;
        // The limit of 18 is reached by "Memphis Radio", whose full list stands above, so one more
        // entry there would fail.
        EXPECT_LE (p.entries.size(), name == "Podcast Voice" ? 19u : 18u) << name;
        // Comparing two booleans checks both directions: the named presets must set the mode, and
        // the others must not.
        EXPECT_EQ (sets (p, "routing.stereoMode"),
            name == "Blue Note Mono" || name == "Dual Mono Chain" || name == "Mid/Side Master")
            << name;
        // An unset model reads as -9999 and so counts as a different model.
        EXPECT_EQ (valueIn (p, "routing.eqModel") == 7, name == "Studer Desk Chain") << name;
        EXPECT_EQ (sets (p, "routing.tapeModel"), name == "Modern Lacquer") << name;
        EXPECT_EQ (valueIn (p, "routing.limiterModel") == 2, name == "Memphis Radio") << name;
        // The stage order is set by the routing presets; a master preset must leave it as it is.
        EXPECT_FALSE (sets (p, "routing.order") || sets (p, "routing.eqCompSwap")) << name;
    }
}

TEST (MasterPresets, RecurringSettingGroupsHaveTheirCounts)
{
    // Each counter is raised by the condition that marks its group. The totals after the loop are
    // needed because the range checks inside would not run at all for a group that had vanished.
    int limiter = 0, filter = 0, exciter = 0, exciterChosen = 0, exciterHarmonics = 0;
    int neve = 0, neveChosen = 0, api = 0, studerTape = 0, ampex = 0;
    for (const auto& p : kol::presets::masters())
    {
        const juce::String name (p.name);
        if (valueIn (p, "routing.limiterModel") == 1)
        {
            ++limiter;
            EXPECT_EQ (valueIn (p, "limiter.neve2264.compIn"), 0) << name;
            EXPECT_EQ (valueIn (p, "limiter.neve2264.limIn"), 1) << name;
            const float threshold = valueIn (p, "limiter.neve2264.limThresholdDb");
            // An unset threshold reads as -9999 and fails the range, so this requires the entry as
            // well.
            EXPECT_TRUE (threshold >= 7 && threshold <= 14) << name;
            EXPECT_EQ (valueIn (p, "limiter.neve2264.limRecoveryMs"), 4) << name;
        }
        if (valueIn (p, "routing.filterModel") == 1)
        {
            ++filter;
            EXPECT_EQ (valueIn (p, "eq.ssl9kj.filtersIn"), 1) << name;
            EXPECT_TRUE (sets (p, "eq.ssl9kj.hpfHz") || sets (p, "eq.ssl9kj.lpfHz")) << name;
            // A preset may set just one of the two filters. The fallbacks 20 and 10000 are edges
            // of the allowed ranges, so the unset filter passes here, while the check above
            // catches a preset that sets neither.
            const float hp = valueIn (p, "eq.ssl9kj.hpfHz", 20), lp = valueIn (p, "eq.ssl9kj.lpfHz", 10000);
            EXPECT_TRUE (hp >= 20 && hp <= 80 && lp >= 10000 && lp <= 18000) << name;
        }
        // The group is marked by an explicit bypass of 0; a preset that does not mention the
        // bypass is not counted.
        if (valueIn (p, "exciter.aphex204.bypass") == 0)
        {
            ++exciter;
            // The comparison adds 0 or 1. The total is 15 of 16, so one preset switches the
            // exciter on without setting the model to 0.
            exciterChosen += valueIn (p, "routing.exciterModel") == 0;
            exciterHarmonics += sets (p, "exciter.aphex204.harmonics");
            const float tune = valueIn (p, "exciter.aphex204.tuneHz"), mix = valueIn (p, "exciter.aphex204.mix");
            EXPECT_TRUE (tune >= 3200 && tune <= 5800 && mix >= 12 && mix <= 25) << name;
        }
        // Marked by the drive entry and not by the model choice: of the 22 presets that set the
        // drive, 8 also set routing.preampModel to 0.
        if (sets (p, "preamp.neve1073.drive"))
        {
            ++neve;
            neveChosen += valueIn (p, "routing.preampModel") == 0;
            const float drive = valueIn (p, "preamp.neve1073.drive");
            EXPECT_TRUE (drive >= 20 && drive <= 65) << name;
            EXPECT_EQ (valueIn (p, "preamp.neve1073.autoGain"), 1) << name;
        }
        // This group goes by the model choice instead. Both levels must be written out as 0, since
        // an unset one reads as -9999 and fails.
        if (valueIn (p, "routing.preampModel") == 1)
        {
            ++api;
            EXPECT_EQ (valueIn (p, "preamp.api312.gain"), 0) << name;
            EXPECT_EQ (valueIn (p, "preamp.api312.output"), 0) << name;
        }
        if (sets (p, "tape.a80.inputDrive"))
        {
            ++studerTape;
            const float drive = valueIn (p, "tape.a80.inputDrive");
            EXPECT_TRUE (drive >= -2 && drive <= 7) << name;
        }
        // The settings test above lets a single preset set routing.tapeModel; this count adds that
        // its value is 2.
        ampex += valueIn (p, "routing.tapeModel") == 2;
    }
    EXPECT_EQ (limiter, 34);
    EXPECT_EQ (filter, 29);
    EXPECT_EQ (exciter, 16);
    EXPECT_EQ (exciterChosen, 15);
    EXPECT_EQ (exciterHarmonics, 7);
    EXPECT_EQ (neve, 22);
    EXPECT_EQ (neveChosen, 8);
    EXPECT_EQ (api, 11);
    EXPECT_EQ (studerTape, 79);
    EXPECT_EQ (ampex, 1);
}

TEST (RoutingPresets, SeventeenPresetsWithTheirStageOrders)
{
    const auto& r = kol::presets::routing();
    // The array of orders below has 17 elements and is indexed by row, so a longer table must stop
    // here.
    ASSERT_EQ (r.size(), 17u);

    const char* const orders[] = { "PECTX", "PCETX", "PECTX", "PECTX", "PCETX", "PECTX", "PECTX", "PECTX", "PECTX",
        "PECTX", "PECTX", "PECTX", "PECXT", "PCETX", "PCETX", "TPECX", "PECXT" };
    for (std::size_t i = 0; i < r.size(); ++i)
    {
        const juce::String name (r[i].name);
        EXPECT_STREQ (r[i].category, i == 0 || i == 14 ? "Mastering" : "Channel") << name;
        EXPECT_EQ (r[i].era, nullptr) << name;
        // Fatal, because for an unset order stageOrder would get -9999 and pick outside its pool.
        ASSERT_TRUE (sets (r[i], "routing.order")) << name;
        EXPECT_STREQ (r[i].entries.back().id, "routing.order") << name;
        // Order 1, for example, decodes to PECXT: the first three picks are 0, and the fourth
        // takes X from the remaining TX.
        EXPECT_EQ (stageOrder ((int)valueIn (r[i], "routing.order")), orders[i]) << name;
    }

    const Settings standard { { "routing.preampModel", 0 }, { "routing.eqModel", 0 }, { "routing.compModel", 0 },
        { "routing.tapeModel", 0 }, { "routing.exciterModel", 0 }, { "routing.order", 0 } };
    EXPECT_STREQ (r.front().name, "Standard Mastering");
    EXPECT_EQ (settingsOf (r.front()), standard);

    // The preamp, tape and exciter models stay unset here; order 6 puts C before E, as PCETX.
    const Settings nyStyle { { "routing.eqModel", 1 }, { "routing.compModel", 0 }, { "routing.order", 6 } };
    EXPECT_EQ (settingsOf (presetNamed (r, "Comp -> EQ (NY Style)")), nyStyle);

    // 72 is 3 * 24, which brings the fourth letter, T, to the front: TPECX.
    const Settings tapeFirst { { "routing.preampModel", 0 }, { "routing.eqModel", 0 }, { "routing.compModel", 0 },
        { "routing.tapeModel", 0 }, { "routing.exciterModel", 1 }, { "routing.order", 72 } };
    EXPECT_EQ (settingsOf (presetNamed (r, "Tape First, Then Sweeten")), tapeFirst);

    // Order 0 is the plain PECTX and is still written out, because each routing preset must end
    // with an order entry.
    const Settings minimal { { "routing.preampModel", 2 }, { "routing.eqModel", 6 }, { "routing.compModel", 2 },
        { "routing.tapeModel", 1 }, { "routing.exciterModel", 1 }, { "routing.order", 0 } };
    EXPECT_EQ (settingsOf (presetNamed (r, "Minimal  -  Filter + Limiter")), minimal);
}

} // namespace
