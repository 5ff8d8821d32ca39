// The SSL models convert levels and gains over chunks of samples; these tests hold their output
// to a plain per-sample evaluation of the same rules (double-precision library functions),
// across detection modes, channel counts, block sizes and a control moved mid-run.

#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double fs = 48000.0;
constexpr double twoPi = 6.283185307179586476925286766559;

using Controls = std::map<std::string, float>;

float levelDb (double magnitude)
{
    const float m = float (magnitude) + 1.0e-9f;
    // Written as a negation so that NaN lands on the floor too.
    if (!(m > 0.0f))
        return -120.0f;
    return float (std::max (20.0 * std::log10 (double (m)), -120.0));
}

// Gain factor for a reduction in dB: 6 dB gives about 0.501. From 100 dB upward, and for NaN, the
// result is zero.
float gainOf (double reductionDb)
{
    const float r = float (reductionDb);
    return r < 100.0f ? float (std::pow (10.0, -double (r) / 20.0)) : 0.0f;
}

double onePole (double seconds, double rate)
{
    return std::exp (-1.0 / (seconds * rate));
}

// The knee curve itself is held to its formula by the static-curve tests; here it is shared.
double softKnee (double over, double slope, double w)
{
    return kol::dynamics::softKneeReduction (over, slope, w);
}

/** Noise whose level swings slowly between about -34 and +4 dBFS, each channel its own way,
    so every region of the curves and both envelope directions are visited. */
std::vector<float> swingingNoise (int n, int channel)
{
    std::vector<float> x (static_cast<size_t> (n));
    // Fixed seeds make each run repeat exactly, while the channel offset gives the two channels
    // different sequences.
    std::uint32_t state = 12345u + 977u * std::uint32_t (channel);
    for (int i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // Takes the upper 24 bits, since the low bits of a generator like this repeat after short
        // periods, and maps them onto -1 to just under 1.
        const double white = double (state >> 8) / double (1u << 24) * 2.0 - 1.0;
        // Moves between 0 and 1 at 3 Hz on the first channel and 4 Hz on the second, so the loud
        // passages drift apart and linked detection gives other results than unlinked.
        const double swing = 0.5 + 0.5 * std::sin (twoPi * (3.0 + channel) * i / fs + channel);
        x[size_t (i)] = float (white * (0.02 + 1.6 * swing * swing));
    }
    return x;
}

// One run of the signal. Controls that a case leaves out stay at the module's own defaults, so the
// fallbacks written in the reference models have to equal those defaults.
struct Case
{
    const char* name;
    Controls controls;
    Controls laterControls; // applied from the first block at or after the middle, when not empty
    int channels;
    bool dualMono;
    double rate = fs;
};

using Channels = std::vector<std::vector<float>>;

Channels input (int channels, int n)
{
    Channels x;
    for (int ch = 0; ch < channels; ++ch)
        x.push_back (swingingNoise (n, ch));
    return x;
}

/** The sample at which the later controls take over with this block size. */
int switchPoint (const Case& c, int blockSize, int n)
{
    // Returning n means no switch: the block loop ends before it gets there, and the reference
    // makes a single pass.
    if (c.laterControls.empty())
        return n;
    // Rounds the midpoint up to a block start, because the module's controls change only between
    // blocks. With n = 24000 and blocks of 37, 12036 / 37 gives 325 whole blocks, so the switch
    // falls on sample 12025.
    return (n / 2 + blockSize - 1) / blockSize * blockSize;
}

