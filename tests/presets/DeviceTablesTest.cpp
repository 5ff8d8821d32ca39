/*
 * Pins the contents of the factory preset tables, so that a change to the data shows up as a
 * failing test. The expected keys, counts, names and values are literals here, compared with what
 * devices(), bundles() and filterPresets() return; no processor is involved. The first tests check
 * the shape of the tables and the later ones look into single presets. The tests share no state of
 * their own and need no order. A deliberate change to a table often needs several literals
 * changed: one more device preset alters its key's size, a category count and the grand total.
 */
#include "PresetTestSupport.h"

#include "presets/DevicePresets.h"

#include <gtest/gtest.h>

namespace
{

using kol::presets::PresetTable;
using kol::test::countCategory;
using kol::test::presetNamed;
using kol::test::settingsOf;
using Settings = std::vector<std::pair<juce::String, float>>;

// Keeps the table's iteration order, which lets the caller check the order of the keys as well as
// their presence.
juce::StringArray keysOf (const PresetTable& table)
{
    juce::StringArray keys;
    for (const auto& [key, list] : table)
        keys.add (key);
    return keys;
}

// Adds up the presets of all keys, so a name that occurs twice counts twice and an empty table
// gives 0.
std::size_t presetCount (const PresetTable& table)
{
    std::size_t n = 0;
    for (const auto& [key, list] : table)
        n += list.size();
    return n;
}

TEST (DevicePresets, HoldTheKeysInCodePointOrderWithTheirCounts)
{
    // StringArray equality depends on order, so a new key must go in at its sorted place. Digits
    // sort before letters, which puts "comp.ssl9kj" ahead of "comp.sslg", and a key sorts before a
    // longer one that it begins, as with "limiter.dbx160" and "limiter.dbx160x".
    const auto& devices = kol::presets::devices();
    const juce::StringArray expected { "comp.fairchild670", "comp.la2a", "comp.neve2254", "comp.neve33609",
        "comp.ssl9kj", "comp.sslg", "comp.urei1176", "eq.api550a", "eq.arange", "eq.neve1073", "eq.neve1081",
        "eq.pultec", "eq.ssl9kj", "eq.studer017", "exciter.aphex204", "filter.hlf3c", "filter.urei565",
        "limiter.altec436c", "limiter.dbx160", "limiter.dbx160x", "limiter.neve2264", "limiter.pye4060", "meter.bridge",
        "preamp.api312", "preamp.neve1073", "preamp.ssl9kj", "tape.a80", "tape.atr102" };
    EXPECT_EQ (keysOf (devices), expected);
    // 28 keys with 20 presets each, plus the one extra under "eq.pultec": 28 * 20 + 1 = 561.
    EXPECT_EQ (presetCount (devices), 561u);

    for (const auto& [key, list] : devices)
    {
        // The one key that departs from the 10 + 10 split, with an eleventh Channel preset. Since
        // the two category counts add up to the list size, a preset with a third or misspelt
        // category would fail here even if the size stayed right.
        const bool pultec = key == "eq.pultec";
        EXPECT_EQ (list.size(), pultec ? 21u : 20u) << key;
        EXPECT_EQ (countCategory (list, "Mastering"), 10) << key;
        EXPECT_EQ (countCategory (list, "Channel"), pultec ? 11 : 10) << key;
    }
}

TEST (DevicePresets, BundleAndFilterTablesHoldTheirCounts)
{
    // In each row total equals mastering plus channel, for example 7 + 14 = 21 for
    // "filter.neve1081", which leaves no room for a preset in another category.
    struct Expected
    {
        const char* key;
        std::size_t total;
        int mastering;
        int channel;
    };
    const std::pair<const PresetTable*, std::vector<Expected>> tables[] = {
        { &kol::presets::bundles(), { { "device.neve1073", 20, 10, 10 }, { "device.ssl9kj", 19, 10, 9 } } },
        { &kol::presets::filterPresets(),
            { { "filter.neve1073", 16, 7, 9 }, { "filter.neve1081", 21, 7, 14 }, { "filter.ssl9kj", 22, 8, 14 } } },
    };
    for (const auto& [table, keys] : tables)
    {
        // Equal sizes, together with finding each expected key below, prove that the table has no
        // additional keys.
        ASSERT_EQ (table->size(), keys.size());
        for (const auto& e : keys)
        {
            const auto it = table->find (e.key);
            // Has to be an ASSERT, because the lines after it dereference the iterator; a missing
            // key ends the test here instead.
            ASSERT_NE (it, table->end()) << e.key;
            EXPECT_EQ (it->second.size(), e.total) << e.key;
            EXPECT_EQ (countCategory (it->second, "Mastering"), e.mastering) << e.key;
            EXPECT_EQ (countCategory (it->second, "Channel"), e.channel) << e.key;
        }
    }
    // The sums of the rows above: 20 + 19 = 39 for the bundles, and 16 + 21 + 22 = 59 for the
    // filters.
    EXPECT_EQ (presetCount (kol::presets::bundles()), 39u);
    EXPECT_EQ (presetCount (kol::presets::filterPresets()), 59u);
}

TEST (DevicePresets, LookupsAreExactAndNeverFallBack)
{
    const PresetTable* all[] = { &kol::presets::devices(), &kol::presets::bundles(), &kol::presets::filterPresets() };

    // Some of these keys do exist, but in another table: "filter.neve1073" belongs to
    // filterPresets() and "device.neve1073" to bundles(). Finding one among the devices would mean
    // that the tables had been mixed.
    for (const char* key : { "filter.clean", "limiter.modern", "filter.neve1073", "filter.ssl9kj", "device.neve1073" })
        EXPECT_EQ (kol::presets::devices().count (key), 0u) << key;

    EXPECT_EQ (kol::presets::filterPresets().at ("filter.neve1073").size(), 16u);

    // Keys are case-sensitive in all three tables. count() is used because it reports a missing
    // key as 0, where at() would throw.
    for (const auto* table : all)
        for (const char* key : { "EQ.PULTEC", "Eq.pultec", "DEVICE.NEVE1073", "Filter.neve1073" })
            EXPECT_EQ (table->count (key), 0u) << key;
}

TEST (DevicePresets, TellingPresetsCarryTheirExactSettings)
{
    // One preset written out in full. A key may appear in several cases, as "comp.sslg" does,
    // because the preset is found by key and name together.
    struct Case
    {
        const char* key;
        const char* name;
        const char* category;
        Settings settings;
    };
    const auto& d = kol::presets::devices();
    const Case cases[] = {
        { "comp.fairchild670", "Mono Crush", "Channel",
            { { "comp.fairchild670.inputGainDb", 8 }, { "comp.fairchild670.acThresholdDb", -14 },
                { "comp.fairchild670.dcThresholdDb", 6 }, { "comp.fairchild670.timeConstant", 1 },
                { "comp.fairchild670.outputDb", -2 } } },
        { "comp.la2a", "Limit Mode", "Channel",
            { { "comp.la2a.peakReduction", 55 }, { "comp.la2a.mode", 1 }, { "comp.la2a.gainDb", 3 } } },
        { "comp.neve33609", "Peak Safety", "Mastering",
            { { "comp.neve33609.limIn", 1 }, { "comp.neve33609.limLevelDb", 10 }, { "comp.neve33609.limAttackMs", 0 },
                { "comp.neve33609.limRecoveryMs", 2 }, { "comp.neve33609.compIn", 0 } } },
        { "comp.ssl9kj", "Limiter-ish", "Channel",
            { { "comp.ssl9kj.threshold", -6 }, { "comp.ssl9kj.ratio", 20 }, { "comp.ssl9kj.release", 0.1f },
                { "comp.ssl9kj.fast", 1 }, { "comp.ssl9kj.peak", 1 } } },
        { "comp.sslg", "Fade Out", "Mastering",
            { { "comp.sslg.threshold", -4 }, { "comp.sslg.autoFade", 1 }, { "comp.sslg.fadeRate", 8 } } },
        { "comp.sslg", "Parallel Crush", "Channel",
            { { "comp.sslg.threshold", -12 }, { "comp.sslg.ratio", 2 }, { "comp.sslg.attack", 0 },
                { "comp.sslg.release", 0 }, { "comp.sslg.makeup", 6 }, { "comp.sslg.mix", 50 } } },
        { "comp.urei1176", "All-Buttons Nuke", "Channel",
            { { "comp.urei1176.inputDb", 10 }, { "comp.urei1176.ratio", 3 }, { "comp.urei1176.allButtons", 1 },
                { "comp.urei1176.attackUs", 20 }, { "comp.urei1176.releaseMs", 80 },
                { "comp.urei1176.outputDb", 4 } } },
        { "eq.pultec", "Full Trick", "Channel",
            { { "eq.pultec.lowFrequencyHz", 1 }, { "eq.pultec.lowBoost", 7 }, { "eq.pultec.lowAttenuation", 7 },
                { "eq.pultec.highFrequencyHz", 5 }, { "eq.pultec.highBoost", 3 } } },
        { "eq.ssl9kj", "E-Drive Cut", "Channel",
            { { "eq.ssl9kj.eSeries", 1 }, { "eq.ssl9kj.hmfFrequencyHz", 2800 }, { "eq.ssl9kj.hmfGainDb", -3 } } },
        { "exciter.aphex204", "Low Punch", "Mastering",
            { { "exciter.aphex204.bbTuneHz", 60 }, { "exciter.aphex204.bbDrive", 30 },
                { "exciter.aphex204.bbMix", 15 } } },
        { "filter.hlf3c", "Telephone", "Channel", { { "filter.hlf3c.hpf", 8 }, { "filter.hlf3c.lpf", 4 } } },
        { "filter.urei565", "Presence Peak 3k", "Channel",
            { { "filter.urei565.np1Hz", 30 }, { "filter.urei565.np1Range", 3 }, { "filter.urei565.np1Bal", 0.5f } } },
        { "limiter.pye4060", "Gated Room", "Channel",
            { { "limiter.pye4060.threshold", 0 }, { "limiter.pye4060.ratio", 1 }, { "limiter.pye4060.decay", 2 },
                { "limiter.pye4060.gateOn", 1 }, { "limiter.pye4060.gateThreshold", -40 } } },
        { "preamp.api312", "[GAIN DEMO] 3:1 Warm", "Mastering",
            { { "preamp.api312.gain", 45 }, { "preamp.api312.ratio31", 1 }, { "preamp.api312.output", 2 } } },
        { "preamp.ssl9kj", "Pad -20 + Gain", "Channel", { { "preamp.ssl9kj.gain", 65 }, { "preamp.ssl9kj.pad", 1 } } },
        { "tape.a80", "Half Mix", "Mastering", { { "tape.a80.inputDrive", 5 }, { "tape.a80.mix", 50 } } },
        { "meter.bridge", "ATSC A/85", "Channel",
            { { "meter.bridge.targetLufs", -24 }, { "meter.bridge.targetTp", -2 } } },
    };
    for (const auto& c : cases)
    {
        const auto& preset = presetNamed (d, c.key, c.name);
        // Compares whole vectors, so the number of settings and their order matter as well as the
        // values. Floats are compared without tolerance: an expected 0.1f passes only if the
        // table's value is that same float.
        EXPECT_EQ (settingsOf (preset), c.settings) << c.key << " " << c.name;
        // Compares the text of the two C strings; EXPECT_EQ would compare their addresses.
        EXPECT_STREQ (preset.category, c.category) << c.name;
    }
}

// Guards the position of each key's first preset, so putting a new preset at the head of a list
// fails even though lookups by name still work. The list below names all 28 device keys, but a key
// added later is noticed by the key order test, not by this one.
TEST (DevicePresets, EveryKeyStartsWithItsTellingPreset)
{
    const std::pair<const char*, const char*> firsts[] = {
        { "comp.fairchild670", "Glue TC2" },
        { "comp.la2a", "Gentle Leveler" },
        { "comp.neve2254", "Warm Glue 2:1" },
        { "comp.neve33609", "Mastering Glue 1.5" },
        { "comp.ssl9kj", "Vocal Smooth" },
        { "comp.sslg", "Glue 2 dB" },
        { "comp.urei1176", "Fast 4:1 Bus" },
        { "eq.api550a", "API Punch" },
        { "eq.arange", "Trident Warmth" },
        { "eq.neve1073", "Sheen 12k" },
        { "eq.neve1081", "Sheen 10k" },
        { "eq.pultec", "Pultec Trick 30" },
        { "eq.ssl9kj", "Surgical Bus" },
        { "eq.studer017", "Desk Gentle" },
        { "exciter.aphex204", "Subtle Shine" },
        { "filter.hlf3c", "Rumble Cut 50" },
        { "filter.urei565", "Rumble Cut 30" },
        { "limiter.altec436c", "Vocal Leveler" },
        { "limiter.dbx160", "Vocal" },
        { "limiter.dbx160x", "Vocal" },
        { "limiter.neve2264", "Vocal Leveler" },
        { "limiter.pye4060", "Vocal" },
        { "meter.bridge", "Spotify" },
        { "preamp.api312", "[GAIN DEMO] Unity Colour" },
        { "preamp.neve1073", "[DRIVE DEMO] Transformer Kiss" },
        { "preamp.ssl9kj", "Line Unity" },
        { "tape.a80", "Clean 30 ips" },
        { "tape.atr102", "Clean Master 30" },
    };
    for (const auto& [key, name] : firsts)
        EXPECT_STREQ (kol::presets::devices().at (key).front().name, name) << key;

    const Settings kiss { { "preamp.neve1073.drive", 10 }, { "preamp.neve1073.autoGain", 1 } };
    EXPECT_EQ (settingsOf (kol::presets::devices().at ("preamp.neve1073").front()), kiss);

    // A bundle covers several modules in one preset: this one starts with a preamp setting and
    // ends with a compressor setting. Its size and its two ends are checked, while the entries
    // between them are not compared.
    const auto& bundleVocal = kol::presets::bundles().at ("device.ssl9kj").front();
    EXPECT_STREQ (bundleVocal.name, "Vocal");
    EXPECT_EQ (bundleVocal.entries.size(), 14u);
    EXPECT_STREQ (bundleVocal.entries.front().id, "preamp.ssl9kj.gain");
    EXPECT_STREQ (bundleVocal.entries.back().id, "comp.ssl9kj.peak");
}

// The bypass entry is tied to the position in the list: indexes 0 to 7 carry it with the value 0,
// and from index 8 on it must be absent. Absence matters, because a preset applied without a reset
// leaves unlisted parameters alone, so those later presets keep a bypassed exciter bypassed.
// Moving a preset across that boundary breaks the test.
TEST (DevicePresets, OnlyTheFirstEightExciterPresetsSwitchTheExciterIn)
{
    const auto& list = kol::presets::devices().at ("exciter.aphex204");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const auto& entries = list[i].entries;
        // The ID is turned into a juce::String so that its characters are compared; == on two C
        // strings would compare pointers.
        const auto bypass = std::find_if (entries.begin(), entries.end(),
            [] (const auto& e) { return juce::String (e.id) == "exciter.aphex204.bypass"; });
        if (i < 8)
        {
            // Stops the test when the entry is missing, as the next line reads through the
            // iterator.
            ASSERT_NE (bypass, entries.end()) << list[i].name;
            EXPECT_EQ (bypass->value, 0.0f) << list[i].name;
        }
        else
        {
            EXPECT_EQ (bypass, entries.end()) << list[i].name;
        }
    }
}

