#include "dsp/primitives/BlockMath.h"
#include "dsp/primitives/CpuFeatures.h"
#include "dsp/primitives/FastTanh.h"
#include "dsp/primitives/ModuleCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace
{

/** Distance in units in the last place between two finite floats of one sign. */
int ulpDistance (float a, float b)
{
    std::int32_t ia, ib;
    std::memcpy (&ia, &a, sizeof ia);
    std::memcpy (&ib, &b, sizeof ib);
    return std::abs (ia - ib);
}

/** Every 331st float from lo to hi (both positive), so whole binades are covered densely. */
std::vector<float> sweep (float lo, float hi)
{
    std::vector<float> values;
    std::int32_t bits, end;
    std::memcpy (&bits, &lo, sizeof bits);
    std::memcpy (&end, &hi, sizeof end);
    for (; bits <= end; bits += 331)
    {
        float v;
        std::memcpy (&v, &bits, sizeof v);
        values.push_back (v);
    }
    return values;
}

float lane0 (__m128 v)
{
    return _mm_cvtss_f32 (v);
}

TEST (BlockMath, LogAndExpStayWithinFloatRoundingOfTheLibrary)
{
    int worstLog = 0;
    for (float x : sweep (1.0e-30f, 1.0e30f))
        if (x < 0.5f || x > 2.0f)
            worstLog = std::max (worstLog, ulpDistance (lane0 (kol::blockmath::log4 (_mm_set1_ps (x))), std::log (x)));

    // Near 1 the logarithm is tiny, so relative ulps mean nothing there: compare absolutely.
    for (float x : sweep (0.5f, 2.0f))
        EXPECT_NEAR (lane0 (kol::blockmath::log4 (_mm_set1_ps (x))), std::log (x), 1.0e-7f) << x;

    int worstExp = 0;
    for (float x : sweep (1.0e-8f, 80.0f))
        for (float signedX : { x, -x })
            worstExp = std::max (
                worstExp, ulpDistance (lane0 (kol::blockmath::exp4 (_mm_set1_ps (signedX))), std::exp (signedX)));

    EXPECT_LE (worstExp, 3);
    EXPECT_LE (worstLog, 3);

    // tanh on both sides of its switch-over at 0.5 and into saturation, against the scalar
    // version the curves used so far.
    float worstTanh = 0.0f;
    for (float x : sweep (1.0e-30f, 20.0f))
        for (float signedX : { x, -x })
        {
            const float reference = kol::fastTanh (signedX);
            const float vector = lane0 (kol::blockmath::tanh4 (_mm_set1_ps (signedX)));
            worstTanh = std::max (worstTanh, std::abs (vector - reference) / std::abs (reference));
        }
    EXPECT_LT (worstTanh, 4.0e-7f);

    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (lane0 (kol::blockmath::tanh4 (_mm_set1_ps (inf))), 1.0f);
    EXPECT_EQ (lane0 (kol::blockmath::tanh4 (_mm_set1_ps (-inf))), -1.0f);
    EXPECT_EQ (lane0 (kol::blockmath::tanh4 (_mm_set1_ps (0.0f))), 0.0f);
    EXPECT_TRUE (std::isnan (lane0 (kol::blockmath::tanh4 (_mm_set1_ps (std::numeric_limits<float>::quiet_NaN())))));
}

TEST (BlockMath, ExpMinusOneKeepsItsPrecisionNearZeroAndAtTheLimits)
{
    // Relative to the result, so the values near zero, where e^x - 1 would cancel, count fully.
    double worst = 0.0;
    for (float x : sweep (1.0e-30f, 87.0f))
        for (float signedX : { x, -x })
        {
            const double reference = std::expm1 (double (signedX));
            const double vector = lane0 (kol::blockmath::expm1_4 (_mm_set1_ps (signedX)));
            worst = std::max (worst, std::abs (vector - reference) / std::abs (reference));
        }
    EXPECT_LT (worst, 2.0e-7);

    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (lane0 (kol::blockmath::expm1_4 (_mm_set1_ps (0.0f))), 0.0f);
    EXPECT_EQ (lane0 (kol::blockmath::expm1_4 (_mm_set1_ps (-inf))), -1.0f);
    EXPECT_EQ (lane0 (kol::blockmath::expm1_4 (_mm_set1_ps (-1000.0f))), -1.0f);
    EXPECT_FLOAT_EQ (lane0 (kol::blockmath::expm1_4 (_mm_set1_ps (inf))), std::expm1 (87.0f));
    EXPECT_TRUE (std::isnan (lane0 (kol::blockmath::expm1_4 (_mm_set1_ps (std::numeric_limits<float>::quiet_NaN())))));
}

TEST (BlockMath, LevelAndGainRulesMatchTheScalarRules)
{
    // The level rule over the whole meaningful range and its edges.
    std::vector<float> magnitudes = sweep (1.0e-12f, 1.0e6f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float edge : { 0.0f, -0.0f, -1.0f, -1.0e-9f, 1.0e-38f, 1.0e-45f, 9.99e-7f, 1.0e-6f, 3.0e38f,
             std::numeric_limits<float>::max(), nan, -nan, inf, -inf })
        magnitudes.push_back (edge);

    std::vector<float> levels (magnitudes.size());
    kol::blockmath::levelDbBlock (magnitudes.data(), levels.data(), int (magnitudes.size()));
    for (size_t i = 0; i < magnitudes.size(); ++i)
    {
        const float m = magnitudes[i];
        // +infinity reads as the largest float, so it still asks for full reduction.
        const float expected = m == inf ? kol::common::levelDb (std::numeric_limits<float>::max())
            : std::isfinite (m)         ? kol::common::levelDb (m)
                                        : -120.0f;
        EXPECT_NEAR (levels[i], expected, 2.0e-5f + 1.0e-6f * std::abs (expected)) << m;
    }

    std::vector<float> reductions;
    for (float r = -30.0f; r < 120.0f; r += 0.0137f)
        reductions.push_back (r);
    for (float edge : { 0.0f, 99.999f, 100.0f, 1.0e9f, nan, inf, -1000.0f })
        reductions.push_back (edge);

    std::vector<float> gains (reductions.size());
    kol::blockmath::gainFromReductionBlock (reductions.data(), gains.data(), int (reductions.size()));
    for (size_t i = 0; i < reductions.size(); ++i)
    {
        const float r = reductions[i];
        // -1000 dB of reduction would overflow: the argument limit keeps it finite.
        const float expected = r == -1000.0f ? std::exp (87.0f) : kol::common::gainFromReduction (r);
        EXPECT_NEAR (gains[i], expected, 2.0e-6f * expected) << r;
    }
}

TEST (BlockMath, EightLanesGiveTheFourLaneResultsBitForBit)
{
    // Where the CPU has AVX2 the block rules run eight floats at a time; a render must not
    // depend on the CPU, so every value of every length has to come out as the SSE2 one does.
    std::vector<float> values;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float special : { 0.0f, -0.0f, 1.0e-45f, 1.0e-38f, 1.0e-9f, 1.0e-6f, 0.999e-6f, 1.0f, 87.0f, 88.0f, 99.999f,
             100.0f, 1.0e30f, -1.0e30f, inf, -inf, nan })
        values.push_back (special);
    std::uint32_t state = 12345u;
    for (int i = 0; i < 200000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        float bits;
        std::memcpy (&bits, &state, sizeof bits);
        values.push_back (bits); // any bit pattern
        values.push_back (float (state >> 8) * (300.0f / 16777216.0f) - 150.0f); // reductions and levels
    }

    if (!kol::cpu::hasAvx2())
        GTEST_SKIP() << "no AVX2 on this CPU";
    const int n = int (values.size());
    std::vector<float> four (values.size()), eight (values.size());
    const auto compare = [&] (const auto& rule, const char* name)
    {
        for (int length : { n, 1, 7, 8, 9, 23 })
        {
            kol::lanes::forEachLanes<kol::lanes::FloatX4> (values.data(), four.data(), length, rule);
            kol::lanes::forEachEightLanes (values.data(), eight.data(), length, rule);
            ASSERT_EQ (std::memcmp (four.data(), eight.data(), sizeof (float) * size_t (length)), 0)
                << name << ", length " << length;
        }
    };
    compare (kol::lanes::LevelDbRule {}, "level");
    compare (kol::lanes::GainFromReductionRule {}, "gain");
    compare (kol::lanes::ScaledTanhRule {}, "tanh");
    compare (kol::lanes::ScaledTanhRule { 0.37f }, "scaled tanh");
}