/** Runs the module over the signal in blocks, moving to the later controls at the switch point. */
Channels runModule (kol::Module& module, const juce::String& prefix, const Case& c, int blockSize, int n)
{
    kol::test::ParameterTree tree (juce::StringArray { prefix + "." });
    auto apply = [&] (const Controls& controls)
    {
        for (const auto& [name, v] : controls)
            tree.setPlain (prefix + "." + name, v);
    };
    // Set before prepare, so that whatever the module reads there already has the values of this
    // case.
    apply (c.controls);
    module.apvts = &tree.state();
    // 512 is the largest block size the cases are run with.
    module.prepare (c.rate, 512, c.channels);

    Channels io = input (c.channels, n);
    juce::AudioBuffer<float> buffer (c.channels, blockSize);
    kol::ProcessContext context;
    context.sampleRate = c.rate;
    context.dualMono = c.dualMono;
    for (int start = 0; start < n; start += blockSize)
    {
        if (start == switchPoint (c, blockSize, n))
            apply (c.laterControls);
        // The last block may be short: 24000 samples in blocks of 37 leave 24.
        const int m = std::min (blockSize, n - start);
        buffer.setSize (c.channels, m, false, false, true);
        for (int ch = 0; ch < c.channels; ++ch)
            buffer.copyFrom (ch, 0, io[size_t (ch)].data() + start, m);
        context.numSamples = m;
        module.processBlock (buffer, context);
        for (int ch = 0; ch < c.channels; ++ch)
            std::copy_n (buffer.getReadPointer (ch), m, io[size_t (ch)].data() + start);
    }
    // The tree is local and dies on return while the caller's module lives on, so the pointer to
    // its state is cleared first.
    module.apvts = nullptr;
    return io;
}

/** Runs a reference model (with its rate and run (controls, io, begin, end, dualMono)) over the
    same signal. */
template <typename Model> Channels runReference (const Case& c, int blockSize, int n)
{
    // One object serves both passes, so its envelopes and filters carry over the switch.
    Model model;
    model.rate = c.rate;
    Channels io = input (c.channels, n);
    const int later = switchPoint (c, blockSize, n);
    model.run (c.controls, io, 0, later, c.dualMono);
    if (later < n)
    {
        // The later controls replace only those they name, just as the parameter tree keeps its
        // earlier values.
        Controls merged = c.controls;
        for (const auto& [name, v] : c.laterControls)
            merged[name] = v;
        model.run (merged, io, later, n, c.dualMono);
    }
    return io;
}

// Makes one check per channel instead of one per sample, so a mismatch does not flood the log. The
// sizes come from expected, so actual must have at least as many channels and samples.
void expectMatches (const std::vector<std::vector<float>>& actual, const std::vector<std::vector<float>>& expected,
    const std::string& label)
{
    for (size_t ch = 0; ch < expected.size(); ++ch)
    {
        double worst = 0.0;
        size_t at = 0;
        for (size_t i = 0; i < expected[ch].size(); ++i)
        {
            const double e = expected[ch][i], a = actual[ch][i];
            // Relative error, with 1e-4 added to the divisor so that samples near zero are held to
            // an absolute difference of about 2e-10 instead of a division by almost nothing.
            const double error = std::abs (a - e) / (std::abs (e) + 1.0e-4);
            if (!(error <= worst))
            {
                worst = error;
                at = i;
            }
        }
        EXPECT_LT (worst, 2.0e-6) << label << " channel " << ch << " sample " << at << ": " << actual[ch][at]
                                  << " against " << expected[ch][at];
    }
}

float value (const Controls& controls, const char* name, float fallback)
{
    const auto it = controls.find (name);
    return it != controls.end() ? it->second : fallback;
}
} // namespace

namespace
{
/** The SSL 4000 G rules, one sample at a time. */
struct SslgReference
{
    double rate = fs;
    double coeff (double seconds) const { return onePole (seconds, rate); }
    // Kept from one run call to the next. The envelopes start at the floor of levelDb, so the
    // first sound counts as a rise and meets the attack coefficient.
    double sharedEnv = -120.0, env[2] { -120.0, -120.0 }, smoothed[2] {}, sideChain[2] {}, memory = 0.0, fadeDb = 0.0;

