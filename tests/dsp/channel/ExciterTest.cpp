// Aphex 204 exciter: the latency-compensated dry path, bypass by default, the unprepared
// module, the harmonic mix ramp and the harmonic balance.

#include "ChannelRig.h"

#include "dsp/exciter/Aphex204ExciterModule.h"
#include "dsp/exciter/HarmonicGenerator.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kol::test;

namespace
{
constexpr double fs = 48000.0;

ChannelRig exciter()
{
    return ChannelRig (std::make_unique<kol::Aphex204ExciterModule>(), "exciter.aphex204");
}

/** Amplitude of one frequency over samples [from, from + n) (single-bin DFT). */
double amplitudeAt (const std::vector<float>& x, int from, int n, double frequency)
{
    // Correlates the samples with a cosine and a sine. A tone of amplitude A gives a magnitude of
    // A * n / 2, which the factor 2 / n turns back into A, whatever its phase. This is exact only
    // when whole periods fit into n: 4800 samples at 48 kHz give 10 Hz steps, so 4000 and 6000 Hz
    // fit and do not leak into each other.
    double re = 0.0, im = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double w = 2.0 * juce::MathConstants<double>::pi * frequency * i / fs;
        re += x[(size_t)(from + i)] * std::cos (w);
        im -= x[(size_t)(from + i)] * std::sin (w);
    }
    return 2.0 * std::sqrt (re * re + im * im) / n;
}
} // namespace

