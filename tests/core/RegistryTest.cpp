/*
 * Pins the parameter registry, the single table of rows from which the framework's parameters are
 * built. The first tests look at the raw rows: their order, the rules each kind has to keep, and a
 * sample of exact values. The later ones go through a parameter tree built from ID prefixes, to
 * show that ranges, labels and flags survive the conversion into JUCE parameters. Row order
 * matters throughout, because a layout takes its rows in registry order whatever the order of the
 * prefixes.
 */
#include "core/ParameterRegistry.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{

using LayoutParams = kol::test::ParameterTree;

TEST (Registry, HoldsEveryRowInRegistryOrder)
{
    const auto& rows = kol::allParameters();
    // The same total appears in the prefix cases further down, so adding or removing a row means
    // changing both places.
    ASSERT_EQ (rows.size(), 267u);
    EXPECT_STREQ (rows.front().id, "input.trim");
    EXPECT_STREQ (rows[7].id, "routing.compModel");
    EXPECT_STREQ (rows.back().id, "noise.enabled");

    // Family boundaries in registry order: each family's first row follows the previous family.
    const std::vector<std::pair<const char*, const char*>> neighbours {
        { "filter.clean.bypass", "filter.ssl9kj.bypass" },
        { "filter.urei565.bypass", "filter.urei565.np1Hz" },
        { "filter.urei565.np2Bal", "eq.pultec.lowFrequencyHz" },
        { "eq.neve1081.bypass", "comp.sslg.threshold" },
        { "comp.neve2254.bypass", "limiter.altec436c.threshold" },
        { "limiter.neve2264.bypass", "comp.neve33609.compThresholdDb" },
        { "comp.urei1176.bypass", "preamp.neve1073.drive" },
        { "exciter.aphex204.bypass", "limiter.modern.ceiling" },
        { "psu.noise", "meter.peakHold" },
        { "meter.target", "meter.bridge.vu" },
        { "meter.bridge.targetTp", "global.bypass" },
    };
    for (const auto& pair : neighbours)
    {
        const auto* before = pair.first;
        const auto* after = pair.second;
        // Wrapping the ID in a juce::String compares the text; comparing two const char pointers
        // would compare addresses.
        auto it = std::find_if (
            rows.begin(), rows.end(), [before] (const auto& r) { return juce::String (r.id) == before; });
        ASSERT_NE (it, rows.end()) << before;
        // Stops before the next line reads the row after this one, which does not exist if the
        // match is the last row.
        ASSERT_NE (it + 1, rows.end()) << before;
        EXPECT_STREQ ((it + 1)->id, after);
    }
}

TEST (Registry, IsBuiltOnceAndNeverMoves)
{
    // Each thread writes only its own slot, so the array needs no lock, and joining the threads
    // before the slots are read makes the writes visible here.
    const std::vector<kol::ParamDescriptor>* seen[4] {};
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back ([&s] { s = &kol::allParameters(); });
    for (auto& t : threads)
        t.join();
    for (auto* s : seen)
        EXPECT_EQ (s, &kol::allParameters());
    EXPECT_EQ (kol::allParameters().data(), kol::allParameters().data());
}

