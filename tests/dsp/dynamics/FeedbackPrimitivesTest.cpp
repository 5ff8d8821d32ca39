// The feedback loops of the diode-bridge models and the 1176 take their level, envelope,
// smoothing and gain through primitives arranged for a short feedback path. Each must give what
// the plain rule gives across the whole range a loop can hand it, including the edges the
// programme material of the agreement tests seldom reaches: the level floor and the split's
// range, instant coefficients, the 100 dB gain cut-off and the way back from it, the linear
// smoothing's 40 dB ceiling and steps too large for the short series.

#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/LinearReductionSmoothing.h"
#include "dsp/dynamics/SmoothedReduction.h"
#include "dsp/dynamics/SplitLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** The shared level rule in double: 20·log10(m + 1e-9) floored at -120 dB. */
double plainLevel (double a, double b)
{
    const double u = std::max (std::abs (a), std::abs (b)) + 1.0e-9;
    return u > 0.0 ? std::max (20.0 * std::log10 (u), -120.0) : -120.0;
}

double coeff (double seconds, double fs)
{
    return std::exp (-1.0 / (seconds * fs));
}

/** Targets that hold, drift, jump by tens of dB both ways and rise past 100 dB and back, once
    far and once by small steps. */
std::vector<double> targets()
{
    std::vector<double> out;
    for (int i = 0; i < 6500; ++i)
    {
        const double drift = 6.0 + 5.0 * std::sin (i * 0.01);
        double t = (i / 500) % 2 == 0 ? drift : 0.0;
        if (i >= 3000 && i < 3400)
            t = 180.0; // past the cut-off
        if (i >= 4000 && i < 4300)
            t = i % 2 == 0 ? 60.0 : 0.5; // large steps every sample
        if (i >= 5000 && i < 5900)
            t = i < 5400 ? 100.4 : 99.6; // across the cut-off by small steps
        out.push_back (t);
    }
    return out;
}
} // namespace

TEST (FeedbackPrimitives, EnvelopeStepFromTheSplitLevelIsThePlainStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double magnitudes[] = { 0.0, 1.0e-300, 1.0e-12, 9.989e-7, 9.991e-7, 1.0e-6, 1.0e-4, 0.0031, 0.5, 1.0, 1.49,
        1000.0, 1.0e300, 2.0e300, inf };
    const double envelopes[] = { -120.0, -65.0, -20.0, 0.0, 24.0 };
    struct Coefficients
    {
        double attack, release;
    };
    const Coefficients pairs[] = { { 0.9, 0.9995 }, { 0.0, 0.99 }, { 0.5, 0.0 } };
    const double offsets[] = { 0.0, -12.0, 3.3 };

    for (const double m : magnitudes)
        for (const double other : { 0.0, 0.7 * m })
        {
            const auto level = kol::dynamics::SplitLevel::ofLarger (-m, other);
            const double plain = plainLevel (m, other);
            if (!std::isfinite (plain))
            {
                EXPECT_EQ (level.value(), plain) << m;
                continue;
            }
            EXPECT_NEAR (level.value(), plain, 1.0e-8) << m;
            for (const double env : envelopes)
                for (const auto& c : pairs)
                {
                    using kol::dynamics::EnvelopeShare;
                    const kol::dynamics::EnvelopeStep fixed (
                        env, level, EnvelopeShare::of (c.attack), EnvelopeShare::of (c.release));
                    const kol::dynamics::EnvelopeStep varying (env, level, EnvelopeShare::of (c.attack), c.release);
                    const double a = plain > env ? c.attack : c.release;
                    for (const double offset : offsets)
                    {
                        const double expected = (1.0 - a) * plain + a * env - offset;
                        EXPECT_NEAR (fixed.less (offset), expected, 1.0e-8)
                            << m << " from " << env << " less " << offset;
                        EXPECT_NEAR (varying.less (offset), expected, 1.0e-8) << m << " from " << env;
                    }
                }
        }
}

TEST (FeedbackPrimitives, SmoothedReductionFollowsThePlainSmoothingAndGain)
{
    constexpr double k = 5.0, knee = 0.7;
    // 3 ms at 48 kHz (the diode bridge), 0.5 ms at 48 kHz (the 1176) and 3 ms at 8 kHz, where
    // every step is large.
    for (const double a : { coeff (0.003, 48000.0), coeff (0.0005, 48000.0), coeff (0.003, 8000.0) })
    {
        double plainDb = 0.0, smoothedDb = 0.0;
        const auto t = targets();
        for (size_t start = 0; start < t.size(); start += 64)
        {
            kol::dynamics::SmoothedReduction smoothing (smoothedDb, a);
            for (size_t i = start; i < std::min (t.size(), start + 64); ++i)
            {
                // Odd samples as a knee curve's parts, even ones as a reduction of their own.
                const double over = t[i] / k + knee;
                const auto target = i % 2 == 1 ? kol::dynamics::ratioKneeReductionParts (over, over + knee, k, knee)
                                               : kol::dynamics::ReductionParts::of (t[i]);
                const auto g = smoothing.towards (target);
                plainDb = a * plainDb + (1.0 - a) * target.total();
                const double plainGain = float (plainDb) < 100.0f ? std::pow (10.0, -plainDb / 20.0) : 0.0;
                ASSERT_NEAR (smoothing.reductionDb, plainDb, 1.0e-9 * std::max (1.0, plainDb)) << i;
                ASSERT_NEAR (g.early * g.late, plainGain, 1.0e-6 * plainGain + 1.0e-12) << i;
            }
            smoothedDb = smoothing.reductionDb;
        }
    }
}

TEST (FeedbackPrimitives, LinearSmoothingFollowsThePlainFactorAndGain)
{
    for (const double a : { coeff (0.003, 48000.0), coeff (0.003, 8000.0) })
    {
        double plainLinear = 0.0, linear = 0.0;
        const auto t = targets();
        for (size_t start = 0; start < t.size(); start += 64)
        {
            kol::dynamics::LinearReductionSmoothing smoothing (linear, a);
            for (size_t i = start; i < std::min (t.size(), start + 64); ++i)
            {
                const double g = smoothing.step (t[i]);
                plainLinear = a * plainLinear + (1.0 - a) * (std::pow (10.0, std::min (t[i], 40.0) / 20.0) - 1.0);
                const double plainDb = 20.0 * std::log10 (plainLinear + 1.0);
                ASSERT_NEAR (smoothing.linear, plainLinear, 1.0e-12 * std::max (1.0, plainLinear)) << i;
                ASSERT_NEAR (smoothing.reductionDb, plainDb, 1.0e-6) << i;
                ASSERT_NEAR (g, 1.0 / (1.0 + plainLinear), 1.0e-12) << i;
            }
            linear = smoothing.linear;
        }
        // Without reduction the reading decays to 0 and the gain to 1, as the floats a module
        // publishes and writes, chunk by chunk as the loop runs it.
        double reading = 0.0, gain = 0.0;
        for (int chunk = 0; chunk < 4000; ++chunk)
        {
            kol::dynamics::LinearReductionSmoothing settling (linear, a);
            for (int i = 0; i < 64; ++i)
                gain = settling.step (0.0);
            linear = settling.linear;
            reading = settling.reductionDb;
        }
        EXPECT_EQ (float (reading), 0.0f);
        EXPECT_EQ (float (gain), 1.0f);
    }
}
