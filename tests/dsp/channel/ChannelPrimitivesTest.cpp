// The shared pieces the channel modules added: the fast tanh of the saturation curves and their
// block forms, the sub-block splitter, the parameter handle and the four-times oversampler.

#include "ChannelRig.h"

#include "dsp/primitives/BlockSaturationCurves.h"
#include "dsp/primitives/FastTanh.h"
#include "dsp/primitives/Oversampler4x.h"
#include "dsp/primitives/ParameterHandle.h"
#include "dsp/primitives/SubBlocks.h"
#include "dsp/primitives/TanhLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
        worstFloat = std::max (worstFloat, std::abs ((double)kol::fastTanh ((float)x) - std::tanh ((double)(float)x)));
        worstDouble = std::max (worstDouble, std::abs (kol::fastTanh (x) - exact));
    }
    EXPECT_LT (worstFloat, 2.5e-7); // about two units in the last place near ±1
    EXPECT_LT (worstDouble, 1.0e-8); // under a tenth of a float ulp: the tape curves round to float

    // Small arguments keep their relative accuracy (the preamps' small-signal gain rests on it).
    for (float x : { 1.0e-8f, 1.0e-5f, 3.0e-3f, -0.2f, 0.4999f })
        EXPECT_NEAR (kol::fastTanh (x) / std::tanh (x), 1.0f, 2.0e-7f) << x;

    EXPECT_EQ (kol::fastTanh (0.0f), 0.0f);
    EXPECT_EQ (kol::fastTanh (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (kol::fastTanh (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE (std::isnan (kol::fastTanh (std::numeric_limits<float>::quiet_NaN())));
}

TEST (FastTanh, SmallArgumentLanesAreTheScalarResult)
{
    // A clipper runs the small-argument polynomial on two channels at once; each lane must be
    // fastTanh's own result, bit for bit, so the pair form changes no output.
    for (double x = -0.4999; x < 0.5; x += 0.000613)
    {
        const kol::lanes::Double2 pair
            = kol::fastTanhSmall<kol::lanes::Double2, double> (kol::lanes::Double2 { x, -0.5 * x });
        const double lanes[2] = { pair[0], pair[1] };
        const double scalars[2] = { kol::fastTanh (x), kol::fastTanh (-0.5 * x) };
        ASSERT_EQ (std::memcmp (lanes, scalars, sizeof lanes), 0) << x;
    }
}

TEST (BlockSaturationCurves, AgreeWithTheScalarCurvesToFloatRounding)
{
    using kol::saturation::BiasedTanh;
    struct Case
    {
        const char* name;
        BiasedTanh curve;
        bool neve;
    };
    // The preamps' extremes: drive 0, 50 and 100 %; gain 0, 30 and 60 dB, pad in and polarity
    // inverted.
    const Case cases[] = {
        { "neve drive 0", BiasedTanh::make (0.35f, 0.35f, 0.5f, 0.0f), true },
        { "neve drive 50", BiasedTanh::make (6.5f * 1.175f, 1.175f, 1.25f, 0.11f), true },
        { "neve drive 100", BiasedTanh::make (12.0f * 2.0f, 2.0f, 2.0f, 0.22f), true },
        { "api gain 0", BiasedTanh::make (0.35f * 0.45f, 0.45f, 0.3f, 0.0f), false },
        { "api gain 30", BiasedTanh::make (31.62f * 0.35f * 1.8f, 1.8f, 1.95f, 0.075f), false },
        { "api gain 60 pad inverted", BiasedTanh::make (-0.1f * 1000.0f * 0.35f * 3.15f, 3.15f, 3.6f, 0.15f), false },
    };

    // An odd length, so the last samples go through the padded tail.
    std::vector<float> input;
    for (double u = -3.0; u <= 3.0; u += 0.0001237)
        input.push_back ((float)u);
    for (float u : { 0.0f, -0.0f, 1.0e-30f, 40.0f, -1.0e10f, std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity() })
        input.push_back (u);
    input.push_back (std::numeric_limits<float>::quiet_NaN());
    ASSERT_NE (input.size() % 4, 0u);

    for (const auto& c : cases)
    {
        auto block = input;
        if (c.neve)
            kol::saturation::neveCurveInPlace (block.data(), (int)block.size(), c.curve);
        else
            kol::saturation::apiCurveInPlace (block.data(), (int)block.size(), c.curve);

        double worst = 0.0;
        for (size_t i = 0; i + 1 < input.size(); ++i)
        {
            const float scalar = c.neve ? kol::saturation::neveCurve (input[i], c.curve)
                                        : kol::saturation::apiCurve (input[i], c.curve);
            ASSERT_TRUE (std::isfinite (block[i])) << c.name << " at " << input[i];
            // Relative to the curve's full swing 1/b, where a float ulp of the tanh lands.
            worst = std::max (worst, std::abs ((double)block[i] - scalar) * c.curve.b);
        }
        EXPECT_LT (worst, 1.0e-6) << c.name;

        const size_t zero = input.size() - 8;
        EXPECT_EQ (block[zero], 0.0f) << c.name << ": silence stays silent";
        EXPECT_TRUE (std::isnan (block.back())) << c.name << ": NaN stays NaN for the recovery";
    }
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
        void prepare (double, int, int) override { }
        void reset() override { }
        void processBlock (juce::AudioBuffer<float>&, const kol::ProcessContext&) override { }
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

TEST (Oversampler4x, KnowsItsLatencyBeforeItIsPrepared)
{
    // The figure the framework gives once it is set up, for any rate and block size.
    juce::dsp::Oversampling<float> framework (
        2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    framework.initProcessing (512);

    kol::Oversampler4x os;
    EXPECT_EQ (os.latencySamples(), (double)framework.getLatencyInSamples());
    os.prepare (37);
    EXPECT_EQ (os.latencySamples(), (double)framework.getLatencyInSamples());
}

TEST (Oversampler4x, RunsTheShapeOnFourTimesTheSamplesAndRestoresUnityGain)
{
    kol::Oversampler4x os;
    os.prepare (128);
    const auto tone = signal::sine (1024, 1000.0, 48000.0, 0.5f);
    auto buffer = stereo (tone);

    int calls = 0, oversampled = 0;
    float* io[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    os.process (io, 2, 1024,
        [&] (float* const*, int channelsInUse, int count)
        {
            ++calls;
            oversampled += channelsInUse * count;
        });
    EXPECT_EQ (calls, 8) << "eight pieces of 128";
    EXPECT_EQ (oversampled, 2 * 4 * 1024);

    const int latency = (int)std::lround (os.latencySamples());
    EXPECT_NEAR (rms (buffer.getReadPointer (0), 512, 1024), rms (tone.data(), 512 - latency, 1024 - latency), 0.002);
}
