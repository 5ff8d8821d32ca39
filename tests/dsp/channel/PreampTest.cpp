// Preamp gain laws, the API 312 output level and the SSL 9000 J preamp's exact reference gain.

#include "ChannelRig.h"

#include "dsp/preamps/Api312PreampModule.h"
#include "dsp/preamps/Neve1073Module.h"
#include "dsp/preamps/Ssl9kjPreModule.h"
#include "dsp/primitives/SaturationCurves.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kol::test;

namespace
{
// The rigs, the test signals and the coefficients in ReferenceChain all use this rate; module and
// reference agree only while they share it.
constexpr double fs = 48000.0;
// 9600 samples are 0.2 s. The measured half holds 4800 samples, exactly 100 periods of 1 kHz, so
// no partial cycle shifts the level.
constexpr int length = 9600;

/** Level change in dB of a 1 kHz sine of the given amplitude, measured over the second half. */
double gainDb (ChannelRig& rig, float amplitude, double frequency = 1000.0)
{
    auto in = stereo (signal::sine (length, frequency, fs, amplitude));
    auto out = rig.run (in, 512);
    // The first 0.1 s is left out because the filters are still settling there.
    return levelDb (out, 0, length / 2, length) - levelDb (in, 0, length / 2, length);
}

// The three factories return an unprepared rig, so a test sets its parameters and then calls
// prepare. They share one signature, which lets ShelvedPreamps loop over &neve and &api with a
// single deduced type.
ChannelRig neve()
{
    return ChannelRig (std::make_unique<kol::Neve1073Module>(), "preamp.neve1073");
}
ChannelRig api()
{
    return ChannelRig (std::make_unique<kol::Api312PreampModule>(), "preamp.api312");
}
ChannelRig ssl()
{
    return ChannelRig (std::make_unique<kol::Ssl9kjPreModule>(), "preamp.ssl9kj");
}
} // namespace

TEST (Neve1073Preamp, DriveZeroPassesSmallSignalsAtUnityGain)
{
    auto rig = neve();
    rig.prepare (fs, 512);
    EXPECT_NEAR (gainDb (rig, 0.01f), 0.0, 0.02);
}

TEST (Neve1073Preamp, AutoGainDividesFullDriveByTwoPointSix)
{
    auto on = neve();
    on.set ("drive", 100.0f).set ("autoGain", 1.0f).prepare (fs, 512);
    auto off = neve();
    off.set ("drive", 100.0f).set ("autoGain", 0.0f).prepare (fs, 512);

    const double withCompensation = gainDb (on, 0.001f);
    const double without = gainDb (off, 0.001f);
    // Only the auto gain differs between the rigs: 1 / (1 + 1.6 · 1) = 1 / 2.6 at full drive,
    // about −8.3 dB. The rest of the chain cancels in the difference, which permits the tight 0.01
    // dB.
    EXPECT_NEAR (without - withCompensation, 20.0 * std::log10 (2.6), 0.01);
    // Small-signal curve gain k·(1 − tanh²(bias)) = 12·(1 − tanh²(0.22)) ≈ 11.44.
    EXPECT_NEAR (without, 20.0 * std::log10 (12.0 * (1.0 - std::pow (std::tanh (0.22), 2.0))), 0.3);
}

TEST (Api312Preamp, GainSetsAboutOnePointThreeFiveTimesItsDecibels)
{
    struct Case
    {
        float gain;
        bool pad, tap;
        double expectedDb;
    };
    // The curve contributes the set gain and the output stage adds G^0.35, another 0.35 dB per dB.
    // At 20 dB that is 20 + 7 = 27. The pad lowers only the curve's part, 20 − 20 + 7 = 7, and the
    // tap multiplies by 0.33, about −9.6 dB.
    const Case cases[] = {
        { 0.0f, false, false, 0.0 },
        { 20.0f, false, false, 27.0 }, // the default: about +27 dB
        { 40.0f, false, false, 54.0 },
        { 20.0f, true, false, 7.0 }, // the pad enters the curve 20 dB lower
        { 20.0f, false, true, 27.0 + 20.0 * std::log10 (0.33) },
    };

    for (const auto& c : cases)
    {
        auto rig = api();
        rig.set ("gain", c.gain)
            .set ("pad", c.pad ? 1.0f : 0.0f)
            .set ("ratio31", c.tap ? 1.0f : 0.0f)
            .prepare (fs, 512);
        // Even the 54 dB case lifts this input only to about 0.005, so the curve still acts as a
        // plain gain.
        EXPECT_NEAR (gainDb (rig, 0.00001f), c.expectedDb, 0.3)
            << "gain " << c.gain << " pad " << c.pad << " tap " << c.tap;
    }
}

