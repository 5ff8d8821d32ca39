#pragma once

#include "EqReference.h"
#include "support/DspHarness.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kol::test
{

/** Parameter settings of one case: ID and plain value. */
using Settings = std::vector<std::pair<juce::String, float>>;

/** The sample rates the response tables run at. */
inline const std::vector<double> responseRates { 44100.0, 48000.0, 96000.0 };

/** A module of class M on a real parameter tree of its prefix, with settings applied. */
template <typename M> struct Rig
{
    ParameterTree tree;
    M module;

    explicit Rig (const juce::String& prefix, const Settings& settings = {})
        : tree (juce::StringArray { prefix })
    {
        module.apvts = &tree.state();
        set (settings);
    }

    void set (const Settings& settings)
    {
        for (const auto& [id, value] : settings)
        {
            EXPECT_NE (tree.get (id), nullptr) << id;
            tree.setPlain (id, value);
        }
    }
};

/** True for the equalisers the analyser draws (they offer curveMagnitude). */
template <typename M, typename = void> struct DrawsCurve : std::false_type
{
};
template <typename M>
struct DrawsCurve<M, std::void_t<decltype (std::declval<const M&>().curveMagnitude (1.0))>> : std::true_type
{
};

/** One row of a response table: settings, the sections the analyser curve holds, and the
    stages outside the curve that the audio still passes (valve, colour, subsonic filter). */
struct ResponseRow
{
    const char* name;
    Settings settings;
    std::function<eqref::Chain (double sampleRate)> curve;
    std::function<eqref::Chain (double sampleRate)> outsideCurve = [] (double) { return eqref::Chain {}; };
};

/** Measures every row at every response rate: the module's impulse response (of the given
    height, small for modules with a saturating stage) must match curve + outside stages, and
    its curveMagnitude (where it has one) the curve alone, at each probe frequency within the
    tolerance (widened in stop bands by a response floor of 2e-4). */
template <typename M>
void checkResponseTable (const juce::String& prefix, const std::vector<ResponseRow>& rows,
    const std::vector<double>& probesHz, float impulseHeight = 1.0f, double toleranceDb = 0.02)
{
    for (const auto& row : rows)
        for (double fs : responseRates)
        {
            Rig<M> rig (prefix, row.settings);
            const auto ir = impulseResponse (rig.module, fs, int (fs / 2), impulseHeight);
            const auto curve = row.curve (fs);
            const auto outside = row.outsideCurve (fs);
            auto audio = row.curve (fs);
            audio.then (outside);

            for (double hz : probesHz)
            {
                if (hz >= 0.49 * fs)
                    continue;
                SCOPED_TRACE (juce::String (row.name) + " at " + juce::String (fs) + " Hz, probe " + juce::String (hz));
                // Deep in a stop band the float noise floor of the response counts, not the dB.
                const double expectedDb = audio.db (fs, hz);
                const double floorDb = 20.0 * std::log10 (1.0 + 2.0e-4 / std::pow (10.0, expectedDb / 20.0));
                const double measuredDb = responseDb (ir, hz, fs);
                EXPECT_NEAR (measuredDb, expectedDb, toleranceDb + floorDb);
                if constexpr (DrawsCurve<M>::value)
                {
                    // The drawn curve is the module's own sections: what it measures, less the stages outside.
                    const double curveDb = 20.0 * std::log10 (rig.module.curveMagnitude (hz));
                    EXPECT_NEAR (curveDb, curve.db (fs, hz), toleranceDb);
                    EXPECT_NEAR (curveDb, measuredDb - outside.db (fs, hz), toleranceDb + floorDb);
                }
            }
        }
}

/** Level change in dB of a sine through a prepared module, over the second half of one second. */
double sineLevelChangeDb (Module& module, double sampleRate, double hz, float amplitude);

/** A probe grid from 10 Hz to 20 kHz, roughly a third of an octave apart, plus extra points. */
std::vector<double> probeGrid (std::vector<double> extra = {});

} // namespace kol::test
