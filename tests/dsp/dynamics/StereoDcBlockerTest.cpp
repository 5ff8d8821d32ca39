// The dynamics models' output DC blocker run over a block, two samples per step, against its
// sample-by-sample form: the same output to float rounding, over any block length, for one and
// two channels, with the memories carried from block to block.

#include "dsp/dynamics/StereoDcBlocker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
std::vector<float> programme (int n, std::uint32_t seed, float dc)
{
    std::vector<float> out (static_cast<size_t> (n));
    std::uint32_t state = seed;
    for (auto& x : out)
    {
        state = state * 1664525u + 1013904223u;
        x = dc + (float (state >> 8) / float (1u << 24) * 2.0f - 1.0f) * 0.8f;
    }
    return out;
}
} // namespace

TEST (StereoDcBlocker, BlockFormMatchesTheSampleBySampleForm)
{
    for (const bool mono : { false, true })
    {
        kol::dynamics::StereoDcBlocker block, plain;
        block.prepare (8.0, 44100.0);
        plain.prepare (8.0, 44100.0);
        const auto left = programme (4000, 3u, 0.3f), right = programme (4000, 5u, -0.2f);
        std::vector<float> outLeft (left.size()), outRight (right.size(), 99.0f);
        double worst = 0.0;
        // Odd and even lengths, a single sample and an empty block.
        int start = 0;
        for (const int n : { 1, 7, 64, 0, 513, 2, 1000, 3, 2410 })
        {
            const float* const in[2] = { left.data() + start, right.data() + start };
            float* const out[2] = { outLeft.data() + start, outRight.data() + start };
            block.processBlock (in, out, n, mono);
            for (int i = start; i < start + n; ++i)
            {
                const double l = plain.process (0, left[size_t (i)]);
                worst = std::max (worst, std::abs (double (outLeft[size_t (i)]) - l));
                if (!mono)
                    worst = std::max (worst,
                        std::abs (double (outRight[size_t (i)]) - double (plain.process (1, right[size_t (i)]))));
            }
            start += n;
        }
        EXPECT_LT (worst, 2.0e-7) << (mono ? "mono" : "stereo");
        if (mono)
        {
            // A one-channel block leaves the second channel's output alone.
            EXPECT_EQ (outRight[10], 99.0f);
        }
    }
}
