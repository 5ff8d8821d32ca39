// Tape machines: latency at every rate and wow depth, the two paths of the blend meeting in
// time, the bypass delay, the drive compensation, the section cache and the wow/flutter
// excursion at every supported rate.

#include "ChannelRig.h"

#include "core/ParameterRegistry.h"
#include "dsp/ModuleFactory.h"
#include "dsp/tape/Atr102TapeModule.h"
#include "dsp/tape/StuderA80Module.h"
#include "dsp/tape/WowFlutter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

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

const double hostRates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
/** The ends of the wow/flutter control's range, %. */
const float wowEnds[] = { 0.0f, 200.0f };

/** The integer delay of channel 0 of `out` behind `in` that best explains samples [from, to)
    (least-squares gain per delay). */
int bestIntegerDelay (
    const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int from, int to, int longest)
{
    int best = -1;
    double bestError = 1.0e30;
    for (int d = 0; d <= longest; ++d)
    {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (int i = from; i < to; ++i)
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
    return best;
}

/** How much later a channel of `late` carries a sine of `period` samples than the same channel
    of `early`, per window of four periods from `from` on: (window centre in seconds, delay in
    samples) from the phase of each window's component at the sine's frequency. */
std::vector<std::pair<double, double>> delayTrack (const juce::AudioBuffer<float>& early,
    const juce::AudioBuffer<float>& late, int ch, int from, int period, double rate)
{
    const double omega = juce::MathConstants<double>::twoPi / period;
    const int window = 4 * period;
    std::vector<std::pair<double, double>> track;
    for (int start = from; start + window <= early.getNumSamples(); start += window)
    {
        std::complex<double> e, l;
        for (int i = start; i < start + window; ++i)
        {
            const auto turn = std::polar (1.0, -omega * i);
            e += double (early.getSample (ch, i)) * turn;
            l += double (late.getSample (ch, i)) * turn;
        }
        track.emplace_back ((start + 0.5 * window) / rate, -std::arg (l * std::conj (e)) / omega);
    }
    return track;
}

/** Least-squares fit of a track to c + a·cos(2πf₁t) + b·sin(2πf₁t) + d·cos(2πf₂t) + e·sin(2πf₂t):
    {c, a, b, d, e}. */
std::array<double, 5> fitModulation (const std::vector<std::pair<double, double>>& track, double f1, double f2)
{
    constexpr int n = 5;
    double a[n][n + 1] {};
    for (const auto& [t, y] : track)
    {
        const double w1 = juce::MathConstants<double>::twoPi * f1 * t, w2 = juce::MathConstants<double>::twoPi * f2 * t;
        const double basis[n] = { 1.0, std::cos (w1), std::sin (w1), std::cos (w2), std::sin (w2) };
        for (int r = 0; r < n; ++r)
        {
            for (int c = 0; c < n; ++c)
                a[r][c] += basis[r] * basis[c];
            a[r][n] += basis[r] * y;
        }
    }
    // Gaussian elimination with partial pivoting on the normal equations.
    for (int k = 0; k < n; ++k)
    {
        int pivot = k;
        for (int r = k + 1; r < n; ++r)
            if (std::abs (a[r][k]) > std::abs (a[pivot][k]))
                pivot = r;
        std::swap (a[k], a[pivot]);
        for (int r = k + 1; r < n; ++r)
        {
            const double factor = a[r][k] / a[k][k];
            for (int c = k; c <= n; ++c)
                a[r][c] -= factor * a[k][c];
        }
    }
    std::array<double, n> x {};
    for (int r = n - 1; r >= 0; --r)
    {
        double sum = a[r][n];
        for (int c = r + 1; c < n; ++c)
            sum -= a[r][c] * x[(size_t)c];
        x[(size_t)r] = sum / a[r][r];
    }
    return x;
}
} // namespace

