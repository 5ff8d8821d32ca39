// The meter bridge's loudness range, fed short-term values directly and through the
// measuring core; the expected ranges are worked out here from the definition, with a sorted
// list of values instead of the histogram.

#include "MeterTestSignals.h"

#include "meter/LoudnessRange.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using kol::meter::LoudnessRange;

// The range of a sequence of short-term values: values count once the window is full and at
// or above -70 LUFS, each at the lower edge of its 0.1 LU bin; the gate is their plain mean
// minus 20 LU; high and low are the 95th and 10th percentiles of the values at or above it.
float expectedRange (const std::vector<float>& shortTerm, int firstCounted)
{
    std::vector<double> levels;
    for (size_t i = size_t (firstCounted); i < shortTerm.size(); ++i)
        if (shortTerm[i] >= -70.0f)
            levels.push_back (std::floor (std::min ((shortTerm[i] + 70.0f) * 10.0f, 799.0f)) / 10.0 - 70.0);

    if (levels.empty())
        return 0.0f;

    double mean = 0.0;
    for (double l : levels)
        mean += l;
    mean /= double (levels.size());

    std::vector<double> passing;
    for (double l : levels)
        if (l >= mean - 20.0)
            passing.push_back (l);
    std::sort (passing.begin(), passing.end());

    const auto percentile
        = [&] (double fraction) { return passing[size_t (std::ceil (fraction * double (passing.size()))) - 1]; };
    return float (std::round ((percentile (0.95) - percentile (0.10)) * 10.0) / 10.0);
}

struct RangeRig
{
    std::atomic<float> reading { -1.0f };
    LoudnessRange range { reading };

    void feed (const std::vector<float>& values)
    {
        for (float v : values)
            range.shortTermMeasured (v, 30);
    }
};

std::vector<float> repeated (std::initializer_list<std::pair<float, int>> runs)
{
    std::vector<float> v;
    for (auto [level, count] : runs)
        v.insert (v.end(), size_t (count), level);
    return v;
}

TEST (LoudnessRange, SpreadOfTheShortTermValues)
{
    const std::vector<std::vector<float>> sequences {
        repeated ({ { -23.0f, 100 } }), // constant: 0 LU
        repeated ({ { -20.0f, 200 }, { -32.0f, 100 } }), // two levels
        repeated ({ { -20.0f, 50 }, { -32.0f, 200 }, { -65.0f, 40 } }), // the quiet run is gated out
        repeated ({ { -18.04f, 37 }, { -24.96f, 61 }, { -21.5f, 13 } }), // levels inside bins
        repeated ({ { -30.0f, 9 }, { -10.0f, 1 } }), // a few loud values
        repeated ({ { 15.0f, 5 }, { -5.0f, 5 } }), // the last bin takes the loudest
    };

    for (const auto& values : sequences)
    {
        RangeRig rig;
        rig.feed (values);
        EXPECT_FLOAT_EQ (rig.reading.load(), expectedRange (values, 0)) << values.front() << " .. " << values.back();
        EXPECT_FLOAT_EQ (rig.range.range(), rig.reading.load());
    }

    // The two-level case in numbers: the 10th percentile lies in the quiet run, the 95th in the loud.
    RangeRig rig;
    rig.feed (repeated ({ { -20.0f, 200 }, { -32.0f, 100 } }));
    EXPECT_FLOAT_EQ (rig.reading.load(), 12.0f);
}

TEST (LoudnessRange, CountsOnlyFullWindowsAboveTheAbsoluteGate)
{
    RangeRig rig;
    rig.range.shortTermMeasured (-10.0f, 29); // the window is not full yet
    rig.range.shortTermMeasured (-75.0f, 30); // below -70 LUFS
    EXPECT_EQ (rig.reading.load(), -1.0f); // nothing counted, nothing published

    rig.range.shortTermMeasured (-30.0f, 30);
    rig.range.shortTermMeasured (-20.0f, 30);
    EXPECT_FLOAT_EQ (rig.reading.load(), 10.0f);

    rig.range.clear();
    EXPECT_EQ (rig.reading.load(), 0.0f);
    rig.range.shortTermMeasured (-30.0f, 30);
    EXPECT_EQ (rig.reading.load(), 0.0f);
}

TEST (LoudnessRange, TwoLevelProgrammeThroughTheMeasuringCore)
{
    // 20 s of a 997 Hz sine, then 20 s of one 9 dB quieter: the range follows from the
    // short-term values that the core publishes, block by block.
    std::atomic<float> reading { 0.0f };
    LoudnessRange range (reading);
    kol::test::MeterRig rig (&range);
    rig.meter.prepare (48000.0);

    const auto loud = kol::test::signal::sine (48000 * 20, 997.0, 48000.0, 0.5f);
    const auto quiet = kol::test::signal::sine (48000 * 20, 997.0, 48000.0, 0.5f * std::pow (10.0f, -9.0f / 20.0f));

    std::vector<float> shortTerm;
    for (const auto* part : { &loud, &quiet })
        for (size_t start = 0; start < part->size(); start += 4800)
        {
            const std::vector<float> block (part->begin() + long (start), part->begin() + long (start + 4800));
            rig.feed ({ block, block }, 4800);
            shortTerm.push_back (rig.shortTerm.load());
        }

    const float expected = expectedRange (shortTerm, 29); // the thirtieth block is the first full window
    EXPECT_FLOAT_EQ (reading.load(), expected);
    EXPECT_GT (expected, 7.0f);
    EXPECT_LT (expected, 9.5f);
}

} // namespace
