// Tape machines: latency, the two paths of the blend meeting in time, the bypass delay, the
// drive compensation, the section cache and the wow/flutter excursion at every supported rate.

#include "ChannelRig.h"

#include "dsp/ModuleFactory.h"
#include "dsp/tape/Atr102TapeModule.h"
#include "dsp/tape/StuderA80Module.h"
#include "dsp/tape/WowFlutter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace kol::test;

namespace
{
constexpr double fs = 48000.0;

struct Machine
{
    const char* prefix; // model ID and parameter prefix
    const kol::TapeMachineConstants& (*constants)();
};

const Machine machines[] = {
    { "tape.a80", &kol::StuderA80Module::machineConstants },
    { "tape.atr102", &kol::Atr102TapeModule::machineConstants },
};

ChannelRig rigFor (const Machine& m)
{
    return ChannelRig (kol::createModule (m.prefix), m.prefix);
}

kol::TapeMachineModule& tapeOf (ChannelRig& rig)
{
    return static_cast<kol::TapeMachineModule&> (*rig.module);
}

/** The framework's figure for the oversampler the tape and exciter modules are built with. */
double frameworkLatency()
{
    juce::dsp::Oversampling<float> os (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    os.initProcessing (512);
    return (double)os.getLatencyInSamples();
}
} // namespace

TEST (TapeMachines, ReportTheOversamplersLatencyPlusTheRestDelay)
{
    const double framework = frameworkLatency();
    RecordProperty ("oversamplerLatency", juce::String (framework, 6).toStdString());
    EXPECT_NEAR (framework, std::round (framework), 1.0e-3) << "integer latency is on";

    for (const auto& m : machines)
    {
        auto rig = rigFor (m);
        EXPECT_EQ (rig.module->latencySamples(), (int)std::round (framework) + 6) << m.prefix << " unprepared";
        rig.prepare (fs, 512);
        EXPECT_EQ (rig.module->latencySamples(), (int)std::round (framework) + 6) << m.prefix;
        rig.set ("bypass", 1.0f);
        EXPECT_EQ (rig.module->latencySamples(), (int)std::round (framework) + 6) << m.prefix << " bypassed";
    }
}

TEST (TapeMachines, EveryMixIsLateByExactlyTheReportedLatency)
{
    // A host compensates the reported latency: the saturated signal, the tape response and any
    // blend of them must all arrive that late, or the track plays early or late against the rest.
    for (const auto& m : machines)
        for (float mix : { 0.0f, 50.0f, 100.0f })
        {
            auto rig = rigFor (m);
            rig.set ("mix", mix).set ("wowFlutter", 0.0f).set ("inputDrive", -12.0f).prepare (fs, 512);
            const auto in = stereo (signal::sine (4800, 500.0, fs, 0.05f));
            const auto out = rig.run (in, 512);

            // The integer delay that best explains the output (least-squares gain per delay).
            int best = -1;
            double bestError = 1.0e30;
            for (int d = 0; d <= 24; ++d)
            {
                double xy = 0.0, xx = 0.0, yy = 0.0;
                for (int i = 2400; i < 4800; ++i)
                {
                    const double x = in.getSample (0, i - d), y = out.getSample (0, i);
                    xy += x * y;
                    xx += x * x;
                    yy += y * y;
                }
                const double error = yy - xy * xy / xx;
                if (error < bestError)
                {
                    bestError = error;
                    best = d;
                }
            }
            EXPECT_EQ (best, rig.module->latencySamples()) << m.prefix << " at mix " << mix;
        }
}

TEST (TapeMachines, FilteredPathMeetsTheSaturatedOneInTime)
{
    for (const auto& m : machines)
    {
        const auto in = stereo (signal::noise (2048, 0.3f, 0x77u), signal::noise (2048, 0.3f, 0x78u));

        auto dryRig = rigFor (m);
        dryRig.set ("mix", 0.0f).set ("wowFlutter", 0.0f).prepare (fs, 512);
        const auto saturated = dryRig.run (in, 512);

        auto wetRig = rigFor (m);
        wetRig.set ("mix", 100.0f).set ("wowFlutter", 0.0f).prepare (fs, 512);
        const auto wet = wetRig.run (in, 512);

        // Mix 100 is the tape response of exactly what mix 0 gives, sample for sample.
        for (int ch = 0; ch < 2; ++ch)
        {
            kol::TapeSections reference;
            reference.design (m.constants().speeds[0], 100.0f * 0.01f, fs);
            for (int i = 0; i < 2048; ++i)
                ASSERT_EQ (wet.getSample (ch, i), reference.process (saturated.getSample (ch, i)))
                    << m.prefix << " channel " << ch << " sample " << i;
            for (int i = 0; i < 6; ++i)
                ASSERT_EQ (saturated.getSample (ch, i), 0.0f) << "the rest delay";
        }
    }
}

TEST (TapeMachines, HalfMixIsNoCombFilter)
{
    // Blending two paths that are apart in time cancels where they are in antiphase: at six
    // samples and 48 kHz, 4 kHz. Met in time, a half mix lies between the two pure mixes.
    for (const auto& m : machines)
        for (double hz : { 1000.0, 4000.0, 8000.0 })
        {
            double levels[3] {};
            const float mixes[3] { 0.0f, 50.0f, 100.0f };
            for (int k = 0; k < 3; ++k)
            {
                auto rig = rigFor (m);
                rig.set ("mix", mixes[k]).set ("wowFlutter", 0.0f).set ("headBump", 0.0f).prepare (fs, 512);
                const auto out = rig.run (stereo (signal::sine (9600, hz, fs, 0.05f)), 512);
                levels[k] = levelDb (out, 0, 4800, 9600);
            }
            EXPECT_GT (levels[1], std::min (levels[0], levels[2]) - 0.1) << m.prefix << " at " << hz << " Hz";
            EXPECT_LT (levels[1], std::max (levels[0], levels[2]) + 0.1) << m.prefix << " at " << hz << " Hz";
        }
}

TEST (TapeMachines, BypassKeepsTheLatencyAndContinuesFromTheRunningInput)
{
    for (const auto& m : machines)
    {
        const auto in = stereo (signal::noise (4096, 0.3f, 0x91u), signal::noise (4096, 0.3f, 0x92u));
        auto rig = rigFor (m);
        rig.prepare (fs, 256);
        const int latency = rig.module->latencySamples();

        // Bypassed from the start: the input, exactly the latency late.
        rig.set ("bypass", 1.0f);
        EXPECT_TRUE (bitIdentical (rig.run (in, 256), delayed (in, latency))) << m.prefix;

        // Switched into bypass while running: the first bypassed samples are the input from just
        // before the switch, as late as the running machine was.
        rig.module->reset();
        rig.set ("bypass", 0.0f);
        juce::AudioBuffer<float> running (2, 2048), bypassed (2, 2048);
        for (int c = 0; c < 2; ++c)
        {
            running.copyFrom (c, 0, in, c, 0, 2048);
            bypassed.copyFrom (c, 0, in, c, 2048, 2048);
        }
        rig.run (running, 256);
        rig.set ("bypass", 1.0f);
        const auto out = rig.run (bypassed, 256);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 2048; ++i)
                ASSERT_EQ (out.getSample (c, i), in.getSample (c, 2048 + i - latency)) << m.prefix << " " << i;
    }
}