// A name is not unique within a key, so code that looks up presets by name alone can reach the
// wrong one. The last argument of presetNamed tells the repeats apart, 0 for the first and 1 for
// the second.
TEST (DevicePresets, RepeatedNamesKeepTheirOwnSettings)
{
    const std::pair<const char*, const char*> repeats[] = {
        { "exciter.aphex204", "Vocal Air" },
        { "comp.neve2254", "Vocal Cream" },
        { "eq.neve1081", "Vocal Detail" },
    };
    for (const auto& [key, name] : repeats)
        EXPECT_NE (settingsOf (presetNamed (kol::presets::devices(), key, name, 0)),
            settingsOf (presetNamed (kol::presets::devices(), key, name, 1)))
            << key << " " << name;

    // Here the repeats are told apart by category: each of these lists has two presets called
    // "Open", and the two must not share one.
    for (const char* key : { "filter.neve1081", "filter.ssl9kj" })
    {
        const auto& first = presetNamed (kol::presets::filterPresets(), key, "Open", 0);
        const auto& second = presetNamed (kol::presets::filterPresets(), key, "Open", 1);
        EXPECT_STRNE (first.category, second.category) << key;
    }

    int sumShine = 0;
    // Each comparison pair yields a bool that adds 1 or 0, so the sum is the number of Mastering
    // presets with that name. Exactly one is expected, which catches both a lost and a doubled
    // entry.
    for (const auto& preset : kol::presets::devices().at ("eq.pultec"))
        sumShine += juce::String (preset.name) == "Sum Shine" && juce::String (preset.category) == "Mastering";
    EXPECT_EQ (sumShine, 1);
}