    void run (const Controls& k, Channels& io, int begin, int end, bool dualMono)
    {
        // The choice controls are indices into these tables: ratio 1 is 4:1, attack 4 is 10 ms,
        // and release 4 reads -1, the mark for automatic release.
        const float ratios[] = { 2.0f, 4.0f, 10.0f }, attacksMs[] = { 0.1f, 0.3f, 1.0f, 3.0f, 10.0f, 30.0f },
                    releasesS[] = { 0.1f, 0.3f, 0.6f, 1.2f, -1.0f };
        const double threshold = value (k, "threshold", 0.0f);
        const double slope = 1.0 - 1.0 / ratios[int (value (k, "ratio", 0.0f))];
        const double aAtt = coeff (attacksMs[int (value (k, "attack", 4.0f))] * 0.001);
        const double releaseS = releasesS[int (value (k, "release", 4.0f))];
        const bool autoRelease = releaseS < 0.0;
        const double aRel = autoRelease ? 0.0 : coeff (releaseS);
        const double aFast = coeff (0.1), aSlow = coeff (1.5), aMem = coeff (0.5), aG = coeff (0.003);
        const double makeup = std::pow (10.0, value (k, "makeup", 0.0f) / 20.0);
        const double wet = value (k, "mix", 100.0f) / 100.0, link = value (k, "stereoLink", 100.0f) / 100.0;
        const double cutoff = value (k, "sidechainHpf", 0.0f);
        const double f = std::exp (-twoPi * cutoff / rate);
        const bool fading = value (k, "autoFade", 0.0f) > 0.5f;
        // Fade speeds in dB per sample. With fadeRate 5 at 48 kHz, down is 0.00025, so a quarter
        // of a second lowers the level by 3 dB; up is 0.025, which regains those 3 dB in 120
        // samples.
        const double down = 60.0 / (std::max (5.0, double (value (k, "fadeRate", 30.0f))) * rate),
                     up = 60.0 / (0.05 * rate);
        const bool mono = io.size() == 1;
        // Dual mono keeps the channels apart even at full link, while a single channel takes the
        // linked path.
        const bool linked = mono || (!dualMono && link >= 1.0);

        for (int i = begin; i < end; ++i)
        {
            // Both inputs are copied before an output is written, because io is overwritten in
            // place. Mono repeats its one channel.
            const float x[2] = { io[0][size_t (i)], io[mono ? 0 : 1][size_t (i)] };
            double h[2] = { x[0], x[1] };
            // With a cutoff of 1 Hz or less the body is skipped, so h stays the plain input and
            // the filter state stands still.
            for (int c = 0; c < (mono ? 1 : 2) && cutoff > 1.0; ++c)
            {
                sideChain[c] = f * sideChain[c] + (1.0 - f) * x[c];
                h[c] = x[c] - sideChain[c];
            }
            // Worked out before memory is updated below, so the release depends on the reduction
            // up to the previous sample.
            const double release = autoRelease ? aFast + memory * (aSlow - aFast) : aRel;
            auto follow = [&] (double& e, double level, double releaseCoeff)
            {
                const double c = level > e ? aAtt : releaseCoeff;
                e = (1.0 - c) * level + c * e;
            };

            // Linked stereo adds the signed samples before taking the magnitude, so opposite
            // phases cancel: 0.5 and -0.5 read as silence. The unlinked path takes the louder
            // channel instead.
            const double sensed = linked ? (mono ? std::abs (h[0]) : 0.5 * std::abs (h[0] + h[1]))
                                         : std::max (std::abs (h[0]), std::abs (h[1]));
            // The shared envelope runs when unlinked as well, so a change to full link in mid-run
            // continues from a current value.
            follow (sharedEnv, levelDb (sensed), release);
            const double sharedGr = softKnee (sharedEnv - threshold, slope, 3.0);
            memory = aMem * memory + (sharedGr > 1.5 ? 1.0 - aMem : 0.0);
            if (linked)
            {
                smoothed[0] = aG * smoothed[0] + (1.0 - aG) * sharedGr;
                // Keeps the second slot equal, so both channels would leave the linked state from
                // the same reduction.
                smoothed[1] = smoothed[0];
            }
            else
                for (int c = 0; c < 2; ++c)
                {
                    // In automatic release the channel envelopes use just the fast coefficient;
                    // memory steers the shared envelope alone.
                    follow (env[c], levelDb (std::abs (h[c])), autoRelease ? aFast : aRel);
                    const double own = std::max (0.0, slope * (env[c] - threshold));
                    smoothed[c] = aG * smoothed[c] + (1.0 - aG) * (link * own + (1.0 - link) * sharedGr);
                }

            // The fade stays between -60 and 0 dB, and turning it off ramps back up instead of
            // jumping.
            fadeDb = fading ? std::max (fadeDb - down, -60.0) : std::min (fadeDb + up, 0.0);
            const double fade = fadeDb < 0.0 ? std::pow (10.0, fadeDb / 20.0) : 1.0;
            for (size_t c = 0; c < io.size(); ++c)
            {
                const double r = linked ? smoothed[0] : smoothed[c];
                const double y = x[c] * gainOf (r) * makeup;
                // The colour divides by a term that grows with reduction and level, so with no
                // reduction the wet path is linear. Makeup touches the wet part only, while the
                // fade scales wet and dry together.
                io[c][size_t (i)] = float ((y / (1.0 + 0.0018 * r * std::abs (y)) * wet + x[c] * (1.0 - wet)) * fade);
            }
        }
    }
};

/** The SSL 9000 J dynamics rules, one sample at a time. */
struct Ssl9kjReference
{
    double rate = fs;
    double coeff (double seconds) const { return onePole (seconds, rate); }
    double env[2] { -120.0, -120.0 }, smoothed[2] {}, sideChain[2] {}, meanSquare[2] {};