TEST (TapeMachines, ReportTheOversamplersLatencyPlusARestDelayOfTheRateAlone)
{
    const double framework = frameworkLatency();
    RecordProperty ("oversamplerLatency", juce::String (framework, 6).toStdString());
    EXPECT_NEAR (framework, std::round (framework), 1.0e-3) << "integer latency is on";
    const int oversampler = (int)std::round (framework);

    for (const auto& m : machines)
    {
        auto unprepared = rigFor (m);
        EXPECT_EQ (unprepared.module->latencySamples(), unprepared.module->latencySamplesAt (44100.0))
            << m.prefix << " reports for 44.1 kHz before prepare";

        for (double rate : hostRates)
        {
            SCOPED_TRACE (juce::String (m.prefix) + " at " + juce::String (rate) + " Hz");
            const int known = unprepared.module->latencySamplesAt (rate);
            EXPECT_GE (known, oversampler + kol::tape::shortestRestDelay);
            RecordProperty ((juce::String (m.prefix) + ".latencyAt" + juce::String ((int)rate)).toStdString(), known);

            // Neither the control's setting at prepare nor a change while running moves it.
            for (float wow : wowEnds)
            {
                auto rig = rigFor (m);
                rig.set ("wowFlutter", wow).prepare (rate, 512);
                EXPECT_EQ (rig.module->latencySamples(), known) << "prepared at " << wow << " %";
                EXPECT_EQ (rig.module->latencySamplesAt (rate), known);
                rig.set ("wowFlutter", 200.0f - wow);
                rig.run (stereo (signal::noise (2048, 0.3f)), 512);
                EXPECT_EQ (rig.module->latencySamples(), known) << "moved from " << wow << " %";
                EXPECT_EQ (unprepared.module->latencySamplesAt (rate), known);
                rig.set ("bypass", 1.0f);
                EXPECT_EQ (rig.module->latencySamples(), known) << "bypassed";
            }
        }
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
            EXPECT_EQ (bestIntegerDelay (in, out, 2400, 4800, 24), rig.module->latencySamples())
                << m.prefix << " at mix " << mix;
        }
}

TEST (TapeMachines, SaturatedPathIsLateByExactlyTheReportedLatencyAtEveryRateAndWowDepth)
{
    // Mix 0 is the saturated signal alone, waiting the rest delay: the blend's dry side, which
    // must wait as long at the deepest wow as without any.
    for (const auto& m : machines)
        for (double rate : hostRates)
            for (float wow : wowEnds)
            {
                auto rig = rigFor (m);
                rig.set ("mix", 0.0f).set ("wowFlutter", wow).set ("inputDrive", -12.0f).prepare (rate, 512);
                const int n = (int)(rate * 0.1);
                const auto in = stereo (signal::sine (n, 500.0, rate, 0.05f));
                const auto out = rig.run (in, 512);
                EXPECT_EQ (bestIntegerDelay (in, out, n / 2, n, 64), rig.module->latencySamples())
                    << m.prefix << " at " << rate << " Hz, " << wow << " %";
            }
}

TEST (TapeMachines, DeepestWowSwingsAroundTheRestDelayAtEveryRate)
{
    // The tape response is read from the ring around the rest delay: at the top of the wow
    // control's range the read swings to both sides of the delay it keeps without wow, and on
    // average it is exactly as late. A sine of 96 samples per period shows the read delay in
    // its phase; the track is fitted to the wow and flutter rates and a constant.
    for (const auto& m : machines)
        for (double rate : hostRates)
        {
            SCOPED_TRACE (juce::String (m.prefix) + " at " + juce::String (rate) + " Hz");
            constexpr int period = 96;
            const int n = (int)(rate * 2.0);
            const auto in = stereo (signal::sine (n, rate / period, rate, 0.05f));
            juce::AudioBuffer<float> outs[2];
            for (int k = 0; k < 2; ++k)
            {
                auto rig = rigFor (m);
                rig.set ("mix", 100.0f).set ("wowFlutter", wowEnds[k]).set ("inputDrive", -12.0f).prepare (rate, 512);
                outs[k] = rig.run (in, 512);
            }

            const auto& c = m.constants();
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto fit = fitModulation (
                    delayTrack (outs[0], outs[1], ch, (int)(rate * 0.1), period, rate), c.wowHz, c.flutterHz);
                EXPECT_NEAR (fit[0], 0.0, 0.01) << "mean read delay against no wow, channel " << ch;
                EXPECT_GT (std::hypot (fit[1], fit[2]), 1.0) << "the wow swings, channel " << ch;
            }
        }
}