TEST (DevicePresets, SslFilterPresetsWithoutALowPassLeaveItFullyOpen)
{
    // A low-pass meant to stay out of the way sits at the top of its range (fully open), never
    // at the bottom, where it would cut everything above 3 kHz.
    for (const char* name : { "Clean 30", "Kick 20", "Snare 150", "Mud 250" })
    {
        const auto& preset = presetNamed (kol::presets::filterPresets(), "filter.ssl9kj", name);
        // Makes the indexes 0 and 2 below valid. The entry at index 1 is left unchecked, so it may
        // differ between these presets.
        ASSERT_EQ (preset.entries.size(), 3u) << name;
        EXPECT_STREQ (preset.entries[0].id, "eq.ssl9kj.filtersIn");
        EXPECT_EQ (preset.entries[0].value, 1.0f);
        EXPECT_STREQ (preset.entries[2].id, "eq.ssl9kj.lpfHz");
        EXPECT_EQ (preset.entries[2].value, 22000.0f) << name;
    }

    // The name speaks of 270 and 3.9k while the entries hold 5 and 1, so the stored values cannot
    // be read off the name and are pinned here.
    const Settings telephone { { "eq.neve1081.hpfHz", 5 }, { "eq.neve1081.lpfKhz", 1 } };
    EXPECT_EQ (
        settingsOf (presetNamed (kol::presets::filterPresets(), "filter.neve1081", "Telephone 270 / 3.9k")), telephone);
}

} // namespace
