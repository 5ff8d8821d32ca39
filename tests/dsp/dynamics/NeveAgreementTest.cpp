// The diode-bridge models against the algorithm evaluated the plain way, sample by sample: the
// models compute their levels, gains and clipper differently for speed, and the output must not
// move beyond float rounding for any combination of sections, recoveries, block sizes and
// channel layouts, with the feedback loop fully engaged. Tables that take one part of a model
// into another (a clipper without the linear smoothing, a high-pass alone, ...) hold each part
// to its own field.

#include "NeveReference.h"

#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/NeveDiodeBridgeLoop.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using kol::test::NeveReference;
using kol::test::NeveReferenceModel;
using kol::test::NeveReferenceSettings;

constexpr double defaultRate = 48000.0;

/** Noise whose level steps between loud passages, quiet ones and short bursts, so the
    envelopes attack and recover and the automatic recovery's memory charges and drains. */
std::vector<float> programme (int n, std::uint32_t seed, float scale)
{
    std::vector<float> out (static_cast<size_t> (n));
    std::uint32_t state = seed;
    for (int i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const float white = float (state >> 8) / float (1u << 24) * 2.0f - 1.0f;
        const int phase = (i / 4800) % 7; // 0.1 s steps
        const float level = phase < 3 ? 1.0f : phase == 3 ? 0.02f : phase == 4 ? 3.0f : phase == 5 ? 0.2f : 0.0005f;
        out[size_t (i)] = white * level * scale + (i % 96 < 48 ? 0.05f : -0.05f) * scale;
    }
    return out;
}

struct Case
{
    const char* name;
    std::function<std::unique_ptr<kol::Module>()> make;
    NeveReferenceModel model;
    NeveReferenceSettings settings;
    const char* limThresholdName;
    int blockSize;
    bool mono;
    float inputScale;
    double rate = defaultRate;
};

/** Sets the module's parameters from the settings and reads back what the tree stored (the
    stepped controls snap), so both sides run on the same values. */
NeveReferenceSettings apply (kol::test::ParameterTree& tree, const juce::String& prefix, const Case& c)
{
    const auto& s = c.settings;
    const auto set = [&] (const juce::String& name, double v)
    {
        tree.setPlain (prefix + name, float (v));
        return double (tree.plain (prefix + name));
    };
    NeveReferenceSettings stored = s;
    stored.compIn = set ("compIn", s.compIn ? 1.0 : 0.0) > 0.5;
    stored.compThresholdDb = set ("compThresholdDb", s.compThresholdDb);
    stored.ratioIndex = int (set ("compRatio", s.ratioIndex));
    stored.compRecoveryIndex = int (set ("compRecoveryMs", s.compRecoveryIndex));
    stored.compMakeupDb = set ("compMakeupDb", s.compMakeupDb);
    stored.limIn = set ("limIn", s.limIn ? 1.0 : 0.0) > 0.5;
    stored.limThresholdDb = set (c.limThresholdName, s.limThresholdDb);
    if (c.model.hasLimiterAttack)
        stored.limAttackIndex = int (set ("limAttackMs", s.limAttackIndex));
    stored.limRecoveryIndex = int (set ("limRecoveryMs", s.limRecoveryIndex));
    return stored;
}

NeveReferenceSettings settings (bool compIn, double threshold, int ratio, int compRecovery, double makeup, bool limIn,
    double limThreshold, int limAttack, int limRecovery)
{
    return { compIn, threshold, ratio, compRecovery, makeup, limIn, limThreshold, limAttack, limRecovery };
}

/** What a run of a case against the reference found. */
struct Agreement
{
    double worst = 0.0; ///< largest output difference, relative above full scale
    double worstReduction = 0.0; ///< largest difference of the gain-reduction reading, dB
    double peak = 0.0; ///< largest output magnitude of the module
};

/** Four seconds of programme through the module and the reference, block by block. */
Agreement runAgainstReference (const Case& c)
{
    constexpr int length = 4 * 48000;
    auto module = c.make();
    const auto prefix = module->modelId() + ".";
    kol::test::ParameterTree tree (juce::StringArray { prefix });
    module->apvts = &tree.state();
    module->prepare (c.rate, c.blockSize, 2);
    const auto stored = apply (tree, prefix, c);
    NeveReference reference (c.model, c.rate);

    const auto left = programme (length, 11u, c.inputScale);
    const auto right = programme (length, 29u, c.inputScale * 0.7f);
    juce::AudioBuffer<float> buffer (c.mono ? 1 : 2, c.blockSize);
    std::vector<float> refLeft (size_t (c.blockSize)), refRight (size_t (c.blockSize));
    kol::ProcessContext context;
    context.sampleRate = c.rate;

    Agreement result;
    for (int start = 0; start < length; start += c.blockSize)
    {
        const int n = std::min (c.blockSize, length - start);
        buffer.setSize (c.mono ? 1 : 2, n, false, false, true);
        for (int i = 0; i < n; ++i)
        {
            refLeft[size_t (i)] = left[size_t (start + i)];
            refRight[size_t (i)] = c.mono ? left[size_t (start + i)] : right[size_t (start + i)];
            buffer.setSample (0, i, refLeft[size_t (i)]);
            if (!c.mono)
                buffer.setSample (1, i, refRight[size_t (i)]);
        }
        context.numSamples = n;
        module->processBlock (buffer, context);
        reference.process (refLeft.data(), c.mono ? refLeft.data() : refRight.data(), n, c.mono, stored);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
            {
                const double ref = (ch == 0 ? refLeft : refRight)[size_t (i)];
                const double diff = std::abs (double (buffer.getSample (ch, i)) - ref);
                result.worst = std::max (result.worst, diff / std::max (1.0, std::abs (ref)));
                result.peak = std::max (result.peak, double (std::abs (buffer.getSample (ch, i))));
            }
        result.worstReduction
            = std::max (result.worstReduction, std::abs (double (module->grMeter()->load()) - reference.reductionDb()));
    }
    return result;
}