TEST (Api312Preamp, PolarityFlipsBeforeTheBiasedCurve)
{
    auto normal = api();
    normal.set ("gain", 40.0f).prepare (fs, 512);
    auto inverted = api();
    inverted.set ("gain", 40.0f).set ("polarity", 1.0f).prepare (fs, 512);

    const auto in = stereo (signal::sine (4800, 200.0, fs, 0.05f));
    const auto a = normal.run (in, 512);
    const auto b = inverted.run (in, 512);

    double sumError = 0.0, sumSignal = 0.0;
    for (int i = 2400; i < 4800; ++i)
    {
        sumError += std::abs (a.getSample (0, i) + b.getSample (0, i));
        sumSignal += std::abs (a.getSample (0, i));
    }
    // A flip behind the curve would make b exactly −a and the sum 0, failing this bound. With no
    // flip at all the sum would be twice sumSignal, failing the next one.
    EXPECT_GT (sumError, 1.0e-3 * sumSignal); // not a mirror image: the bias is not inverted
    EXPECT_LT (sumError, 0.5 * sumSignal); // but nearly one
}

TEST (Api312Preamp, OutputLevelRisesAtOnceAndFallsATenthPerBlock)
{
    auto rig = api();
    rig.prepare (fs, 512);
    auto& module = static_cast<kol::Api312PreampModule&> (*rig.module);
    // Both names must refer to the same object, so a reader going through levelReading sees the
    // value the tests load directly.
    EXPECT_EQ (&module.levelReading(), &module.outputLevelDb);
    EXPECT_EQ (module.outputLevelDb.load(), -60.0f);

    const auto loud = signal::sine (512, 1000.0, fs, 0.05f);
    const std::vector<float> silence (512, 0.0f);
    float expected = -60.0f;

    for (int block = 0; block < 80; ++block)
    {
        auto buffer = stereo (block < 3 ? loud : silence);
        // The buffer is exactly one block long, so the module updates its level once per pass, in
        // step with expected.
        buffer = rig.run (buffer, 512);

        const float peak = peakAbs (buffer);
        // The 1.0e-9 keeps log10 away from zero: silence gives −180 dB, which the floor then
        // raises to −60.
        const float level = std::fmax (-60.0f, 20.0f * std::log10 (peak + 1.0e-9f));
        // A rise is taken over whole, a fall moves a tenth of the way: from −20 with silence, 0.1
        // · −60 + 0.9 · −20 = −24.
        expected = level > expected ? level : 0.1f * level + 0.9f * expected;
        ASSERT_NEAR (module.outputLevelDb.load(), expected, 1.0e-4f) << "block " << block;
    }
    // At silence the gap to the floor shrinks to 0.9 of itself per block. A gap of 40 dB needs
    // about 57 blocks to fall below 0.1 dB, hence the long silent run.
    EXPECT_NEAR (module.outputLevelDb.load(), -60.0f, 0.1f);
}

TEST (Api312Preamp, BypassedReadsTheFloor)
{
    auto rig = api();
    rig.prepare (fs, 512);
    auto& module = static_cast<kol::Api312PreampModule&> (*rig.module);
    rig.run (stereo (signal::sine (512, 1000.0, fs, 0.5f)), 512);
    // The reading must first stand well above the floor, or the −60 checked after bypassing would
    // prove nothing.
    ASSERT_GT (module.outputLevelDb.load(), -20.0f);

    rig.set ("bypass", 1.0f);
    const auto in = stereo (signal::sine (512, 1000.0, fs, 0.5f));
    EXPECT_TRUE (bitIdentical (rig.run (in, 512), in));
    // One bypassed block is enough to reach the floor exactly; the gradual fall of a tenth per
    // block does not apply here.
    EXPECT_EQ (module.outputLevelDb.load(), -60.0f);
}

TEST (Ssl9kjPreamp, ReferenceGainIsBitExactOnEveryChannel)
{
    auto rig = ssl();
    rig.prepare (fs, 512);

    juce::AudioBuffer<float> in (4, 1024);
    for (int c = 0; c < 4; ++c)
    {
        const auto n = signal::noise (1024, 1.5f, 0x1000u + (std::uint32_t)c);
        in.copyFrom (c, 0, n.data(), 1024);
    }
    // The comparison is by bits, so even adding +0.0 to this sample would show, as it turns −0.0
    // into +0.0.
    in.setSample (1, 7, -0.0f);
    EXPECT_TRUE (bitIdentical (rig.run (in, 512), in));

    rig.set ("gain", 65.0f).set ("pad", 1.0f); // pad in at 65 dB: offset 0 again
    EXPECT_TRUE (bitIdentical (rig.run (in, 512), in));
}

