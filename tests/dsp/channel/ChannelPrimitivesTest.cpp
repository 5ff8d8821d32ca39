// The shared pieces the channel modules added: the fast tanh of the saturation curves, the
// sub-block splitter, the parameter handle and the four-times oversampler.

#include "ChannelRig.h"

#include "dsp/primitives/FastTanh.h"
#include "dsp/primitives/Oversampler4x.h"
#include "dsp/primitives/ParameterHandle.h"
#include "dsp/primitives/SubBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace kol::test;

TEST (FastTanh, MatchesTheLibraryToFloatPrecision)
{
    double worstFloat = 0.0, worstDouble = 0.0;
    for (double x = -12.0; x <= 12.0; x += 0.000731)
    {
        const double exact = std::tanh (x);
        worstFloat = std::max (worstFloat, std::abs ((double) kol::fastTanh ((float) x) - std::tanh ((double) (float) x)));
        worstDouble = std::max (worstDouble, std::abs (kol::fastTanh (x) - exact));
    }
    EXPECT_LT (worstFloat, 2.5e-7);  // about two units in the last place near ±1
    EXPECT_LT (worstDouble, 1.0e-8); // under a tenth of a float ulp: the tape curves round to float

    // Small arguments keep their relative accuracy (the preamps' small-signal gain rests on it).
    for (float x : { 1.0e-8f, 1.0e-5f, 3.0e-3f, -0.2f, 0.4999f })
        EXPECT_NEAR (kol::fastTanh (x) / std::tanh (x), 1.0f, 2.0e-7f) << x;

    EXPECT_EQ (kol::fastTanh (0.0f), 0.0f);
    EXPECT_EQ (kol::fastTanh (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (kol::fastTanh (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE (std::isnan (kol::fastTanh (std::numeric_limits<float>::quiet_NaN())));
}

TEST (SubBlocks, CoverTheBlockInPiecesNoLongerThanAsked)
{
    std::vector<std::pair<int, int>> pieces;
    kol::forEachSubBlock (1000, 256, [&] (int start, int length) { pieces.emplace_back (start, length); });
    const std::vector<std::pair<int, int>> expected { { 0, 256 }, { 256, 256 }, { 512, 256 }, { 768, 232 } };
    EXPECT_EQ (pieces, expected);

    pieces.clear();
    kol::forEachSubBlock (100, 0, [&] (int start, int length) { pieces.emplace_back (start, length); });
    kol::forEachSubBlock (0, 64, [&] (int start, int length) { pieces.emplace_back (start, length); });
    EXPECT_TRUE (pieces.empty());
}

TEST (ParameterHandle, ReadsTheTreeFallsBackAndFollowsANewTree)
{
    ParameterTree first ({ "tape.a80." }), second ({ "tape.a80." });
    struct Host : kol::Module
    {
        juce::String modelId() const override { return "test"; }
        void prepare (double, int, int) override {}
        void reset() override {}
        void processBlock (juce::AudioBuffer<float>&, const kol::ProcessContext&) override {}
        bool isActive() const override { return true; }
    } host;

    const kol::ParameterHandle mix ("tape.a80.mix"), missing ("tape.a80.nothing");
    EXPECT_EQ (mix.read (host, -1.0f), -1.0f) << "no tree";

    host.apvts = &first.state();
    first.setPlain ("tape.a80.mix", 40.0f);
    EXPECT_EQ (mix.read (host, -1.0f), 40.0f);
    EXPECT_EQ (missing.read (host, -2.0f), -2.0f);
    EXPECT_FALSE (missing.exists (host));

    host.apvts = &second.state();
    EXPECT_EQ (mix.read (host, -1.0f), 100.0f) << "the second tree's default";

    second.state().getRawParameterValue ("tape.a80.mix")->store (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (mix.read (host, -1.0f), -1.0f) << "non-finite values never reach the DSP";
}

TEST (Oversampler4x, RunsTheShapeOnFourTimesTheSamplesAndRestoresUnityGain)
{
    kol::Oversampler4x os;
    os.prepare (128);
    const auto tone = signal::sine (1024, 1000.0, 48000.0, 0.5f);
    auto buffer = stereo (tone);

    int calls = 0, oversampled = 0;
    float* io[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    os.process (io, 2, 1024, [&] (float* const*, int channelsInUse, int count) {
        ++calls;
        oversampled += channelsInUse * count;
    });
    EXPECT_EQ (calls, 8) << "eight pieces of 128";
    EXPECT_EQ (oversampled, 2 * 4 * 1024);

    const int latency = (int) std::lround (os.latencySamples());
    EXPECT_NEAR (rms (buffer.getReadPointer (0), 512, 1024), rms (tone.data(), 512 - latency, 1024 - latency), 0.002);
}