// The shipped models with their parts moved from one table to another: each field alone on a
// 2254, the 2264A without its clipper and a 33609 whose limiter senses a clipped output.
constexpr kol::NeveModelTable highPassAlone { "comp.neve2254", "limThresholdDb", true, 3.0, 2.0, { 0.15, 2.0 },
    { 0.08, 0.9 }, { 0.15, 2.0 }, { 0.08, 0.9 }, true, false, 0.004, false, false };
constexpr kol::NeveModelTable linearSmoothingAlone { "comp.neve2254", "limThresholdDb", true, 3.0, 2.0, { 0.15, 2.0 },
    { 0.08, 0.9 }, { 0.15, 2.0 }, { 0.08, 0.9 }, false, false, 0.004, true, false };
constexpr kol::NeveModelTable clipperAlone { "comp.neve2254", "limThresholdDb", true, 3.0, 2.0, { 0.15, 2.0 },
    { 0.08, 0.9 }, { 0.15, 2.0 }, { 0.08, 0.9 }, false, false, 0.004, false, true };
constexpr kol::NeveModelTable unclipped2264 { "limiter.neve2264", "limThresholdDb", false, 5.0, 2.0, { 0.1, 1.2 },
    { 0.05, 0.5 }, { 0.1, 1.2 }, { 0.05, 0.5 }, true, false, 0.004, true, false };
constexpr kol::NeveModelTable clipped33609 { "comp.neve33609", "limLevelDb", true, 3.0, 2.0, { 0.15, 0.5 },
    { 0.08, 2.0 }, { 0.2, 0.8 }, { 0.05, 8.0 }, false, true, 0.0035, false, true };

/** A diode-bridge module of any table. */
template <const kol::NeveModelTable& modelTable> class TableModule final : public kol::NeveDiodeBridgeModule
{
public:
    TableModule()
        : NeveDiodeBridgeModule (modelTable)
    {
    }

private:
    double processActive (kol::common::StereoPointers io, int n, const kol::ProcessContext&) override
    {
        return runBlock<modelTable> (io, n);
    }
};

template <const kol::NeveModelTable& table> std::unique_ptr<kol::Module> makeTable()
{
    return std::make_unique<TableModule<table>>();
}

/** The reference model of a table's constants. */
NeveReferenceModel referenceOf (const kol::NeveModelTable& t)
{
    return { t.compressorAttackMs, t.fixedLimiterAttackMs, t.hasLimiterAttack, t.compressorA1.fastSeconds,
        t.compressorA1.slowSeconds, t.compressorA2.fastSeconds, t.compressorA2.slowSeconds, t.limiterA1.fastSeconds,
        t.limiterA1.slowSeconds, t.limiterA2.fastSeconds, t.limiterA2.slowSeconds, t.detectorHighPass,
        t.limiterSensesOutput, t.harmonicFactor, t.linearGainSmoothing, t.outputClipper };
}

const auto make2254 = [] { return std::unique_ptr<kol::Module> (new kol::Neve2254CompModule()); };
const auto make33609 = [] { return std::unique_ptr<kol::Module> (new kol::Neve33609CompModule()); };
const auto make2264 = [] { return std::unique_ptr<kol::Module> (new kol::Neve2264LimiterModule()); };
} // namespace