TEST (Ssl9kjPreamp, GainPadPolarityAndCurvatureOnEveryChannel)
{
    struct Case
    {
        float gain;
        bool polarity;
        float input, expected;
    };
    const float k75 = std::pow (10.0f, 30.0f / 20.0f);
    // Gain counts from 45 dB, so 75 means +30 dB or k75 ≈ 31.6. A curvature of 0.006·|y| at 15 dB
    // would shift the result by about 9.5e-5 of itself, above the 1e-5 tolerance, so the first
    // case also shows that attenuation stays linear.
    const Case cases[] = {
        { 15.0f, false, 0.5f, 0.5f * std::pow (10.0f, -30.0f / 20.0f) }, // 30 dB quieter, linear
        { 75.0f, false, 1.0f, k75 * (1.0f + 0.006f * k75) }, // ≈ 37.6
        { 75.0f, false, -1.0f, -k75 * (1.0f + 0.006f * k75) }, // odd-symmetric
        { 45.0f, true, 0.25f, -0.25f },
    };

    for (const auto& c : cases)
    {
        auto rig = ssl();
        rig.set ("gain", c.gain).set ("polarity", c.polarity ? 1.0f : 0.0f).prepare (fs, 512);
        juce::AudioBuffer<float> in (3, 16);
        for (int ch = 0; ch < 3; ++ch)
            juce::FloatVectorOperations::fill (in.getWritePointer (ch), c.input, 16);

        const auto out = rig.run (in, 16);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR (out.getSample (ch, 15), c.expected, std::abs (c.expected) * 1.0e-5f)
                << "gain " << c.gain << " channel " << ch;
    }
    EXPECT_NEAR (k75 * (1.0f + 0.006f * k75), 37.6f, 0.05f);
}

TEST (ShelvedPreamps, ProcessOnlyTheFirstTwoChannels)
{
    for (auto make : { &neve, &api })
    {
        auto rig = make();
        rig.set (rig.prefix == "preamp.neve1073" ? "drive" : "gain", 40.0f).prepare (fs, 256);
        juce::AudioBuffer<float> in (3, 1024);
        for (int c = 0; c < 3; ++c)
        {
            const auto s = signal::sine (1024, 300.0, fs, 0.3f);
            in.copyFrom (c, 0, s.data(), 1024);
        }
        const auto out = rig.run (in, 256);
        // Channel 2 is checked for equality below, so a difference here must come from the first
        // two channels.
        EXPECT_FALSE (bitIdentical (out, in)) << rig.prefix;
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (out.getSample (2, i), in.getSample (2, i)) << rig.prefix;
    }
}

TEST (Neve1073Preamp, DcOffsetDecaysWithTheThreeHertzBlocker)
{
    auto rig = neve();
    rig.prepare (fs, 512);
    const int n = 48000;
    const auto out = rig.run (stereo (signal::dc (n, 0.01f)), 512);
    // exp(−2π·3·t): after 0.1 s about 15 % of the offset remains, after 1 s nothing.
    EXPECT_NEAR (out.getSample (0, 4800) / 0.01f, std::exp (-2.0 * juce::MathConstants<double>::pi * 3.0 * 0.1), 0.03);
    // After 1 s the factor is exp(−2π·3) ≈ 6.5e-9, far below this limit even before the 0.01 input
    // scales it.
    EXPECT_LT (std::abs (out.getSample (0, n - 1)), 1.0e-6f);
}

namespace
{
/** The shelved preamps' chain sample by sample, from the shared pieces, for one channel:
    the module runs it in passes over the block and must stay within float rounding of it. */
struct ReferenceChain
{
    // The first shelf lifts the lows into the curve and the second takes back 68 % of that lift:
    // +5 and −3.4 dB at full Neve drive.
    kol::Biquad pre, de;
    kol::common::DcBlocker dc;
    // These carry over from sample to sample, so each channel needs its own fresh instance.
    double smoothing = 0.0, weight = 0.0;

