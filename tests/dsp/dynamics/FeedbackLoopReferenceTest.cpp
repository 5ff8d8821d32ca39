// The feedback models run their per-sample recursion in a rearranged form (the Altec 436C
// follows its envelope's level in dB step by step while it releases and its gain by the
// exponential of the gain's per-sample change; the 1176 takes its level from the table
// logarithm's parts and follows its gain by the factor of each step of the smoothed reduction).
// These tests hold them to a plain per-sample evaluation of their rules, written out here with
// the library's log10f and powf, over program-like material: loud and quiet passages, transients
// out of silence, a slow fade, stereo and mono, odd block sizes.

#include "DynamicsRig.h"

#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"
#include "support/DspHarness.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace
{

// The 1e-9 offset keeps the logarithm finite at silence, where its -180 dB is then raised to the
// -120 dB floor. A magnitude of 1 reads 0 dB.
float levelRule (float magnitude)
{
    const float m = magnitude + 1.0e-9f;
    return m > 0.0f ? std::max (20.0f * std::log10 (m), -120.0f) : -120.0f;
}

// Turns a reduction into a factor, 20 dB giving 0.1; from 100 dB up the gain is exactly 0.
float gainRule (float reductionDb)
{
    return reductionDb < 100.0f ? std::pow (10.0f, -reductionDb / 20.0f) : 0.0f;
}

// One-pole coefficient: the share of the old value kept per sample, so that 1/e of a step remains
// after the given time. 4 ms at 96 kHz is 384 samples, giving about 0.9974. A time of 0 gives 0,
// which follows at once.
double coeff (double seconds, double fs)
{
    return seconds > 0.0 ? std::exp (-1.0 / (seconds * fs)) : 0.0;
}

using Settings = std::map<juce::String, float>;
using Channels = std::vector<std::vector<float>>;

// The fallbacks stand in for the module's own defaults: runModule sets only the listed parameters,
// so a case with no settings agrees only if the two match.
float setting (const Settings& s, const char* name, float fallback)
{
    const auto it = s.find (name);
    return it != s.end() ? it->second : fallback;
}

/** The Altec 436C's rules, one sample at a time. */
Channels altecReference (Channels x, const Settings& s, double fs)
{
    const double control = setting (s, "threshold", 16.0f);
    // Each volume step is 3 dB around a neutral 5: volume 10 gives +15 dB, a factor of about 5.62.
    const double v = std::pow (10.0f, (setting (s, "volume", 5.0f) - 5.0f) * 3.0f / 20.0f);
    const double aAtt = coeff (0.05, fs), aRel = coeff (std::max (0.05, double (setting (s, "release", 0.8f))), fs);
    const double aG = coeff (0.004, fs), e = std::exp (-2.0 * M_PI * 20.0 / fs);
    // One control moves both the threshold and the steepness: 16 gives -8 dB and a factor of 3, 0
    // gives -24 dB and a factor of 1.
    const double t = control - 24.0, f = control / 8.0 + 1.0;
    double env = 0.0, grS = 0.0, hp[2] {};
    float fb[2] {};
    const size_t channels = x.size();
    for (size_t i = 0; i < x[0].size(); ++i)
    {
        // Senses the previous sample's output, which makes this a feedback loop; the first sample
        // senses silence. In stereo the louder channel drives one reduction for both.
        const double p = channels == 1 ? std::abs (fb[0]) : std::max (std::abs (fb[0]), std::abs (fb[1]));
        // The envelope follows the linear magnitude. It blends towards a higher peak but releases
        // by plain decay towards zero, whatever the current peak is.
        env = p > env ? aAtt * env + (1.0 - aAtt) * p : aRel * env;
        const double over = levelRule (float (env)) - t;
        // A quadratic knee 20 dB wide that meets both straight parts: 0 at -10, 2.5 at the
        // threshold, and 10 at +10, where it equals over itself.
        const double knee = over <= -10.0 ? 0.0 : over >= 10.0 ? over : (over + 10.0) * (over + 10.0) / 40.0;
        // The 30 dB cap applies before smoothing, so the smoothed reduction cannot pass it either.
        grS = aG * grS + (1.0 - aG) * std::min (knee * f, 30.0);
        const double g = gainRule (float (grS));
        for (size_t c = 0; c < channels; ++c)
        {
            const double in = x[c][i] * v;
            // hp holds a 20 Hz low-pass of the input; subtracting it below leaves the high-passed
            // signal.
            hp[c] = e * hp[c] + (1.0 - e) * in;
            double y = double (float (in - hp[c])) * g;
            // A cubic term that grows with the reduction: none at 0 dB, its full 0.012 at 30 dB.
            y -= 0.012 * grS / 30.0 * y * y * y;
            fb[c] = float (y);
            x[c][i] = float (y);
        }
    }
    return x;
}

/** The UREI 1176LN's rules, one sample at a time. */
Channels ureiReference (Channels x, const Settings& s, double fs)
{
    constexpr float ratios[] = { 4.0f, 8.0f, 12.0f, 20.0f };
    const bool all = setting (s, "allButtons", 0.0f) > 0.5f;
    // The ratio setting is an index into the table. The fallback 1 picks 8, so u = 0.875 and k =
    // 0.875 / 0.125 = 7.
    const float u = 1.0f - 1.0f / ratios[int (setting (s, "ratio", 1.0f))];
    const double k = all ? 0.9583333f / 0.05f : u / std::max (1.0f - u, 0.05f);
    const double t = all ? -24.0 : -20.0, h = all ? 0.008 : 0.004;
    const double gIn = std::pow (10.0f, setting (s, "inputDb", 0.0f) / 20.0f);
    const double gOut = std::pow (10.0f, setting (s, "outputDb", 0.0f) / 20.0f);
    const double aAtt = coeff (setting (s, "attackUs", 200.0f) * 1.0e-6, fs);
    const double aRel = coeff (setting (s, "releaseMs", 400.0f) * 1.0e-3, fs);
    const double aG = coeff (0.0005, fs), aMs = coeff (0.05, fs), dcCoeff = std::exp (-2.0 * M_PI * 6.0 / fs);
    double env = -120.0, grS = 0.0, fb[2] {}, ms[2] {}, dcIn[2] {}, dcOut[2] {};
    const size_t channels = x.size();
    for (size_t i = 0; i < x[0].size(); ++i)
    {
        const double m = channels == 1 ? std::abs (fb[0]) : std::max (std::abs (fb[0]), std::abs (fb[1]));
        const double level = levelRule (float (m));
        const double a = level > env ? aAtt : aRel;
        // This envelope runs in dB, not on the linear magnitude, and starts at the level floor, so
        // attack and release are both blends towards the current level.
        env = (1.0 - a) * level + a * env;
        const double over = env - t;
        // A soft onset above the threshold that nears a straight line k * (over - 1.5) for large
        // values. With k = 7, an over of 1.5 dB gives 7 * 2.25 / 3 = 5.25 dB.
        grS = aG * grS + (1.0 - aG) * (over > 0.0 ? k * over * over / (over + 1.5) : 0.0);
        const double g = gainRule (float (grS));
        for (size_t c = 0; c < channels; ++c)
        {
            const double xg = gIn * x[c][i] * g;
            ms[c] = aMs * ms[c] + (1.0 - aMs) * xg * xg;
            // A squared term scaled by the reduction. Subtracting the running mean square takes
            // out most of the DC that squaring would add.
            const double y = xg + (xg * xg - ms[c]) * (h * grS);
            // Tapped ahead of the output gain and the DC blocker, so outputDb does not change how
            // hard the loop compresses.
            fb[c] = y;
            const double z = double (float (y * gOut));
            // A 6 Hz DC blocker: it needs the previous input and output, so both are overwritten
            // only after this line.
            const double out = z - dcIn[c] + dcCoeff * dcOut[c];
            dcIn[c] = z;
            dcOut[c] = out;
            x[c][i] = float (out);
        }
    }
    return x;
}

/** Two seconds of material that walks the loop through its regions: silence, a transient out
    of it, loud and quiet noise, tones with a slow swell and fade, and a hard stop. */
Channels programme (size_t channels, double fs)
{
    const int n = int (2.0 * fs);
    // Two seeds give the channels different noise, so the louder-channel choice can switch between
    // them.
    const auto hiss = kol::test::signal::noise (n, 1.0f, 0x2468ace1u);
    const auto other = kol::test::signal::noise (n, 1.0f, 0x13579bdfu);
    Channels x (channels, std::vector<float> (size_t (n)));
    for (int i = 0; i < n; ++i)
    {
        const double t = i / fs;
        double a = 0.0;
        if (t > 0.05 && t < 0.3)
            a = 0.9;
        else if (t >= 0.3 && t < 0.6)
            a = 0.05;
        else if (t >= 0.6 && t < 1.4)
            a = 0.7 * std::sin (M_PI * (t - 0.6) / 0.8);
        else if (t >= 1.4 && t < 1.8)
            a = (i / 2400) % 2 == 0 ? 1.0 : 0.02;
        for (size_t c = 0; c < channels; ++c)
        {
            const double tone = std::sin (2.0 * M_PI * (c == 0 ? 220.0 : 331.0) * t);
            const double grain = (c == 0 ? hiss : other)[size_t (i)];
            x[c][size_t (i)] = float (a * (t < 0.6 || t >= 1.4 ? grain : 0.8 * tone + 0.2 * grain));
        }
    }
    return x;
}

Channels runModule (
    kol::Module& module, const juce::String& prefix, const Settings& s, Channels x, double fs, int blockSize)
{
    kol::test::ParameterTree tree (juce::StringArray { prefix + "." });
    // Only the listed settings are written, before prepare; the rest stay at the tree's defaults.
    for (const auto& [name, value] : s)
        tree.setPlain (prefix + "." + name, value);
    module.apvts = &tree.state();
    module.prepare (fs, blockSize, int (x.size()));

    const int n = int (x[0].size());
    kol::ProcessContext context;
    context.sampleRate = fs;
    for (int start = 0; start < n; start += blockSize)
    {
        // The last block may be short: 88200 samples in blocks of 37 end with one of 29.
        const int len = std::min (blockSize, n - start);
        juce::AudioBuffer<float> buffer (int (x.size()), len);
        for (size_t c = 0; c < x.size(); ++c)
            buffer.copyFrom (int (c), 0, x[c].data() + start, len);
        context.numSamples = len;
        module.processBlock (buffer, context);
        for (size_t c = 0; c < x.size(); ++c)
            std::copy_n (buffer.getReadPointer (int (c)), len, x[c].data() + start);
    }
    // The tree is local to this function while the module belongs to the caller, so the pointer
    // must not outlive it.
    module.apvts = nullptr;
    return x;
}

// Pairs a module with the plain rules it must match. The factory yields a fresh module for each
// combination, so no loop state leaks from one run into the next.
struct Case
{
    const char* name;
    std::function<std::unique_ptr<kol::Module>()> make;
    const char* prefix;
    std::function<Channels (Channels, const Settings&, double)> reference;
    Settings settings;
};

// Largest absolute sample difference over all channels. The sizes come from a, so b needs at least
// as many channels and samples.
double largestDifference (const Channels& a, const Channels& b)
{
    double worst = 0.0;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            worst = std::max (worst, std::abs (double (a[c][i]) - double (b[c][i])));
    return worst;
}

} // namespace

