// The limiter core converts levels and gains over whole chunks, four at a time, and steps its
// program attack through a rational form of the exponential. This holds it against the rules
// evaluated the plain way, one sample at a time with the library's functions, over settings
// that reach every branch: outputs and readings must agree to float rounding.

#include "dsp/dynamics/LimiterCore.h"

#include "dsp/dynamics/DbxCoreSettings.h"
#include "dsp/dynamics/GainComputers.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/** The core's rules one sample at a time, as directly as they can be written. */
class PlainLimiterCore
{
public:
    explicit PlainLimiterCore (double rate)
        : fs (rate)
    {
    }

    float run (float* left, float* right, bool mono, int n, const kol::LimiterCore::P& p)
    {
        const double aAtt = std::exp (-1.0 / (std::max (0.05, double (p.attackMs)) * fs * 0.001));
        const double aRel = std::exp (-1.0 / (std::max (1.0, double (p.releaseMs)) * fs * 0.001));
        const double aGr = std::exp (-1.0 / (0.002 * fs));
        const double aRms = std::exp (-1.0 / (0.015 * fs));
        const double g0 = p.outputGainDb > -100.0f ? float (std::pow (10.0, p.outputGainDb / 20.0)) : 0.0f;

        for (int i = 0; i < n; ++i)
        {
            const float l = left[i];
            const float r = right[i];
            const float peak = std::max (std::abs (l), std::abs (r));
            rmsPower = aRms * rmsPower + (1.0 - aRms) * double (peak) * double (peak);
            const float d = p.rmsDetect ? float (std::sqrt (rmsPower) * 1.2) : peak;
            // Levels and gains are floats between the stages.
            const float m = d + 1.0e-9f;
            const double level = m > 0.0f ? std::max (float (20.0 * std::log10 (double (m))), -120.0f) : -120.0f;

            if (level > envDb)
            {
                double c = aAtt;
                if (p.programAttack)
                {
                    const double over = std::max (0.0, envDb - p.thresholdDb + 1.0);
                    const double ms = over <= 10.0 ? 15.0
                        : over <= 20.0             ? 15.0 - (over - 10.0)
                        : over <= 30.0             ? 5.0 - 0.2 * (over - 20.0)
                                                   : 3.0;
                    c = std::exp (-1.0 / (ms * fs * 0.001));
                }
                envDb = (1.0 - c) * level + c * envDb;
            }
            else if (p.releaseRateDbPerSec > 0.0f)
                envDb = std::max (envDb - p.releaseRateDbPerSec / fs, level);
            else
                envDb = (1.0 - aRel) * level + aRel * envDb;

            double gr = kol::dynamics::softKneeReduction (envDb - p.thresholdDb, p.slope, p.kneeDb);
            if (p.gateRangeDb > 0.0f && envDb < p.gateThresholdDb)
                gr = std::max (gr, std::min (1.5 * (p.gateThresholdDb - envDb), double (p.gateRangeDb)));
            gr = std::min (gr, double (p.maxGrDb));
            grSmoothDb = aGr * grSmoothDb + (1.0 - aGr) * gr;

            const float reduction = float (grSmoothDb);
            const double g = double (reduction < 100.0f ? float (std::pow (10.0, -reduction / 20.0)) : 0.0f) * g0;
            auto shape = [&] (float x)
            {
                double y = x * g;
                if (p.drive > 0.0f)
                    y += p.drive * y * std::abs (y);
                y += (p.grShape3 * y * y * y + p.grShape2 * y * std::abs (y)) * grSmoothDb / 30.0;
                return float (y);
            };
            left[i] = shape (l);
            if (!mono)
                right[i] = shape (r);
        }
        return float (grSmoothDb);
    }

private:
    double fs;
    double envDb = -120.0, grSmoothDb = 0.0, rmsPower = 0.0;
};

kol::LimiterCore::P dbxLike (float slope, float kneeDb)
{
    kol::LimiterCore::P p = kol::dynamics::dbxFixedSettings();
    p.thresholdDb = -40.0f;
    p.slope = slope;
    p.kneeDb = kneeDb;
    p.outputGainDb = 6.0f;
    return p;
}