TEST (TapeMachines, DriveIsCompensatedBySixtyPercentOfItsDecibels)
{
    for (const auto& m : machines)
    {
        double levels[3] {};
        const float drives[3] { -12.0f, 0.0f, 12.0f };
        for (int k = 0; k < 3; ++k)
        {
            auto rig = rigFor (m);
            rig.set ("mix", 0.0f).set ("wowFlutter", 0.0f).set ("inputDrive", drives[k]).prepare (fs, 512);
            const auto out = rig.run (stereo (signal::sine (9600, 1000.0, fs, 0.001f)), 512);
            levels[k] = levelDb (out, 0, 4800, 9600);
        }
        // +12 dB into the curve, −7.2 dB after it: +4.8 dB for small signals.
        EXPECT_NEAR (levels[2] - levels[1], 4.8, 0.02) << m.prefix;
        EXPECT_NEAR (levels[0] - levels[1], -4.8, 0.02) << m.prefix;
    }
}

TEST (TapeMachines, SpeedOrHeadBumpChangesRedesignOnce)
{
    for (const auto& m : machines)
    {
        auto rig = rigFor (m);
        rig.prepare (fs, 256);
        const auto block = stereo (signal::noise (256, 0.1f));
        const auto runBlocks = [&] (int n)
        {
            for (int i = 0; i < n; ++i)
                rig.run (block, 256);
        };

        runBlocks (4);
        EXPECT_EQ (tapeOf (rig).sectionDesigns(), 1) << m.prefix;
        rig.set ("speed", 1.0f);
        runBlocks (4);
        EXPECT_EQ (tapeOf (rig).sectionDesigns(), 2) << m.prefix;
        rig.set ("headBump", 150.0f);
        runBlocks (4);
        EXPECT_EQ (tapeOf (rig).sectionDesigns(), 3) << m.prefix;
        rig.set ("mix", 40.0f).set ("inputDrive", 3.0f);
        runBlocks (4);
        EXPECT_EQ (tapeOf (rig).sectionDesigns(), 3) << m.prefix << " other parameters never redesign";
    }
}

