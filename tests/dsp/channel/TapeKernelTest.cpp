// The tape machines' per-sample kernels: the lane tanh (bit for bit the pair tanh at any
// width) and the block saturation curves stay within float rounding of the exact curves, the
// two- and four-lane paths agree bit for bit, and the two channels sharing one register stay
// independent (mono blocks included).

#include "ChannelRig.h"

#include "dsp/ModuleFactory.h"
#include "dsp/primitives/FastTanhPair.h"
#include "dsp/primitives/TanhLanes.h"
#include "dsp/tape/TapeSaturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace kol::test;

namespace
{
constexpr double fs = 48000.0;

/** tanhInPlace on x and −x; both lanes checked against fastTanhPair bit for bit. */
double laneTanh (double x)
{
    kol::lanes::Double2 v { x, -x };
    kol::lanes::tanhInPlace (v);
    EXPECT_TRUE (std::isnan (v[0]) ? std::isnan (v[1]) : v[1] == -v[0]) << "odd in both lanes at " << x;

    double pair[2];
    _mm_storeu_pd (pair, kol::fastTanhPair (_mm_set_pd (-x, x)));
    EXPECT_EQ (std::memcmp (pair, &v, sizeof (pair)), 0) << "differs from fastTanhPair at " << x;
    return v[0];
}

/** Signed distance in float ulps (values of one sign or zero). */
int64_t floatUlps (float a, float b)
{
    int32_t ia = 0, ib = 0;
    std::memcpy (&ia, &a, 4);
    std::memcpy (&ib, &b, 4);
    const auto ordered = [] (int32_t i) { return i < 0 ? -int64_t (i & 0x7fffffff) : int64_t (i); };
    return std::llabs (ordered (ia) - ordered (ib));
}

/** The curves as they stand written, with the library's tanh. */
double exactA80 (double u)
{
    return std::tanh (u + 0.003 * u * u) / 1.75;
}
double exactAtr102 (double u)
{
    const double v = u + 0.06 * u * u * u / (1.0 + u * u);
    return std::tanh (v + 0.0015 * v * v) / 1.1;
}

struct CurveCase
{
    kol::TapeCurve curve;
    double scale;
    double (*exact) (double);
};

const CurveCase curves[] = { { kol::TapeCurve::a80, 1.75, &exactA80 }, { kol::TapeCurve::atr102, 1.1, &exactAtr102 } };

/** Oversampled signals at every drive: from far below a float ulp of 1 up to well past the
    knee, both signs, denormal and zero included. */
std::vector<float> curveInputs()
{
    std::vector<float> x { 0.0f, -0.0f, 1.0e-40f, -1.0e-40f, 1.0e-30f, 3.0e-8f };
    for (double v = -6.0; v <= 6.0; v += 0.0001237)
        x.push_back (float (v));
    for (double v = 1.0e-9; v < 1.0; v *= 1.013)
    {
        x.push_back (float (v));
        x.push_back (float (-v));
    }
    return x;
}
} // namespace