TEST (TapeMachines, FilteredPathMeetsTheSaturatedOneInTime)
{
    const int oversampler = (int)std::round (frameworkLatency());
    for (const auto& m : machines)
        for (double rate : hostRates)
        {
            const auto in = stereo (signal::noise (2048, 0.3f, 0x77u), signal::noise (2048, 0.3f, 0x78u));

            auto dryRig = rigFor (m);
            dryRig.set ("mix", 0.0f).set ("wowFlutter", 0.0f).prepare (rate, 512);
            const auto saturated = dryRig.run (in, 512);

            auto wetRig = rigFor (m);
            wetRig.set ("mix", 100.0f).set ("wowFlutter", 0.0f).prepare (rate, 512);
            const auto wet = wetRig.run (in, 512);

            // Mix 100 is the tape response of exactly what mix 0 gives, sample for sample.
            const int restDelay = wetRig.module->latencySamples() - oversampler;
            for (int ch = 0; ch < 2; ++ch)
            {
                kol::TapeSections reference;
                reference.design (m.constants().speeds[0], 100.0f * 0.01f, rate);
                for (int i = 0; i < 2048; ++i)
                    ASSERT_EQ (wet.getSample (ch, i), reference.process (saturated.getSample (ch, i)))
                        << m.prefix << " at " << rate << " Hz, channel " << ch << " sample " << i;
                for (int i = 0; i < restDelay; ++i)
                    ASSERT_EQ (saturated.getSample (ch, i), 0.0f) << "the rest delay at " << rate << " Hz";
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

TEST (TapeMachines, RestDelayIsTheShortestThatHoldsTheWidestSwing)
{
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 };
    for (const auto& m : machines)
    {
        auto rig = rigFor (m);
        const auto& shape = tapeOf (rig).wowFlutter();
        const auto* control = kol::findParameter (juce::String (m.prefix) + ".wowFlutter");
        ASSERT_NE (control, nullptr);
        EXPECT_DOUBLE_EQ (shape.widestDepth, control->maxValue * 0.01 * m.constants().depthScale)
            << m.prefix << ": the top of the control's range";

        for (double rate : rates)
        {
            SCOPED_TRACE (juce::String (m.prefix) + " at " + juce::String (rate) + " Hz");
            const int rest = kol::tape::restDelaySamples (shape, rate);
            const int ring = kol::tape::ringSizeFor (rest);
            const auto widest = kol::tape::swingOf (shape, shape.widestDepth, rate);
            const double widestSwing = widest.wow + widest.flutter;
            EXPECT_GE (rest, kol::tape::shortestRestDelay);
            EXPECT_GE (rest, widestSwing) << "holds the widest swing";
            if (rest > kol::tape::shortestRestDelay)
            {
                EXPECT_LT (rest - 1, widestSwing) << "and is the shortest that does";
            }

            for (float percent : { 0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 400.0f })
            {
                const auto delay
                    = kol::tape::modulatedDelay (shape, percent * 0.01 * m.constants().depthScale, rate, rest);
                const double swing = delay.wow + delay.flutter;
                EXPECT_EQ (delay.centre, rest) << percent << " %";
                EXPECT_GE (delay.centre - swing, 0.0) << percent << " %";
                // The longest read and the sample it interpolates with are not written over yet.
                EXPECT_LE (delay.centre + swing, ring - 2.0) << percent << " %";
            }
        }
    }
}

TEST (TapeMachines, DeepWowAtHighRatesReplaysNoStaleRingData)
{
    // A read that overtakes the write blends in the ring's data from 63 samples back (the ring
    // is 64 samples long up to 192 kHz). A sine with a period of 126 samples is in antiphase
    // with itself there, so such a read shows as a deep dip in the output's amplitude; reads
    // behind the write only shift its phase.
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