TEST (TapeMachines, WowFlutterReadStaysInsideTheRingAtEveryRateAndDepth)
{
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    for (const auto& m : machines)
        for (double rate : rates)
            for (float percent : { 0.0f, 50.0f, 100.0f, 150.0f, 200.0f })
            {
                const auto& c = m.constants();
                const auto delay
                    = kol::tape::modulatedDelay (double (percent * 0.01f) * c.depthScale, rate, c.wowHz, c.flutterHz);
                const double swing = delay.wow + delay.flutter;
                EXPECT_GE (delay.centre - swing, 0.0) << m.prefix << " " << rate << " Hz " << percent << " %";
                EXPECT_LE (delay.centre + swing, kol::tape::maxDelaySamples)
                    << m.prefix << " " << rate << " Hz " << percent << " %";

                // Where six samples of rest delay already keep the read behind, they stay, and so
                // does the nominal swing.
                const double nominalWow
                    = 0.7 * percent * 0.01 * c.depthScale * rate / (2.0 * juce::MathConstants<double>::pi * c.wowHz);
                if (nominalWow + delay.flutter <= 6.0)
                {
                    EXPECT_EQ (delay.centre, 6.0);
                    EXPECT_NEAR (delay.wow, nominalWow, 1.0e-9);
                }
            }
}

TEST (TapeMachines, DeepWowAtHighRatesReplaysNoStaleRingData)
{
    // A read that overtakes the write blends in the ring's data from 63 samples back. A sine
    // with a period of 126 samples is in antiphase with itself there, so such a read shows as
    // a deep dip in the output's amplitude; reads behind the write only shift its phase.
    for (const auto& m : machines)
        for (double rate : { 48000.0, 96000.0, 192000.0 })
        {
            auto rig = rigFor (m);
            rig.set ("wowFlutter", 200.0f).set ("headBump", 0.0f).prepare (rate, 512);
            const int n = (int)(rate * 0.9); // the slowest wow (0.6 Hz) swings to its short side by then
            const auto out = rig.run (stereo (signal::sine (n, rate / 126.0, rate, 0.25f)), 512);

            for (int ch = 0; ch < 2; ++ch)
            {
                float lowest = 1.0e9f, highest = 0.0f;
                for (int start = n / 10; start + 126 <= n; start += 126)
                {
                    float peak = 0.0f;
                    for (int i = start; i < start + 126; ++i)
                        peak = std::max (peak, std::abs (out.getSample (ch, i)));
                    lowest = std::min (lowest, peak);
                    highest = std::max (highest, peak);
                }
                EXPECT_GT (lowest, 0.8f * highest) << m.prefix << " at " << rate << " Hz, channel " << ch;
            }
        }
}

TEST (TapeMachines, HighCutBeyondTheBandStaysStable)
{
    // The ATR-102's 30 ips high-cut (27 kHz) and presence (23 kHz) lie above half of 44.1 kHz.
    for (const auto& m : machines)
        for (double rate : { 22050.0, 32000.0, 44100.0 })
        {
            auto rig = rigFor (m);
            rig.set ("speed", 1.0f).prepare (rate, 512);
            const auto out = rig.run (stereo (signal::noise ((int)rate, 0.5f)), 512);
            EXPECT_LT (peakAbs (out), 4.0f) << m.prefix << " at " << rate;
        }
}