    std::vector<float> run (const std::vector<float>& in, bool neve, float setting)
    {
        // Both corners lie above half the sample rate, so this stage barely acts: 1 − exp(−2π ·
        // 45000 / 48000) ≈ 0.997.
        const double smoothingCoeff
            = 1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * (neve ? 45000.0 : 60000.0) / fs);
        const double dcCoeff = std::exp (-2.0 * juce::MathConstants<double>::pi * 3.0 / fs);
        const double pole = std::exp (-2.0 * juce::MathConstants<double>::pi * 120.0 / fs);
        kol::saturation::BiasedTanh curve;
        float gain = 1.0f, weightAmount = 0.0f;
        if (neve)
        {
            const float d = setting * 0.01f;
            pre.lowShelf (fs, 140.0, 5.0f * d, 0.9);
            de.lowShelf (fs, 140.0, -3.4f * d, 0.9);
            const float a = 0.35f + 1.65f * d;
            curve = kol::saturation::BiasedTanh::make ((1.0f + 11.0f * d) * a, a, 0.5f + 1.5f * d, 0.22f * d);
            gain = 1.0f / (1.0f + 1.6f * d); // auto gain on, output 0 dB
        }
        else
        {
            const float g = setting, G = std::pow (10.0f, g / 20.0f);
            pre.lowShelf (fs, 150.0, 0.05f * g, 0.9);
            de.lowShelf (fs, 150.0, -0.034f * g, 0.9);
            const float a = 0.45f + 0.045f * g;
            // The bias grows with gain and stops at 0.15, reached at 60 dB.
            curve = kol::saturation::BiasedTanh::make (
                G * 0.35f * a, a, 0.3f + 0.055f * g, std::fmin (0.0025f * g, 0.15f));
            weightAmount = (1.0f + 0.008f * g) - 1.0f;
            gain = std::pow (G, 0.35f) * 2.857143f;
        }

        std::vector<float> out;
        for (float x : in)
        {
            const float u = pre.process (x);
            float y = neve ? kol::saturation::neveCurve (u, curve) : kol::saturation::apiCurve (u, curve);
            if (!neve)
            {
                // A 120 Hz low-pass of the curve's output, of which weightAmount is added back:
                // 0.16 at 20 dB gain.
                weight = weight * pole + double (y) * (1.0 - pole);
                y = static_cast<float> (weight) * weightAmount + y;
            }
            smoothing += (double (de.process (y) * gain) - smoothing) * smoothingCoeff;
            // The blocker runs last because the biased curve gives even a symmetric signal an
            // offset.
            out.push_back (dc.process (static_cast<float> (smoothing), dcCoeff));
        }
        return out;
    }
};
} // namespace

TEST (ShelvedPreamps, BlockPassesMatchTheSampleBySampleChainAtAnyBlockSize)
{
    struct Case
    {
        bool neve;
        float setting; // drive in % or gain in dB
        float amplitude;
    };
    const Case cases[] = { { true, 0.0f, 0.9f }, { true, 50.0f, 0.5f }, { true, 100.0f, 1.0f }, { false, 0.0f, 0.9f },
        { false, 20.0f, 0.05f }, { false, 60.0f, 0.5f } };
    const int n = 3000;

    for (const auto& c : cases)
    {
        const auto left = signal::noise (n, c.amplitude, 21u), right = signal::noise (n, c.amplitude, 22u);
        const auto expectedLeft = ReferenceChain().run (left, c.neve, c.setting);
        const auto expectedRight = ReferenceChain().run (right, c.neve, c.setting);
        // Output size varies widely with gain, so the tolerance scales with the reference's peak.
        float swing = 0.0f;
        for (float y : expectedLeft)
            swing = std::fmax (swing, std::abs (y));

        // 7 and 512 do not divide 3000, so the last block is a short one.
        for (int block : { 1, 7, 64, 512 })
        {
            auto rig = c.neve ? neve() : api();
            rig.set (c.neve ? "drive" : "gain", c.setting).prepare (fs, 512);
            const auto out = rig.run (stereo (left, right), block);
            auto monoRig = c.neve ? neve() : api();
            monoRig.set (c.neve ? "drive" : "gain", c.setting).prepare (fs, 512);
            juce::AudioBuffer<float> mono (1, n);
            mono.copyFrom (0, 0, left.data(), n);
            const auto monoOut = monoRig.run (mono, block);

            for (int i = 0; i < n; ++i)
            {
                ASSERT_NEAR (out.getSample (0, i), expectedLeft[(size_t)i], 2.0e-6f * swing)
                    << rig.prefix << " " << c.setting << " block " << block << " sample " << i;
                ASSERT_NEAR (out.getSample (1, i), expectedRight[(size_t)i], 2.0e-6f * swing)
                    << rig.prefix << " " << c.setting << " block " << block << " sample " << i;
                // Mono must equal stereo exactly, so channel 0 cannot depend on channel 1 being
                // there.
                ASSERT_EQ (monoOut.getSample (0, i), out.getSample (0, i)) << rig.prefix << " mono, sample " << i;
            }
        }
    }
}