TEST (BlockMath, BlocksOfEveryLengthAndInPlace)
{
    for (int n = 0; n <= 9; ++n)
    {
        std::vector<float> values (size_t (n) + 1, 0.5f);
        values[size_t (n)] = 123.0f; // past the end: must stay untouched
        kol::blockmath::levelDbBlock (values.data(), values.data(), n);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR (values[size_t (i)], kol::common::levelDb (0.5f), 1.0e-5f);
        EXPECT_EQ (values[size_t (n)], 123.0f);
    }
}

} // namespace

TEST (BlockMath, FinitePeakIsTheLargestFiniteMagnitudeAtEveryLengthAndPlace)
{
    // The scalar rule the block form stands for.
    const auto reference = [] (const float* x, int n)
    {
        float peak = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            const float m = std::abs (x[i]);
            if (m > peak && m <= std::numeric_limits<float>::max())
                peak = m;
        }
        return peak;
    };

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = { inf, -inf, nan, -0.0f, 1.0e-42f, std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(), -3.5f };

    std::mt19937 random (5);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    std::vector<float> block (80);
    for (int n = 0; n <= 37; ++n)
        for (int round = 0; round < 40; ++round)
        {
            for (auto& x : block)
                x = value (random);
            // A special value at every place in turn, past the end of the block too.
            const int at = round % 40;
            block[size_t (at)] = specials[size_t (round) % std::size (specials)];
            const float* x = block.data() + round % 3; // unaligned starts
            EXPECT_EQ (kol::blockmath::finitePeak (x, n), reference (x, n)) << "length " << n << ", round " << round;
        }

    const float onlyNonFinite[] = { nan, inf, -inf, nan, inf, -inf, nan, inf, -inf };
    EXPECT_EQ (kol::blockmath::finitePeak (onlyNonFinite, 9), 0.0f);
}