// Runs every case at two rates, in stereo and mono and with two block sizes, 48 combinations in
// all.
TEST (FeedbackLoopReference, RearrangedLoopsMatchThePlainRulesToFloatRounding)
{
    const auto altec = [] { return std::make_unique<kol::Altec436cModule>(); };
    const auto urei = [] { return std::make_unique<kol::Urei1176CompModule>(); };
    const std::vector<Case> cases {
        { "436C defaults", altec, "limiter.altec436c", altecReference, {} },
        { "436C threshold 0, volume 10, release 0.3", altec, "limiter.altec436c", altecReference,
            { { "threshold", 0.0f }, { "volume", 10.0f }, { "release", 0.3f } } },
        { "436C threshold 8, volume 2, release 1.3", altec, "limiter.altec436c", altecReference,
            { { "threshold", 8.0f }, { "volume", 2.0f }, { "release", 1.3f } } },
        { "1176 defaults", urei, "comp.urei1176", ureiReference, {} },
        { "1176 ratio 12, input +12, attack 400 us, release 50 ms", urei, "comp.urei1176", ureiReference,
            { { "ratio", 2.0f }, { "inputDb", 12.0f }, { "attackUs", 400.0f }, { "releaseMs", 50.0f } } },
        { "1176 all buttons, output +10, release 1100 ms", urei, "comp.urei1176", ureiReference,
            { { "allButtons", 1.0f }, { "outputDb", 10.0f }, { "releaseMs", 1100.0f }, { "attackUs", 800.0f } } },
    };

    for (const auto& test : cases)
        for (const double fs : { 44100.0, 96000.0 })
            for (const size_t channels : { size_t (2), size_t (1) })
                for (const int blockSize : { 512, 37 })
                {
                    SCOPED_TRACE (juce::String (test.name) + " at " + juce::String (fs) + " Hz, "
                        + juce::String (int (channels)) + " channel(s), block " + juce::String (blockSize));
                    const auto input = programme (channels, fs);
                    const auto expected = test.reference (input, test.settings, fs);
                    auto module = test.make();
                    const auto actual = runModule (*module, test.prefix, test.settings, input, fs, blockSize);
                    // A few float ulps of a full-scale signal: what rounding the level and the
                    // gain differently can leave, far below anything a compressor's curve shows.
                    EXPECT_LT (largestDifference (actual, expected), 2.0e-6);
                }
}