    void run (const Controls& k, Channels& io, int begin, int end, bool dualMono)
    {
        const double threshold = value (k, "threshold", 0.0f), ratio = value (k, "ratio", 2.0f);
        // Ratios from 19.5 up count as infinite and give slope 1; 4:1 gives 0.75, and 1:1 or less
        // gives 0.
        const double slope = ratio >= 19.5 ? 1.0 : 1.0 - 1.0 / std::max (1.0, ratio);
        const bool peak = value (k, "peak", 0.0f) > 0.5f, fast = value (k, "fast", 0.0f) > 0.5f;
        const double halfWidth = peak ? 0.5 : 6.0;
        // Makeup is what a full-scale signal would lose: a threshold of -20 dB with slope 0.75
        // gives 15 dB. A threshold of 0 dB or more gives none.
        const double makeup = std::pow (10.0, std::max (0.0, -threshold) * slope / 20.0);
        const double aRel = coeff (std::max (0.02, double (value (k, "release", 0.6f))));
        const double aFast = coeff (0.003), aG = coeff (0.003), aMs = coeff (0.01);
        const double cutoff = value (k, "hpf", 0.0f);
        const double f = std::exp (-twoPi * cutoff / rate);
        const double wet = value (k, "mix", 100.0f) / 100.0;
        const size_t channels = io.size();
        const bool linked = channels == 2 && value (k, "link", 1.0f) > 0.5f && !dualMono;

        for (int i = begin; i < end; ++i)
        {
            double d[2] {};
            for (size_t c = 0; c < channels; ++c)
            {
                double h = io[c][size_t (i)];
                if (cutoff > 1.0)
                {
                    sideChain[c] = f * sideChain[c] + (1.0 - f) * h;
                    h -= sideChain[c];
                }
                // Updated in peak mode too, although peak detection does not read it.
                meanSquare[c] = aMs * meanSquare[c] + (1.0 - aMs) * h * h;
                d[c] = peak ? std::abs (h) : std::sqrt (meanSquare[c]) * 1.2;
            }
            // Both channels have been sensed by now and io is still unwritten, so linking compares
            // plain input. The envelopes stay separate and may still differ after an unlinked
            // stretch.
            if (linked)
                d[0] = d[1] = std::max (d[0], d[1]);

            for (size_t c = 0; c < channels; ++c)
            {
                const double level = levelDb (d[c]);
                // Reads the envelope before this sample moves it. The attack shortens from 30 ms
                // at the threshold to 3 ms at 20 dB over; 10 dB over gives 16.5 ms.
                const double k20 = std::clamp ((env[c] - threshold) / 20.0, 0.0, 1.0);
                const double attack = fast ? aFast : coeff (0.03 - 0.027 * k20);
                const double a = level > env[c] ? attack : aRel;
                env[c] = (1.0 - a) * level + a * env[c];
                smoothed[c] = aG * smoothed[c] + (1.0 - aG) * softKnee (env[c] - threshold, slope, halfWidth);
                const double x = io[c][size_t (i)];
                io[c][size_t (i)] = float (x * gainOf (smoothed[c]) * makeup * wet + x * (1.0 - wet));
            }
        }
    }
};

template <typename Module, typename Reference>
void expectEveryCaseMatches (const juce::String& prefix, const std::vector<Case>& cases)
{
    // Half a second at 48 kHz, which holds one and a half swings of the first channel and two of
    // the second.
    constexpr int n = 24000;
    for (const auto& c : cases)
        for (int blockSize : { 1, 37, 64, 512 })
        {
            // A new module for each block size, so that no envelope or filter state is left from
            // the run before.
            Module module;
            const auto actual = runModule (module, prefix, c, blockSize, n);
            // The reference works per sample, yet it needs the block size because that decides
            // where the later controls take over.
            expectMatches (actual, runReference<Reference> (c, blockSize, n),
                std::string (c.name) + ", block " + std::to_string (blockSize));
        }
}
} // namespace

