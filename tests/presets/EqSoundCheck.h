#pragma once

#include "presets/FactoryPreset.h"

#include <functional>
#include <optional>
#include <string>

namespace kol::test
{

/** What a preset's name promises: a boost or a cut somewhere in a frequency band. */
struct NamePromise
{
    enum Direction
    {
        None,
        Boost,
        Cut
    } direction
        = None;
    double lowHz = 20.0; ///< the band the promise is about
    double highHz = 20000.0;
};

/** The promise read from a name through the keyword table (direction words, region words and
    a frequency such as "220" or "3.2k", which takes precedence over a region word). */
NamePromise promiseOf (const juce::String& name);

using EqResponse
    = std::function<std::optional<double> (const juce::String& key, const std::vector<presets::Entry>&, double hz)>;

/** Result of checking presets against their names. */
struct SoundCheckResult
{
    bool available = true; ///< false when the response could not be computed
    int checked = 0; ///< presets whose name promised something
    std::vector<std::string> failures;
};

/** For every preset whose name promises a boost (a cut), the response must rise above +0.5 dB
    (fall below −0.5 dB) somewhere in the promised band. */
SoundCheckResult checkNames (
    const juce::String& key, const std::vector<presets::FactoryPreset>& presets, const EqResponse& response);

} // namespace kol::test