TEST (Aphex204Exciter, BypassedByDefaultDelaysTheInputByExactlyItsLatency)
{
    juce::dsp::Oversampling<float> os (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    os.initProcessing (512);

    auto rig = exciter();
    rig.prepare (fs, 512);
    const int latency = rig.module->latencySamples();
    EXPECT_EQ (latency, (int)std::lround (os.getLatencyInSamples()));
    EXPECT_GT (latency, 0);
    EXPECT_FALSE (rig.module->isActive());

    // 3000 samples end in a short block of 440, and the two channels carry different noise, so a
    // swap between them would fail.
    const auto in = stereo (signal::noise (3000, 0.8f, 1u), signal::noise (3000, 0.8f, 2u));
    EXPECT_TRUE (bitIdentical (rig.run (in, 512), delayed (in, latency)));

    rig.set ("bypass", 0.0f);
    EXPECT_TRUE (rig.module->isActive());
    // Leaving bypass must not move the latency, or a host's delay compensation would be wrong
    // after the switch.
    EXPECT_EQ (rig.module->latencySamples(), latency);
}

TEST (Aphex204Exciter, NeverPreparedLeavesTheBufferAloneButKnowsItsLatency)
{
    // The latency is the oversampler design's: a host may ask for it before anything is prepared.
    auto rig = exciter();
    // Bypass is off, so the unchanged buffer below can only come from the missing prepare().
    rig.set ("bypass", 0.0f);
    juce::dsp::Oversampling<float> os (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    os.initProcessing (512);
    EXPECT_EQ (rig.module->latencySamples(), (int)std::lround (os.getLatencyInSamples()));
    const auto in = stereo (signal::noise (512, 0.5f));
    EXPECT_TRUE (bitIdentical (rig.run (in, 512), in));
}

TEST (Aphex204Exciter, WithoutATreeItIsInactiveAndOnlyDelays)
{
    // Built directly because a ChannelRig always attaches a parameter tree.
    kol::Aphex204ExciterModule module;
    EXPECT_FALSE (module.isActive());
    module.prepare (fs, 256, 2);
    auto buffer = stereo (signal::noise (1024, 0.5f));
    // Taken before the run, which overwrites the buffer in place.
    const auto expected = delayed (buffer, module.latencySamples());
    runModule (module, buffer, fs, 256);
    EXPECT_TRUE (bitIdentical (buffer, expected));
}

TEST (Aphex204Exciter, NonFiniteInputBecomesSilenceInTheDryPath)
{
    auto rig = exciter();
    rig.prepare (fs, 512);
    const int latency = rig.module->latencySamples();
    auto in = stereo (signal::sine (512, 440.0, fs, 0.5f));
    in.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    in.setSample (1, 200, std::numeric_limits<float>::infinity());

    const auto out = rig.run (in, 512);
    // A sine from phase zero would be about -0.25 here and -0.43 at the right channel's sample, so
    // a zero shows that the bad sample was replaced and not merely passed over.
    EXPECT_EQ (out.getSample (0, 100 + latency), 0.0f);
    EXPECT_EQ (out.getSample (1, 200 + latency), 0.0f);
    EXPECT_TRUE (std::isfinite (peakAbs (out)));
}

TEST (Aphex204Exciter, BothMixesAtZeroPassTheDelayedInput)
{
    auto rig = exciter();
    // The module is active here, unlike in the bypass test. An exact match means that both effects
    // are added on top of the dry signal and that a mix of zero adds nothing at all.
    rig.set ("bypass", 0.0f).set ("mix", 0.0f).set ("bbMix", 0.0f).prepare (fs, 512);
    const auto in = stereo (signal::noise (2048, 0.7f));
    EXPECT_TRUE (bitIdentical (rig.run (in, 512), delayed (in, rig.module->latencySamples())));
}

TEST (Aphex204Exciter, MixChangeRampsTheHarmonicGainAcrossOneBlock)
{
    // The generator does not depend on the mix, so two exciters fed alike differ only in the
    // gain applied to the same harmonic signal: steady at 50 %, or rising from 0.1 % to 50 %.
    constexpr int n = 512;
    auto steady = exciter();
    steady.set ("bypass", 0.0f).set ("mix", 50.0f).set ("tuneHz", 1000.0f).prepare (fs, n);
    auto rising = exciter();
    // Starting just above zero instead of at zero keeps the comparison from depending on how a mix
    // of exactly zero is handled in the first block.
    rising.set ("bypass", 0.0f).set ("mix", 0.1f).set ("tuneHz", 1000.0f).prepare (fs, n);

    const auto first = stereo (signal::sine (n, 3000.0, fs, 0.5f));
    // The phase continues where the first block ended, so the tone has no step at the boundary.
    // For 512 samples that is exactly 32 periods; another n would need the offset.
    const auto second
        = stereo (signal::sine (n, 3000.0, fs, 0.5f, 2.0 * juce::MathConstants<double>::pi * 3000.0 * n / fs));
    steady.run (first, n);
    rising.run (first, n);
    // Set between two runs without preparing again, so the module meets the new value at the start
    // of the next block with its old gain still in place.
    rising.set ("mix", 50.0f);

    const auto a = steady.run (second, n);
    const auto b = rising.run (second, n);
    const int latency = steady.module->latencySamples();
    // The output lags by the latency, so the first samples of the second block carry the end of
    // the first. With a latency of 4, sample 0 would pair with first[508].
    const auto dry = [&] (int i)
    { return i >= latency ? second.getSample (0, i - latency) : first.getSample (0, n + i - latency); };

    const float m0 = 0.001f, m1 = 0.5f;
    int compared = 0;
    for (int i = 0; i < n; ++i)
    {
        const double harmA = a.getSample (0, i) - dry (i);
        const double harmB = b.getSample (0, i) - dry (i);
        // Near the zero crossings of the harmonic signal the ratio would divide rounding noise by
        // almost nothing.
        if (std::abs (harmA) < 1.0e-4)
            continue;
        // The ramp counts from i + 1, so the last sample reaches the new gain exactly. Halfway, at
        // i = 255, the gain is 0.001 + 0.499 * 0.5 = 0.2505, a ratio of 0.501. The tolerance
        // widens as the harmonic shrinks: about 0.003 at 0.01, but 0.102 at the cutoff of 1e-4.
        const double expectedRatio = (m0 + (m1 - m0) * float (i + 1) / float (n)) / m1;
        ASSERT_NEAR (harmB / harmA, expectedRatio, 2.0e-3 + 1.0e-5 / std::abs (harmA)) << "sample " << i;
        ++compared;
    }
    // Guards against passing because nearly every sample was skipped.
    EXPECT_GT (compared, n / 2);
}

TEST (Aphex204Exciter, ThirdHarmonicShareFollowsHarmonicsAndTransients)
{
    using G = kol::HarmonicGenerator;
    EXPECT_DOUBLE_EQ (G::baseShare (0.0), 0.15);
    EXPECT_DOUBLE_EQ (G::baseShare (100.0), 0.85);
    EXPECT_DOUBLE_EQ (G::thirdHarmonicShare (0.15, 0.0), 0.15); // steady tone: base share
    // A full transient covers half the distance to 0.9: 0.15 + 0.5 * 0.75 = 0.525, and from 0.85
    // only 0.025 more.
    EXPECT_DOUBLE_EQ (G::thirdHarmonicShare (0.15, 1.0), 0.525); // at most halfway to 0.9
    EXPECT_DOUBLE_EQ (G::thirdHarmonicShare (0.85, 1.0), 0.875);
}

TEST (Aphex204Exciter, HarmonicsSettingTradesSecondForThirdHarmonic)
{
    constexpr int n = 9600;
    double second[2] {}, third[2] {};
    const float settings[2] { 0.0f, 100.0f };
    for (int k = 0; k < 2; ++k)
    {
        auto rig = exciter();
        rig.set ("bypass", 0.0f)
            .set ("mix", 100.0f)
            .set ("tuneHz", 800.0f)
            .set ("harmonics", settings[k])
            .prepare (fs, 512);
        const auto in = stereo (signal::sine (n, 2000.0, fs, 0.5f));
        const auto out = rig.run (in, 512);
        // Subtracting the delayed input leaves only what the exciter added. The first samples,
        // before the latency has passed, stay as they are; they lie well outside the second half
        // measured below, which also leaves the filters time to settle.
        const auto harm = [&]
        {
            auto h = channel (out, 0);
            const int latency = rig.module->latencySamples();
            for (int i = latency; i < n; ++i)
                h[(size_t)i] -= in.getSample (0, i - latency);
            return h;
        }();
        second[k] = amplitudeAt (harm, n / 2, n / 2, 4000.0);
        third[k] = amplitudeAt (harm, n / 2, n / 2, 6000.0);
    }
    // A factor of two in amplitude is 6 dB, asked for in opposite directions at the two ends of
    // the control.
    EXPECT_GT (second[0], 2.0 * third[0]) << "harmonics 0: mostly second";
    EXPECT_GT (third[1], 2.0 * second[1]) << "harmonics 100: mostly third";
}

TEST (Aphex204Exciter, BigBottomAddsLowEndOnlyWhenMixedIn)
{
    auto rig = exciter();
    rig.set ("bypass", 0.0f).set ("mix", 0.0f).set ("bbMix", 100.0f).set ("bbDrive", 50.0f).prepare (fs, 512);
    const auto in = stereo (signal::sine (9600, 80.0, fs, 0.3f));
    const auto out = rig.run (in, 512);
    // The window is the last 0.1 s, eight whole periods of 80 Hz, so the delay between input and
    // output does not disturb the levels. With the harmonic mix at zero, the extra decibel has to
    // come from the big-bottom path.
    EXPECT_GT (levelDb (out, 0, 4800, 9600), levelDb (in, 0, 4800, 9600) + 1.0);
    EXPECT_TRUE (std::isfinite (peakAbs (out)));
}