TEST (Registry, InvariantsHoldForEveryRow)
{
    std::set<std::string> ids;
    for (const auto& row : kol::allParameters())
    {
        SCOPED_TRACE (row.id);
        EXPECT_TRUE (ids.insert (row.id).second) << "duplicate ID";
        // This holds for each kind, including Choice and Bool, whose values also move in steps.
        EXPECT_GT (row.step, 0.0f);
        ASSERT_NE (row.name, nullptr);

        switch (row.kind)
        {
        case kol::Choice:
            // The loop at the end of this case reads through the pointer, so a null has to end the
            // test here.
            ASSERT_NE (row.choices, nullptr);
            EXPECT_GT (row.numChoices, 0);
            EXPECT_EQ (row.minValue, 0.0f);
            EXPECT_EQ (row.maxValue, float (row.numChoices - 1));
            // The default of a choice is an index, so it has to be whole and below the number of
            // choices: "meter.target" has four choices and starts at 2.
            EXPECT_EQ (row.defaultValue, std::floor (row.defaultValue));
            EXPECT_GE (row.defaultValue, 0.0f);
            EXPECT_LT (row.defaultValue, float (row.numChoices));
            EXPECT_EQ (row.skewCentre, 0.0f);
            for (int i = 0; i < row.numChoices; ++i)
                EXPECT_NE (row.choices[i], nullptr);
            break;
        case kol::Bool:
            EXPECT_EQ (row.minValue, 0.0f);
            EXPECT_EQ (row.maxValue, 1.0f);
            EXPECT_TRUE (row.defaultValue == 0.0f || row.defaultValue == 1.0f);
            EXPECT_EQ (row.unit, nullptr);
            EXPECT_EQ (row.choices, nullptr);
            EXPECT_EQ (row.skewCentre, 0.0f);
            break;
        // Float and Stepped rows both land here; neither may carry a choice list.
        default:
            EXPECT_EQ (row.choices, nullptr);
            EXPECT_EQ (row.numChoices, 0);
            EXPECT_GE (row.defaultValue, row.minValue);
            EXPECT_LE (row.defaultValue, row.maxValue);
            // A centre of 0 means that the row has no skew. Any other centre has to lie strictly
            // inside the range, because at either end the skew formula would take the logarithm of
            // 0 or divide by the logarithm of 1.
            if (row.skewCentre != 0.0f)
            {
                EXPECT_GT (row.skewCentre, row.minValue);
                EXPECT_LT (row.skewCentre, row.maxValue);
            }
            break;
        }

        const juce::String id (row.id);
        // The routing, quality and meter rows are closed to automation and marked as meta
        // parameters. "noise.enabled" is the one row that is both automatable and meta, hence its
        // separate mention below.
        const bool hostOnly = id.startsWith ("routing.") || id == "quality.mode" || id.startsWith ("meter.");
        EXPECT_EQ (row.automatable, !hostOnly);
        EXPECT_EQ (row.meta, hostOnly || id == "noise.enabled");
    }

    const auto steppedRows = std::count_if (kol::allParameters().begin(), kol::allParameters().end(),
        [] (const auto& r) { return r.kind == kol::Stepped; });
    // The spot checks below show which row this is: "routing.order", running from -1 to 119.
    EXPECT_EQ (steppedRows, 1);

    // A null unit and an empty one are different things in the table. The null test has to come
    // first, because the second condition reads the first character.
    const auto emptyUnits = std::count_if (kol::allParameters().begin(), kol::allParameters().end(),
        [] (const auto& r) { return r.unit != nullptr && *r.unit == 0; });
    EXPECT_EQ (emptyUnits, 9);
}

// The expected contents of one row. The four floats stand in the order minimum, maximum, default,
// step, so "eq.ssl9kj.hmfQ" runs from 0.5 to 7, starts at 2.5 and moves by 0.1. A skewCentre of 0
// means a linear range.
struct RowCase
{
    const char* id;
    const char* name;
    int kind;
    float minValue, maxValue, defaultValue, step;
    const char* unit;
    int numChoices;
    float skewCentre;
};