kol::LimiterCore::P pyeLike (bool gate)
{
    kol::LimiterCore::P p;
    p.thresholdDb = -14.0f;
    p.slope = 1.0f;
    p.kneeDb = 2.0f;
    p.attackMs = 0.4f;
    p.releaseMs = 400.0f;
    p.maxGrDb = 60.0f;
    p.gateThresholdDb = gate ? -58.0f : -120.0f;
    p.gateRangeDb = gate ? 30.0f : 0.0f;
    return p;
}

/** Noise whose level steps through silence, the expander's range and far over threshold, so
    the envelope attacks through every program-attack segment and releases from each. */
juce::AudioBuffer<float> steppedNoise (int n)
{
    const float levels[] = { 0.0f, 0.001f, 0.03f, 1.0f, 0.2f, 0.0005f, 0.6f, 0.05f };
    const auto left = kol::test::signal::noise (n, 1.0f, 17);
    const auto right = kol::test::signal::noise (n, 1.0f, 18);
    auto buffer = kol::test::stereo (left, right);
    const int segment = n / int (std::size (levels)) + 1;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            buffer.setSample (c, i, buffer.getSample (c, i) * levels[i / segment] * (c == 0 ? 1.0f : 0.7f));
    return buffer;
}
} // namespace

TEST (DynamicsLimiterCore, MatchesThePlainPerSampleRulesToFloatRounding)
{
    struct Case
    {
        const char* name;
        kol::LimiterCore::P p;
    };
    kol::LimiterCore::P driven = pyeLike (false);
    driven.drive = 0.3f;
    driven.rmsDetect = true;
    kol::LimiterCore::P fixedAttack = dbxLike (0.5f, 5.0f);
    fixedAttack.programAttack = false;
    fixedAttack.releaseRateDbPerSec = 0.0f;
    const Case cases[] = {
        { "dbx-like 120:1, 0.5 dB knee", dbxLike (0.9916667f, 0.5f) },
        { "dbx-like -1:1, 5 dB knee", dbxLike (2.0f, 5.0f) },
        { "fixed attack, exponential release, RMS", fixedAttack },
        { "Pye-like limiter", pyeLike (false) },
        { "Pye-like with the expander", pyeLike (true) },
        { "drive after the gain stage", driven },
    };

    for (double rate : { 4000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& c : cases)
            for (bool mono : { false, true })
            {
                const int n = int (rate * 0.8);
                auto fast = steppedNoise (n);
                if (mono)
                    fast.setSize (1, n, true);
                auto plain = fast;

                kol::LimiterCore core;
                core.prepare (rate);
                PlainLimiterCore reference (rate);
                float* plainRight = mono ? plain.getWritePointer (0) : plain.getWritePointer (1);

                // Blocks of odd and changing lengths, so chunks start and end anywhere.
                const int blocks[] = { 1, 37, 64, 200, 1000, 3 };
                int b = 0;
                for (int start = 0; start < n; ++b)
                {
                    const int m = std::min (blocks[b % int (std::size (blocks))], n - start);
                    float* channels[]
                        = { fast.getWritePointer (0) + start, mono ? nullptr : fast.getWritePointer (1) + start };
                    juce::AudioBuffer<float> view (channels, mono ? 1 : 2, m);
                    // Now and then a block with another threshold, and back.
                    auto p = c.p;
                    if (b % 5 == 4)
                        p.thresholdDb += 6.0f;
                    const float reading = core.run (kol::common::StereoPointers (view), m, p);
                    const float plainReading
                        = reference.run (plain.getWritePointer (0) + start, plainRight + start, mono, m, p);
                    ASSERT_NEAR (reading, plainReading, 1.0e-4 + 1.0e-6 * std::abs (plainReading))
                        << c.name << " at " << rate << " Hz, sample " << start;
                    start += m;
                }

                for (int ch = 0; ch < fast.getNumChannels(); ++ch)
                    for (int i = 0; i < n; ++i)
                    {
                        const float y = fast.getSample (ch, i);
                        const float expected = plain.getSample (ch, i);
                        // A level in dB is a float: one unit in its last place at -40 dB,
                        // through a slope of 2, moves the gain by about 1e-6 of itself.
                        ASSERT_NEAR (y, expected, 2.0e-6f * std::abs (expected) + 1.0e-9f)
                            << c.name << " at " << rate << " Hz, channel " << ch << ", sample " << i;
                    }
            }
}