TEST (TapeKernels, LaneTanhStaysWithinFloatRoundingOfTheLibrary)
{
    double worstRelative = 0.0;
    int differing = 0, total = 0;
    for (double x = -25.0; x <= 25.0; x += 0.0000731)
    {
        const double exact = std::tanh (x), lane = laneTanh (x);
        if (exact != 0.0)
            worstRelative = std::max (worstRelative, std::abs (lane - exact) / std::abs (exact));
        ASSERT_LE (floatUlps (float (lane), float (exact)), 1) << x;
        differing += float (lane) != float (exact) ? 1 : 0;
        ++total;
    }
    RecordProperty ("worstRelative", juce::String (worstRelative, 20).toStdString());
    RecordProperty ("floatsDiffering", differing);
    EXPECT_LT (worstRelative, 1.0e-13); // a float ulp is 6e-8
    EXPECT_LT (differing, total / 100000 + 1) << "of " << total;

    // Small arguments keep their relative accuracy, down to denormals.
    for (double x : { 1.0e-300, 1.0e-45, 1.0e-20, 1.0e-8, 3.0e-3, 0.34657, 0.5 })
        EXPECT_NEAR (laneTanh (x) / std::tanh (x), 1.0, 1.0e-15) << x;

    EXPECT_EQ (laneTanh (0.0), 0.0);
    EXPECT_TRUE (std::signbit (laneTanh (-0.0)));
    EXPECT_EQ (laneTanh (1.0e300), 1.0);
    EXPECT_EQ (laneTanh (std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ (laneTanh (-std::numeric_limits<double>::infinity()), -1.0);
    EXPECT_TRUE (std::isnan (laneTanh (std::numeric_limits<double>::quiet_NaN())));
}

TEST (TapeKernels, BlockCurvesMatchTheExactCurvesAndEachOther)
{
    const auto inputs = curveInputs();
    for (const auto& c : curves)
        for (double driveDb : { -12.0, 0.0, 5.5, 12.0 })
        {
            const double drive = std::pow (10.0, driveDb / 20.0) * c.scale;
            auto two = inputs;
            kol::tape::detail::saturateBlockTwoLanes (two.data(), (int)two.size(), drive, c.curve);

            int differing = 0;
            for (size_t i = 0; i < inputs.size(); ++i)
            {
                const auto exact = float (c.exact (double (inputs[i]) * drive));
                ASSERT_LE (floatUlps (two[i], exact), 1) << inputs[i] << " at " << driveDb << " dB";
                ASSERT_EQ (std::signbit (two[i]), std::signbit (exact)) << inputs[i];
                differing += two[i] != exact ? 1 : 0;
            }
            EXPECT_LT (differing, (int)inputs.size() / 10000 + 1) << driveDb << " dB";

            auto four = inputs;
            if (kol::tape::detail::saturateBlockFourLanes (four.data(), (int)four.size(), drive, c.curve))
            {
                EXPECT_EQ (std::memcmp (two.data(), four.data(), sizeof (float) * two.size()), 0) << driveDb << " dB";
            }
        }
}

TEST (TapeKernels, BlockCurvesHandleEveryTailAndNonFiniteSamples)
{
    const float sentinel = 1234.5f;
    for (const auto& c : curves)
        for (int count = 0; count <= 9; ++count)
        {
            std::vector<float> samples ((size_t)count + 4, sentinel);
            for (int i = 0; i < count; ++i)
                samples[(size_t)i] = 0.1f * float (i) - 0.3f;
            kol::tape::saturateBlock (samples.data(), count, c.scale, c.curve);
            for (int i = 0; i < count; ++i)
                EXPECT_LE (floatUlps (samples[(size_t)i], float (c.exact ((0.1f * float (i) - 0.3f) * c.scale))), 1)
                    << count;
            for (size_t i = (size_t)count; i < samples.size(); ++i)
                EXPECT_EQ (samples[i], sentinel) << "wrote past " << count << " samples";
        }

    // Non-finite samples give what the written curves give (NaN stays NaN, so the module's
    // recovery further on still sees it; +infinity saturates the A80 curve and is NaN in the
    // ATR-102's cubic), and leave their neighbours alone.
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& c : curves)
    {
        std::vector<float> samples { std::numeric_limits<float>::quiet_NaN(), inf, -inf, 0.5f };
        kol::tape::saturateBlock (samples.data(), 4, c.scale, c.curve);
        EXPECT_TRUE (std::isnan (samples[0]));
        for (size_t i : { (size_t)1, (size_t)2 })
        {
            const auto exact = float (c.exact (double (i == 1 ? inf : -inf) * c.scale));
            if (std::isnan (exact))
            {
                EXPECT_TRUE (std::isnan (samples[i])) << i;
            }
            else
            {
                EXPECT_EQ (samples[i], exact) << i;
            }
        }
        EXPECT_LE (floatUlps (samples[3], float (c.exact (0.5 * c.scale))), 1);
    }
}

namespace
{
const char* const tapeMachines[] = { "tape.a80", "tape.atr102" };

/** A machine with every stage doing something: deep wow, a blend and drive. */
ChannelRig busyRig (const char* prefix)
{
    ChannelRig rig (kol::createModule (prefix), prefix);
    rig.set ("wowFlutter", 200.0f).set ("mix", 70.0f).set ("inputDrive", 6.0f).set ("speed", 1.0f);
    rig.prepare (fs, 512);
    return rig;
}
} // namespace

TEST (TapeChannels, ChannelsSharingARegisterStayIndependent)
{
    const auto a = signal::noise (3000, 0.5f, 0x11u), b = signal::noise (3000, 0.5f, 0x22u);
    const auto c = signal::sine (3000, 3000.0, fs, 0.9f);
    for (const char* prefix : tapeMachines)
    {
        auto ab = busyRig (prefix), ac = busyRig (prefix), cb = busyRig (prefix);
        const auto outAb = ab.run (stereo (a, b), 512);
        const auto outAc = ac.run (stereo (a, c), 512);
        const auto outCb = cb.run (stereo (c, b), 512);
        EXPECT_EQ (channel (outAb, 0), channel (outAc, 0)) << prefix << ": channel 1 leaked into channel 0";
        EXPECT_EQ (channel (outAb, 1), channel (outCb, 1)) << prefix << ": channel 0 leaked into channel 1";
        EXPECT_NE (channel (outAb, 0), channel (outAb, 1)) << prefix;
    }
}

TEST (TapeChannels, MonoBlocksRunChannelZeroBitForBitAsStereoOnes)
{
    // Mono blocks run channel 0 in both lanes; mixed in between stereo blocks (and of a length
    // that splits the four-sample saturation steps) they must leave channel 0 exactly as a
    // stereo run does, wow and flutter included.
    const int block = 203, blocks = 12;
    const auto left = signal::noise (block * blocks, 0.6f, 0x33u), right = signal::noise (block * blocks, 0.6f, 0x44u);
    for (const char* prefix : tapeMachines)
    {
        auto stereoRig = busyRig (prefix), mixedRig = busyRig (prefix);
        const auto reference = stereoRig.run (stereo (left, right), block);

        for (int k = 0; k < blocks; ++k)
        {
            juce::AudioBuffer<float> piece (k % 3 == 1 ? 1 : 2, block);
            piece.copyFrom (0, 0, left.data() + k * block, block);
            if (piece.getNumChannels() > 1)
                piece.copyFrom (1, 0, right.data() + k * block, block);
            const auto out = mixedRig.run (piece, block);
            for (int i = 0; i < block; ++i)
                ASSERT_EQ (out.getSample (0, i), reference.getSample (0, k * block + i))
                    << prefix << " block " << k << " sample " << i;
        }

        // Nor do they touch channel 1: silent there in every stereo block, it stays exactly
        // silent, with no trace of channel 0 in its sections or ring.
        auto silentRight = busyRig (prefix);
        for (int k = 0; k < 6; ++k)
        {
            juce::AudioBuffer<float> piece (k % 2 == 1 ? 1 : 2, block);
            piece.clear();
            piece.copyFrom (0, 0, left.data() + k * block, block);
            const auto out = silentRight.run (piece, block);
            if (out.getNumChannels() > 1)
            {
                EXPECT_EQ (out.getMagnitude (1, 0, block), 0.0f) << prefix << " block " << k;
            }
        }
    }
}

TEST (TapeChannels, MonoBlocksRecoverFromNonFiniteInput)
{
    for (const char* prefix : tapeMachines)
        for (float poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            auto rig = busyRig (prefix);
            juce::AudioBuffer<float> mono (1, 512);
            const auto tone = signal::sine (512, 500.0, fs, 0.3f);
            mono.copyFrom (0, 0, tone.data(), 512);
            mono.setSample (0, 77, poison);
            rig.run (mono, 512);

            mono.copyFrom (0, 0, tone.data(), 512);
            rig.run (mono, 512);
            const auto clean = rig.run (mono, 512);
            const auto afterwards = rig.run (stereo (tone), 512);
            EXPECT_TRUE (std::isfinite (peakAbs (clean)) && std::isfinite (peakAbs (afterwards)))
                << prefix << " after " << poison;
            EXPECT_GT (peakAbs (clean), 0.01f) << prefix << " keeps processing";
            EXPECT_GT (peakAbs (afterwards), 0.01f) << prefix << " keeps processing in stereo";
        }
}