TEST (NeveAgreement, ModelsMatchThePlainEvaluation)
{
    const auto m2254 = NeveReferenceModel::neve2254();
    const auto m33609 = NeveReferenceModel::neve33609();
    const auto m2264 = NeveReferenceModel::neve2264();
    const Case cases[] = {
        { "2254 defaults", make2254, m2254, {}, "limThresholdDb", 512, false, 1.0f },
        { "2254 6:1 A1, limiter A2 2 ms", make2254, m2254, settings (true, -8, 4, 4, 6, true, 4, 0, 5),
            "limThresholdDb", 64, false, 1.0f },
        { "2254 1.5:1 A2, limiter 4 ms 50 ms", make2254, m2254, settings (true, -20, 0, 5, 0, true, 8, 1, 0),
            "limThresholdDb", 37, false, 2.0f },
        { "2254 limiter alone, A1", make2254, m2254, settings (false, 0, 1, 2, 3, true, 4, 0, 4), "limThresholdDb", 512,
            false, 3.0f },
        { "2254 both out, makeup", make2254, m2254, settings (false, 0, 1, 2, 12, false, 15, 0, 1), "limThresholdDb",
            512, false, 1.0f },
        { "2254 mono 3:1 100 ms", make2254, m2254, settings (true, -10, 2, 0, 4, false, 15, 0, 1), "limThresholdDb",
            100, true, 1.0f },
        { "33609 defaults", make33609, m33609, {}, "limLevelDb", 512, false, 1.0f },
        { "33609 limiter senses the makeup, A2", make33609, m33609, settings (true, -8, 3, 5, 10, true, 4.5, 1, 5),
            "limLevelDb", 64, false, 1.0f },
        { "33609 limiter alone A1", make33609, m33609, settings (false, 0, 1, 2, 8, true, 6, 0, 4), "limLevelDb", 300,
            false, 2.0f },
        { "33609 mono, both in", make33609, m33609, settings (true, -14, 4, 4, 4, true, 5, 0, 2), "limLevelDb", 512,
            true, 1.0f },
        { "2264 defaults", make2264, m2264, {}, "limThresholdDb", 512, false, 1.0f },
        { "2264 6:1 A1, limiter A2, hot", make2264, m2264, settings (true, -8, 4, 4, 14, true, 4, 0, 5),
            "limThresholdDb", 64, false, 3.0f },
        { "2264 limiter alone 50 ms", make2264, m2264, settings (false, 0, 1, 2, 20, true, 5, 0, 0), "limThresholdDb",
            129, false, 4.0f },
        { "2264 both out, clipper only", make2264, m2264, settings (false, 0, 1, 2, 20, false, 15, 0, 1),
            "limThresholdDb", 512, false, 2.0f },
        { "2264 mono A2", make2264, m2264, settings (true, -16, 3, 5, 6, true, 6, 0, 3), "limThresholdDb", 512, true,
            1.0f },
        { "2264 4:1 alone, mono, hot, short blocks", make2264, m2264, settings (true, -6, 3, 1, 10, false, 15, 0, 1),
            "limThresholdDb", 37, true, 3.0f },
        // The per-sample steps grow as the rate falls and shrink as it rises.
        { "2254 6:1 at 22.05 kHz", make2254, m2254, settings (true, -14, 4, 0, 6, false, 15, 0, 1), "limThresholdDb",
            256, false, 2.0f, 22050.0 },
        { "33609 defaults at 96 kHz", make33609, m33609, {}, "limLevelDb", 512, false, 1.0f, 96000.0 },
        { "2264 6:1 at 22.05 kHz", make2264, m2264, settings (true, -14, 4, 0, 6, false, 15, 0, 1), "limThresholdDb",
            512, false, 2.0f, 22050.0 },
    };

    for (const auto& c : cases)
    {
        const auto result = runAgainstReference (c);
        EXPECT_LT (result.worst, 2.0e-6) << c.name;
        EXPECT_LT (result.worstReduction, 2.0e-5) << c.name;
    }
}

TEST (NeveAgreement, EachTableFieldDoesWhatItsNameSays)
{
    // Hot enough that the output leaves the clipper's ceiling of 2.5 unless a clipper holds it.
    const auto hot = settings (true, -8, 4, 4, 20, true, 6, 0, 5);
    struct FieldCase
    {
        Case run;
        bool clipped;
    };
    const FieldCase cases[] = {
        { { "high-pass alone", makeTable<highPassAlone>, referenceOf (highPassAlone), hot, "limThresholdDb", 64, false,
              3.0f },
            false },
        { { "linear smoothing alone", makeTable<linearSmoothingAlone>, referenceOf (linearSmoothingAlone), hot,
              "limThresholdDb", 64, false, 3.0f },
            false },
        { { "clipper alone", makeTable<clipperAlone>, referenceOf (clipperAlone), hot, "limThresholdDb", 64, false,
              3.0f },
            true },
        { { "2264 without its clipper", makeTable<unclipped2264>, referenceOf (unclipped2264), hot, "limThresholdDb",
              512, false, 3.0f },
            false },
        { { "2264 without its clipper, mono", makeTable<unclipped2264>, referenceOf (unclipped2264), hot,
              "limThresholdDb", 37, true, 3.0f },
            false },
        { { "33609 limiter senses a clipped output", makeTable<clipped33609>, referenceOf (clipped33609),
              settings (true, -8, 3, 5, 20, true, 15, 1, 5), "limLevelDb", 64, false, 3.0f },
            true },
    };

    for (const auto& c : cases)
    {
        const auto result = runAgainstReference (c.run);
        EXPECT_LT (result.worst, 2.0e-6) << c.run.name;
        EXPECT_LT (result.worstReduction, 2.0e-5) << c.run.name;
        if (c.clipped)
            EXPECT_LE (result.peak, 2.5) << c.run.name;
        else
            EXPECT_GT (result.peak, 2.5) << c.run.name;
    }
}
