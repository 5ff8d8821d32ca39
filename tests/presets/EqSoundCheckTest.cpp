// A plausibility check of the authored equaliser presets: where a name promises a boost or a
// cut (and perhaps where), the equaliser's response must move that way there.

#include "EqSoundCheck.h"
#include "EqResponseHook.h"

#include "presets/DevicePresets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using kol::test::NamePromise;

TEST (EqSoundCheck, NamesReadAsAMixingEngineerReadsThem)
{
    struct Case
    {
        const char* name;
        NamePromise::Direction direction;
        double low;
        double high;
    };
    const Case cases[] = {
        { "Mud Cut 220", NamePromise::Cut, 110, 440 },
        { "Honk Scoop", NamePromise::Cut, 500, 2000 },
        { "De-Harsh 5.6k", NamePromise::Cut, 2800, 11200 },
        { "Guitar De-Mud", NamePromise::Cut, 150, 500 },
        { "Top Tame", NamePromise::Cut, 5000, 20000 },
        { "Air Band 15k", NamePromise::Boost, 7500, 20000 },
        { "Kick Bottom", NamePromise::Boost, 20, 150 },
        { "Vocal Push 3.2k", NamePromise::Boost, 1600, 6400 },
        { "Pultec Trick 30", NamePromise::None, 15, 60 },
        { "Vocal Silk", NamePromise::None, 20, 20000 },
    };
    for (const auto& c : cases)
    {
        const auto p = kol::test::promiseOf (c.name);
        EXPECT_EQ (p.direction, c.direction) << c.name;
        EXPECT_DOUBLE_EQ (p.lowHz, c.low) << c.name;
        EXPECT_DOUBLE_EQ (p.highHz, c.high) << c.name;
    }
}

TEST (EqSoundCheck, CatchesAPresetThatMovesTheWrongWay)
{
    // A stand-in equaliser: one bell whose frequency and gain are the preset's two values.
    const kol::test::EqResponse bell
        = [] (const juce::String&, const std::vector<kol::presets::Entry>& entries, double hz)
    {
        const double f0 = entries.at (0).value, gain = entries.at (1).value;
        const double octaves = std::log2 (hz / f0);
        return std::optional<double> (gain * std::exp (-octaves * octaves * 2.0));
    };
    const std::vector<kol::presets::FactoryPreset> presets {
        { "Mud Cut 220", "Channel", { { "f", 220.0f }, { "g", -4.0f } } }, // kept
        { "Honk Cut 1.6k", "Channel", { { "f", 1600.0f }, { "g", 4.0f } } }, // boosts instead
        { "Air Lift", "Channel", { { "f", 300.0f }, { "g", 6.0f } } }, // lifts the wrong band
        { "Vocal Silk", "Channel", { { "f", 300.0f }, { "g", -6.0f } } }, // promises nothing
    };
    const auto result = kol::test::checkNames ("eq.test", presets, bell);
    EXPECT_TRUE (result.available);
    EXPECT_EQ (result.checked, 3);
    ASSERT_EQ (result.failures.size(), 2u);
    EXPECT_NE (result.failures[0].find ("Honk Cut 1.6k"), std::string::npos);
    EXPECT_NE (result.failures[1].find ("Air Lift"), std::string::npos);
}

TEST (EqSoundCheck, AuthoredEqualiserPresetsDoWhatTheirNamesSay)
{
    // The six equalisers whose response the analyser can draw.
    const char* const keys[] = { "eq.pultec", "eq.api550a", "eq.neve1073", "eq.arange", "eq.neve1081", "eq.ssl9kj" };

    int checked = 0;
    for (const char* key : keys)
    {
        const auto result = kol::test::checkNames (key, kol::presets::devices().at (key), kol::test::eqResponseDb);
        if (!result.available)
            GTEST_SKIP() << "equaliser responses are not available in this build (see the hook in EqResponseHook.cpp)";
        for (const auto& failure : result.failures)
            ADD_FAILURE() << failure;
        checked += result.checked;
    }
    EXPECT_GT (checked, 0);
}

} // namespace
