/*
 * Checks equaliser presets against their own names. promiseOf turns a name into a direction and a
 * frequency band, and checkNames samples the supplied response across that band and records a
 * failure if it never moves far enough that way. The response comes in as a function, so the logic
 * here depends on no particular equaliser.
 */
#include "EqSoundCheck.h"

#include <cmath>

namespace kol::test
{

namespace
{
// A row can give a direction ("Cut"), a region ("Mud") or both ("Air"). A lowHz of 0 alone marks a
// missing region.
struct Word
{
    const char* text;
    NamePromise::Direction direction;
    double lowHz; // 0: the word names no region
    double highHz;
};

// Words of the preset names and what a mixing engineer reads in them.
const Word keywords[] = {
    { "Cut", NamePromise::Cut, 0, 0 },
    { "Out", NamePromise::Cut, 0, 0 },
    { "Scoop", NamePromise::Cut, 0, 0 },
    { "Tame", NamePromise::Cut, 0, 0 },
    { "Trim", NamePromise::Cut, 0, 0 },
    { "Lift", NamePromise::Boost, 0, 0 },
    { "Push", NamePromise::Boost, 0, 0 },
    { "Punch", NamePromise::Boost, 0, 0 },
    { "Glow", NamePromise::Boost, 0, 0 },
    { "Anchor", NamePromise::Boost, 0, 0 },
    { "Air", NamePromise::Boost, 10000, 20000 },
    { "Sheen", NamePromise::Boost, 5000, 20000 },
    { "Shine", NamePromise::Boost, 5000, 20000 },
    { "Presence", NamePromise::Boost, 2000, 8000 },
    { "Crack", NamePromise::Boost, 2000, 8000 },
    { "Edge", NamePromise::Boost, 2000, 8000 },
    { "Forward", NamePromise::Boost, 2000, 8000 },
    { "Body", NamePromise::Boost, 100, 400 },
    { "Warmth", NamePromise::Boost, 50, 400 },
    { "Weight", NamePromise::Boost, 20, 150 },
    { "Bottom", NamePromise::Boost, 20, 150 },
    { "Thunder", NamePromise::Boost, 20, 150 },
    { "Top", NamePromise::None, 5000, 20000 },
    { "Hiss", NamePromise::None, 5000, 20000 },
    { "Harsh", NamePromise::None, 2000, 8000 },
    { "Honk", NamePromise::None, 500, 2000 },
    { "Box", NamePromise::None, 300, 800 },
    { "Mud", NamePromise::None, 150, 500 },
    { "Kick", NamePromise::None, 20, 150 },
    { "Low", NamePromise::None, 20, 150 },
};

/** A frequency token such as "220", "3.2k" or "15k", in hertz, or 0. */
double frequencyOf (const juce::String& token)
{
    const bool kilo = token.endsWithChar ('k');
    const auto digits = kilo ? token.dropLastCharacters (1) : token;
    // Turns away "2:1" for its colon, a lone "k" because no digits remain, and ".5k" because it
    // does not start with a digit.
    if (digits.isEmpty() || !digits.containsOnly ("0123456789.") || !juce::CharacterFunctions::isDigit (digits[0]))
        return 0.0;
    const double hz = digits.getDoubleValue() * (kilo ? 1000.0 : 1.0);
    // Small numbers in a name, such as the 2 in "Glue 2 dB", are thus not taken for frequencies.
    return hz >= 20.0 && hz <= 20000.0 ? hz : 0.0;
}
} // namespace

NamePromise promiseOf (const juce::String& name)
{
    NamePromise promise;
    bool region = false, frequency = false;

    auto tokens = juce::StringArray::fromTokens (name, " -/", "");
    tokens.removeEmptyStrings();
    // Tested on the whole name, because splitting at the hyphen loses the prefix. Being set first,
    // it wins over any direction word that follows.
    if (name.startsWith ("De-") || name.contains (" De-"))
        promise.direction = NamePromise::Cut;

    for (const auto& token : tokens)
    {
        if (const double hz = frequencyOf (token); hz > 0.0)
        {
            // One octave to each side: "220" gives 110 to 440 Hz, while "15k" gives 7500 to 20000
            // Hz because 30000 is capped. A later frequency replaces an earlier one.
            promise.lowHz = hz / 2.0;
            promise.highHz = std::min (hz * 2.0, 20000.0);
            frequency = true;
            continue;
        }
        for (const auto& word : keywords)
        {
            if (token != word.text)
                continue;
            // The first direction word wins, so "Punch Cut" would read as a boost.
            if (word.direction != NamePromise::None && promise.direction == NamePromise::None)
                promise.direction = word.direction;
            // The first region word wins, and none may replace a frequency already read. In the
            // other order the frequency overwrites the region, so both word orders give the same
            // band.
            if (word.lowHz > 0.0 && !region && !frequency)
            {
                promise.lowHz = word.lowHz;
                promise.highHz = word.highHz;
                region = true;
            }
        }
    }
    return promise;
}

SoundCheckResult checkNames (
    const juce::String& key, const std::vector<presets::FactoryPreset>& presets, const EqResponse& response)
{
    SoundCheckResult result;
    for (const auto& preset : presets)
    {
        const auto promise = promiseOf (preset.name);
        if (promise.direction == NamePromise::None)
            continue;

        double lowest = 1.0e9, highest = -1.0e9;
        constexpr int points = 48;
        for (int i = 0; i < points; ++i)
        {
            // Spaces the points evenly in pitch, both ends included: for 110 to 440 Hz, i = 0
            // gives 110 and i = 47 gives 440.
            const double hz = promise.lowHz * std::pow (promise.highHz / promise.lowHz, i / double (points - 1));
            const auto db = response (key, preset.entries, hz);
            if (!db.has_value())
            {
                // A single missing value ends the whole check, so callers must look at available
                // before they trust the counts.
                result.available = false;
                return result;
            }
            lowest = std::min (lowest, *db);
            highest = std::max (highest, *db);
        }

        ++result.checked;
        // One point beyond the threshold is enough, and exactly 0.5 dB does not count.
        const bool kept = promise.direction == NamePromise::Boost ? highest > 0.5 : lowest < -0.5;
        if (!kept)
            result.failures.push_back (key.toStdString() + " \"" + preset.name
                + "\": " + (promise.direction == NamePromise::Boost ? "no boost" : "no cut") + " between "
                + std::to_string ((int)promise.lowHz) + " and " + std::to_string ((int)promise.highHz) + " Hz (range "
                + std::to_string (lowest) + " to " + std::to_string (highest) + " dB)");
    }
    return result;
}

} // namespace kol::test