TEST (SslChunkedLoops, SslgMatchesAPerSampleEvaluation)
{
    expectEveryCaseMatches<kol::SslgCompressorModule, SslgReference> ("comp.sslg",
        {
            { "linked, auto release, 4:1", { { "threshold", -15.0f }, { "ratio", 1.0f }, { "attack", 0.0f } },
                { { "threshold", -5.0f }, { "ratio", 2.0f }, { "release", 1.0f } }, 2, false },
            { "linked, 2:1 in the knee, makeup and mix",
                { { "ratio", 0.0f }, { "attack", 2.0f }, { "release", 0.0f }, { "makeup", 6.0f }, { "mix", 70.0f } },
                {}, 2, false },
            { "dual mono", { { "threshold", -12.0f }, { "ratio", 2.0f }, { "attack", 1.0f } }, {}, 2, true },
            { "link 40 % with side-chain, then linked",
                { { "threshold", -12.0f }, { "ratio", 1.0f }, { "stereoLink", 40.0f }, { "sidechainHpf", 150.0f } },
                { { "stereoLink", 100.0f } }, 2, false },
            { "mono with side-chain", { { "threshold", -10.0f }, { "sidechainHpf", 80.0f } }, {}, 1, false },
            { "auto fade out and back", { { "threshold", -10.0f }, { "autoFade", 1.0f }, { "fadeRate", 5.0f } },
                { { "autoFade", 0.0f } }, 2, false },
            { "linked at 22.05 kHz", { { "threshold", -15.0f }, { "ratio", 2.0f }, { "attack", 0.0f } }, {}, 2, false,
                22050.0 },
        });
}

TEST (SslChunkedLoops, Ssl9kjMatchesAPerSampleEvaluation)
{
    // The later controls of the first row raise the ratio to 20, past the 19.5 where the slope
    // becomes 1, and those of the third row turn linking on in mid-run.
    expectEveryCaseMatches<kol::Ssl9kjDynModule, Ssl9kjReference> ("comp.ssl9kj",
        {
            { "linked RMS, program attack", { { "threshold", -20.0f }, { "ratio", 4.0f } },
                { { "threshold", -8.0f }, { "ratio", 20.0f } }, 2, false },
            { "linked peak, fast attack",
                { { "threshold", -10.0f }, { "ratio", 8.0f }, { "peak", 1.0f }, { "fast", 1.0f }, { "release", 0.1f } },
                {}, 2, false },
            { "unlinked, then linked", { { "threshold", -15.0f }, { "ratio", 3.0f }, { "link", 0.0f } },
                { { "link", 1.0f } }, 2, false },
            { "dual mono, side-chain, mix", { { "threshold", -15.0f }, { "hpf", 200.0f }, { "mix", 60.0f } }, {}, 2,
                true },
            { "mono peak", { { "threshold", -18.0f }, { "ratio", 2.5f }, { "peak", 1.0f } }, {}, 1, false },
            // Below about 33 kHz the quickest attacks take the library exponential.
            { "unlinked RMS at 22.05 kHz", { { "threshold", -20.0f }, { "ratio", 4.0f }, { "link", 0.0f } }, {}, 2,
                false, 22050.0 },
        });
}