TEST (Registry, SpotChecksAgainstTheTables)
{
    const RowCase cases[] = {
        { "input.trim", "Input Trim", kol::Float, -12, 12, 0, 0.1f, "dB", 0, 0 },
        { "routing.order", "Signal Path Order", kol::Stepped, -1, 119, -1, 1, nullptr, 0, 0 },
        { "routing.eqModel", "EQ Model", kol::Choice, 0, 7, 0, 1, nullptr, 8, 0 },
        { "filter.clean.hpfHz", "HPF", kol::Float, 5, 20000, 20, 0.1f, "Hz", 0, 200 },
        { "filter.clean.lpfSlope", "LPF Slope", kol::Choice, 0, 5, 1, 1, "dB/oct", 6, 0 },
        { "comp.ssl9kj.ratio", "9KJ Comp Ratio", kol::Float, 1, 20, 2, 0.1f, ":1", 0, 4 },
        { "comp.ssl9kj.link", "9KJ Comp Link", kol::Bool, 0, 1, 1, 1, nullptr, 0, 0 },
        { "filter.urei565.np2Range", "565 N/P2 Range", kol::Choice, 0, 3, 0, 1, "", 4, 0 },
        { "filter.urei565.np1Hz", "565 N/P1 Freq", kol::Float, 20, 220, 100, 1, "", 0, 70 },
        { "filter.urei565.np1Bal", "565 N/P1 Balance", kol::Float, -1, 1, 0, 0.01f, "", 0, 0 },
        { "eq.pultec.bandwidth", "Pul Bandwidth", kol::Float, 0, 10, 5, 0.1f, nullptr, 0, 0 },
        { "eq.api550a.midGainDb", "API Mid Gain", kol::Choice, 0, 10, 5, 1, "dB", 11, 0 },
        { "eq.neve1073.midFrequencyHz", "1073 Mid Freq", kol::Choice, 0, 6, 3, 1, "Hz", 7, 0 },
        { "eq.neve1081.lpfKhz", "1081 LPF", kol::Choice, 0, 6, 0, 1, "Hz", 7, 0 },
        { "eq.ssl9kj.hmfQ", "9KJ HMF Q", kol::Float, 0.5f, 7, 2.5f, 0.1f, nullptr, 0, 0 },
        { "eq.studer017.trebleDb", "017 Treble", kol::Float, -8, 8, 0, 2, "dB", 0, 0 },
        { "comp.sslg.release", "SSLG Release", kol::Choice, 0, 4, 4, 1, "s", 5, 0 },
        { "limiter.altec436c.volume", "436C Volume", kol::Float, 0, 10, 5, 0.1f, "", 0, 0 },
        { "limiter.dbx160.ratio", "160 Compression", kol::Choice, 0, 8, 2, 1, ":1", 9, 0 },
        { "limiter.dbx160x.ratio", "160X Compression", kol::Choice, 0, 9, 1, 1, ":1", 10, 0 },
        { "limiter.pye4060.gateThreshold", "4060 Noisegate Threshold", kol::Float, -50, -20, -50, 0.5f, "dB", 0, 0 },
        { "comp.neve33609.limRecoveryMs", "33609 Limiter Recovery", kol::Choice, 0, 5, 3, 1, "ms", 6, 0 },
        { "comp.urei1176.attackUs", "1176 Attack", kol::Float, 20, 800, 200, 10, "us", 0, 0 },
        { "preamp.ssl9kj.gain", "9KJ Mic Gain", kol::Float, 15, 75, 45, 0.5f, "dB", 0, 0 },
        { "tape.atr102.inputDrive", "ATR Drive", kol::Float, -12, 12, 0, 0.5f, "dB", 0, 0 },
        { "exciter.aphex204.tuneHz", "Exciter Tune", kol::Float, 800, 6000, 3500, 1, "Hz", 0, 3500 },
        { "exciter.aphex204.bypass", "Exciter Bypass", kol::Bool, 0, 1, 1, 1, nullptr, 0, 0 },
        { "meter.target", "LUFS Target", kol::Choice, 0, 3, 2, 1, "LUFS", 4, 0 },
        { "meter.bridge.targetTp", "True Peak Target", kol::Float, -6, 0, -1, 0.1f, "dBTP", 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto* row = kol::findParameter (c.id);
        ASSERT_NE (row, nullptr);
        EXPECT_STREQ (row->name, c.name);
        EXPECT_EQ (row->kind, c.kind);
        EXPECT_FLOAT_EQ (row->minValue, c.minValue);
        EXPECT_FLOAT_EQ (row->maxValue, c.maxValue);
        EXPECT_FLOAT_EQ (row->defaultValue, c.defaultValue);
        EXPECT_FLOAT_EQ (row->step, c.step);
        // A null in the case demands a null in the row, so an empty unit does not pass for a
        // missing one.
        if (c.unit == nullptr)
            EXPECT_EQ (row->unit, nullptr);
        else
            EXPECT_STREQ (row->unit, c.unit);
        EXPECT_EQ (row->numChoices, c.numChoices);
        EXPECT_FLOAT_EQ (row->skewCentre, c.skewCentre);
    }

    EXPECT_STREQ (kol::findParameter ("routing.eqModel")->choices[7], "Studer Input EQ");
    // A choice index is not the value it shows: position 5 of this gain switch is the one labelled
    // 0.
    EXPECT_STREQ (kol::findParameter ("eq.api550a.lowGainDb")->choices[5], "0");
}

TEST (Registry, SkewsPutTheCentreMidTravel)
{
    // The expected skew is ln 0.5 / ln ((centre - min) / (max - min)). For "filter.clean.hpfHz"
    // that is (200 - 5) / (20000 - 5) = 0.00975, giving 0.1497. A centre above the middle of the
    // range gives more than 1, as with "exciter.aphex204.tuneHz", and a row without a centre gives
    // exactly 1.
    const std::pair<const char*, float> skews[] = {
        { "filter.clean.hpfHz", 0.14970f },
        { "filter.clean.lpfHz", 0.63093f },
        { "comp.ssl9kj.ratio", 0.37552f },
        { "comp.ssl9kj.release", 0.33744f },
        { "filter.urei565.hpfHz", 0.43068f },
        { "filter.urei565.lpfHz", 0.51921f },
        { "filter.urei565.np1Hz", 0.5f },
        { "exciter.aphex204.tuneHz", 1.05758f },
        { "exciter.aphex204.bbTuneHz", 0.67321f },
        { "input.trim", 1.0f },
    };
    for (const auto& [id, skew] : skews)
        EXPECT_NEAR (kol::skewFor (*kol::findParameter (id)), skew, 5e-5f) << id;

    LayoutParams all ({});
    // The same rule seen through the framework: the normalised position 0.5 has to convert to the
    // centre, 200 Hz here and 20000 Hz for the low-pass.
    EXPECT_NEAR (all.get ("filter.clean.hpfHz")->convertFrom0to1 (0.5f), 200.0f, 0.05f);
    EXPECT_NEAR (all.get ("filter.clean.lpfHz")->convertFrom0to1 (0.5f), 20000.0f, 2.0f);
}

// The prefixes to ask for and the layout expected from them. The first and last IDs are null when
// no row matches, and the test moves on before reading them.
struct PrefixCase
{
    juce::StringArray prefixes;
    int expectedCount;
    const char* first;
    const char* last;
};

TEST (Registry, LayoutTakesRowsByPrefixInRegistryOrder)
{
    // A prefix is matched as plain text with regard to letter case. "limiter.dbx160" therefore
    // takes 12 rows, those of the 160X included, while the trailing dot narrows it to 5. An empty
    // list or an empty prefix takes the whole registry. Repeated or overlapping prefixes add no
    // row twice, and asking for the preamp before the EQ still yields the EQ rows first.
    const PrefixCase cases[] = {
        { {}, 267, "input.trim", "noise.enabled" },
        { { "" }, 267, "input.trim", "noise.enabled" },
        { { "meter.bridge." }, 8, "meter.bridge.vu", "meter.bridge.targetTp" },
        { { "meter." }, 11, "meter.peakHold", "meter.bridge.targetTp" },
        { { "limiter.dbx160" }, 12, "limiter.dbx160.threshold", "limiter.dbx160x.bypass" },
        { { "limiter.dbx160." }, 5, "limiter.dbx160.threshold", "limiter.dbx160.bypass" },
        { { "filter.urei565" }, 13, "filter.urei565.hpfHz", "filter.urei565.np2Bal" },
        { { "no.such.family" }, 0, nullptr, nullptr },
        { { "eq.neve1073.", "eq.neve1073." }, 7, "eq.neve1073.highGainDb", "eq.neve1073.bypass" },
        { { "preamp.neve1073.", "eq.neve1073.", "eq.neve1073.hpf" }, 11, "eq.neve1073.highGainDb",
            "preamp.neve1073.autoGain" },
        { { "Input.trim" }, 0, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.prefixes.joinIntoString (","));
        LayoutParams layout (c.prefixes);
        const auto ids = layout.ids();
        ASSERT_EQ (ids.size(), c.expectedCount);
        if (c.expectedCount == 0)
            continue;
        EXPECT_EQ (ids[0], c.first);
        EXPECT_EQ (ids[ids.size() - 1], c.last);

        // Registry order, each row once.
        int lastIndex = -1;
        for (const auto& id : ids)
        {
            // findParameter() has to return a pointer into the registry's own vector, since the
            // subtraction turns that address into the row index.
            const auto index = int (kol::findParameter (id) - kol::allParameters().data());
            // Strictly greater catches a repeated row as well as one out of order; starting from
            // -1 lets row 0 pass.
            EXPECT_GT (index, lastIndex);
            lastIndex = index;
        }
    }
}

TEST (Registry, LayoutBuildsTheFrameworkParameters)
{
    LayoutParams all ({});

    // Each dynamic_cast checks which framework class a row kind turns into, and the assertion
    // after it guards the reads that follow.
    auto* trim = dynamic_cast<juce::AudioParameterFloat*> (all.get ("input.trim"));
    ASSERT_NE (trim, nullptr);
    EXPECT_EQ (trim->getLabel(), "dB");
    // The call goes through the base class, where getText() is public. The text holds the number
    // alone, as the unit is the parameter's label.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (trim)->getText (trim->convertTo0to1 (1.3f), 100), "1.3");
    EXPECT_TRUE (trim->isAutomatable());

    auto* preamp = dynamic_cast<juce::AudioParameterChoice*> (all.get ("routing.preampModel"));
    ASSERT_NE (preamp, nullptr);
    EXPECT_EQ (preamp->getLabel(), "");
    EXPECT_FALSE (preamp->isAutomatable());
    EXPECT_TRUE (preamp->isMetaParameter());
    EXPECT_EQ (preamp->choices.size(), 4);

    // A Stepped row becomes a float parameter whose interval of 1 keeps it on whole numbers.
    auto* order = dynamic_cast<juce::AudioParameterFloat*> (all.get ("routing.order"));
    ASSERT_NE (order, nullptr);
    EXPECT_FLOAT_EQ (order->get(), -1.0f);
    EXPECT_FLOAT_EQ (order->range.interval, 1.0f);

    auto* link = dynamic_cast<juce::AudioParameterBool*> (all.get ("comp.ssl9kj.link"));
    ASSERT_NE (link, nullptr);
    EXPECT_TRUE (link->get());

    auto* meterTarget = dynamic_cast<juce::AudioParameterChoice*> (all.get ("meter.target"));
    ASSERT_NE (meterTarget, nullptr);
    EXPECT_EQ (meterTarget->getIndex(), 2);
    // The row has the unit "LUFS", but the choice parameter built from it shows no label.
    EXPECT_EQ (meterTarget->getLabel(), "");

    auto* volume = dynamic_cast<juce::AudioParameterFloat*> (all.get ("limiter.altec436c.volume"));
    ASSERT_NE (volume, nullptr);
    EXPECT_EQ (volume->getLabel(), "");

    auto* noise = all.get ("noise.enabled");
    EXPECT_TRUE (noise->isAutomatable());
    EXPECT_TRUE (noise->isMetaParameter());

    // Display names may repeat across families; IDs never do.
    int peakHolds = 0;
    for (auto* p : all.processor().getParameters())
        peakHolds += p->getName (100) == "Peak Hold" ? 1 : 0;
    // Names alone cannot identify a parameter, so lookups have to go by ID.
    EXPECT_EQ (peakHolds, 2);

    // In JUCE the version hint takes part in the ordering of Audio Unit parameters.
    for (auto* p : all.processor().getParameters())
        EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (p)->getVersionHint(), 1);
}

TEST (Registry, VstParameterIdsNeverCollide)
{
    // The VST3 wrapper addresses parameters by the 31-bit hash of their string IDs; two rows
    // with one hash would let automation reach the wrong parameter.
    std::map<juce::uint32, std::string> byHash;
    for (const auto& row : kol::allParameters())
    {
        // The mask drops the top bit, so two IDs whose full hashes differ only there count as a
        // collision too.
        const auto hash = juce::uint32 (juce::String (row.id).hashCode()) & 0x7fffffffu;
        // A failed emplace leaves the earlier entry in place, so byHash[hash] names the row that
        // took the hash first.
        EXPECT_TRUE (byHash.emplace (hash, row.id).second) << row.id << " collides with " << byHash[hash];
        EXPECT_NE (hash, 0x62797073u) << row.id; // the wrapper's bypass
        EXPECT_NE (hash, 0x70727374u) << row.id; // the wrapper's program parameter
    }
}

} // namespace
