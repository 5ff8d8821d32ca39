// The LA-2A and the Fairchild 670 against a plain sample-by-sample evaluation of their rules in
// double precision with the library's transcendental functions. The modules move their
// logarithms, exponentials and tanh out of the per-sample recursion; the output must stay
// within float rounding of this reference at every level, including the quiet stretches where
// the detector level nears its -120 dB floor.

#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Two small feedback-compressor models are stepped one sample at a time and compared with the
// modules over a grid of settings, signals and block layouts. In each step a model reads the level
// of its own previous output, moves an envelope, turns the excess over the threshold into a
// smoothed reduction in dB, and applies that gain to the saturated input. FeedbackFrame carries
// the loop between samples, so the level has to be read before the new output is stored. The test
// runs module and model in place on copies of the same input and measures their difference against
// the local signal peak.
constexpr double fs = 48000.0;

// One-pole coefficient: the share of the old value kept per sample, so a step decays to 1/e after
// the given time. For 2 ms it is exp(-1/96), about 0.9896. It assumes fs, so the module must be
// prepared at that same rate.
double coeff (double seconds)
{
    return std::exp (-1.0 / (seconds * fs));
}

// The added 1e-9 keeps the logarithm finite for silence: zero gives -180 dB, which the clamp then
// raises to -120.
double level (double magnitude)
{
    return std::max (-120.0, 20.0 * std::log10 (magnitude + 1.0e-9));
}

// 20 dB of reduction gives a gain of 0.1; from 100 dB on the gain is exactly zero rather than a
// tiny number.
double gainOf (double reductionDb)
{
    return reductionDb < 100.0 ? std::pow (10.0, -reductionDb / 20.0) : 0.0;
}

/** What both references share: the linked feedback detector and the output DC blocker. */
struct FeedbackFrame
{
    // fb is the last sample of each channel before the output gain; dcIn and dcOut are the DC
    // blocker's previous input and output.
    double fb[2] {}, dcIn[2] {}, dcOut[2] {};
    double dcCoeff;

    explicit FeedbackFrame (double cutoffHz)
        : dcCoeff (std::exp (-2.0 * M_PI * cutoffHz / fs))
    {
    }

    // Call this before output() in a sample, since it must see the previous sample's fb. Two
    // channels share the louder one's level, so both get the same reduction. On the first sample
    // fb is zero and the level is -120 dB.
    double sensed (int channels) const
    {
        return level (channels == 1 ? std::abs (fb[0]) : std::max (std::abs (fb[0]), std::abs (fb[1])));
    }

    float output (int c, double y, double outputGain)
    {
        // Stored before the output gain, so makeup does not feed back into the detector.
        fb[c] = y;
        // The product is rounded to float before the DC blocker, while the blocker's own state
        // stays in double; only the returned value is rounded again.
        const double x = double (float (y * outputGain));
        const double out = x - dcIn[c] + dcCoeff * dcOut[c];
        dcIn[c] = x;
        dcOut[c] = out;
        return float (out);
    }
};

struct La2aReference
{
    // Full peak reduction puts the threshold at -30 dB, 40 % at -12 dB. In a feedback loop a
    // reduction of k dB per dB of output excess means a ratio of 1 + k: 20:1 for limit, about
    // 2.86:1 for compress.
    double threshold, k, makeup;
    double env = -120.0, grSmooth = 0.0, memory = 0.0;
    FeedbackFrame frame { 8.0 };

    La2aReference (double peakReduction, bool limit, double gainDb)
        : threshold (-0.3 * peakReduction)
        , k (limit ? 19.0 : 0.65 / 0.35)
        , makeup (std::pow (10.0, gainDb / 20.0))
    {
    }

    void process (float* const* x, int channels, int i)
    {
        const double lv = frame.sensed (channels);
        // Attack takes 1 ms. Release blends coefficients, not times, and its slow end itself
        // stretches from 0.5 s to 5 s with memory. At memory 0.5 the blend lies between 60 ms and
        // 2.75 s but acts like about 0.117 s, because the faster coefficient dominates.
        const double release
            = lv > env ? coeff (0.001) : coeff (0.06) + memory * (coeff (memory * 4.5 + 0.5) - coeff (0.06));
        env = (1.0 - release) * lv + release * env;
        const double over = env - threshold;
        // The quadratic form gives a soft onset: at 1.2 dB over, half of k * over is applied, and
        // far above it approaches k * (over - 1.2). The test for over > 0 also keeps the divisor
        // positive.
        const double gr = over > 0.0 ? std::min (40.0, k * over * over / (over + 1.2)) : 0.0;
        // Memory charges towards 1 over 0.25 s while the unsmoothed reduction exceeds 1 dB and
        // drains over 12 s. It is updated after the release was chosen, so this sample used the
        // previous value.
        memory = over > 0.0 && gr > 1.0 ? coeff (0.25) * memory + (1.0 - coeff (0.25)) : coeff (12.0) * memory;
        grSmooth = coeff (0.002) * grSmooth + (1.0 - coeff (0.002)) * gr;
        const double g = gainOf (grSmooth);
        for (int c = 0; c < channels; ++c)
        {
            // Subtracting tanh(0.05) makes zero input give zero output. The bias leaves the curve
            // asymmetric, so a signal produces an offset that the DC blocker removes.
            const double t = (std::tanh (0.05 + 0.6 * double (x[c][i])) - std::tanh (0.05)) / 0.6;
            x[c][i] = frame.output (c, t * g, makeup);
        }
    }
};

struct FairchildReference
{
    // The knee narrows as the DC threshold rises: 0 gives 4, while 15 gives -0.95 and is clamped
    // to 0.5. Drive grows with the distance of the input gain from 0 dB in either direction, from
    // 0.5 at 0 dB to 0.9 at -20 dB.
    double inputGain, drive, threshold, knee, outputGain;
    // Zero-based, so "position 2" in the case names is 1 here. It indexes the attack table and
    // must stay within 0 to 5.
    int position;
    double env = -120.0, grSmooth = 0.0, memoryShort = 0.0, memoryLong = 0.0;
    FeedbackFrame frame { 6.0 };

    FairchildReference (double inputDb, double acThreshold, double dcThreshold, int pos, double outputDb)
        : inputGain (std::pow (10.0, inputDb / 20.0))
        , drive (0.5 + 0.02 * std::abs (inputDb))
        , threshold (acThreshold)
        , knee (std::clamp (4.0 - 0.33 * dcThreshold, 0.5, 8.0))
        , outputGain (std::pow (10.0, outputDb / 20.0))
        , position (pos)
    {
    }

    void process (float* const* x, int channels, int i)
    {
        static constexpr double attacks[] = { 0.2e-3, 0.2e-3, 0.4e-3, 0.4e-3, 0.4e-3, 0.2e-3 };
        // Four entries suffice, because positions 4 and 5 derive their release from the memories.
        static constexpr double releases[] = { 0.3, 0.8, 2.0, 5.0 };
        const double lv = frame.sensed (channels);
        double release = 0.0;
        if (position < 4)
            release = coeff (releases[position]);
        else if (position == 4)
            release = coeff (2.0) + memoryShort * (coeff (10.0) - coeff (2.0));
        else
        {
            // The short memory moves the release from 0.3 s towards 10 s, then the long memory
            // moves that result towards 25 s. Long sustained reduction therefore releases slowest.
            const double u = coeff (0.3) + memoryShort * (coeff (10.0) - coeff (0.3));
            release = u + memoryLong * (coeff (25.0) - u);
        }
        const double c = lv > env ? coeff (attacks[position]) : release;
        env = (1.0 - c) * lv + c * env;
        const double over = env - threshold;
        // With a knee of 4, an excess of 4 dB gives about 38 dB. Unlike the LA-2A rule there is no
        // cap here.
        const double gr = over > 0.0 ? 18.999996 * over * over / (over + knee) : 0.0;
        const bool charging = gr > 1.5;
        // Both memories charge and drain at their own single rate, 2 s and 6 s, and stay between 0
        // and 1. They run in every position, though the first four do not read them.
        memoryShort = coeff (2.0) * memoryShort + (charging ? 1.0 - coeff (2.0) : 0.0);
        memoryLong = coeff (6.0) * memoryLong + (charging ? 1.0 - coeff (6.0) : 0.0);
        grSmooth = coeff (0.002) * grSmooth + (1.0 - coeff (0.002)) * gr;
        const double g = gainOf (grSmooth);
        for (int ch = 0; ch < channels; ++ch)
        {
            // Dividing by drive keeps unit slope for small signals and bounds the result to
            // 1/drive, which is 2 at a drive of 0.5.
            const double t = std::tanh (inputGain * x[ch][i] * drive) / drive;
            x[ch][i] = frame.output (ch, t * g, outputGain);
        }
    }
};

/** A test signal: channel, sample index. */
using Signal = std::function<float (int, int)>;

struct SignalCase
{
    const char* name;
    Signal signal;
};

std::vector<SignalCase> signals()
{
    auto noise = [] (float amplitude)
    {
        // Shared ownership lets copies of the signal function use one table. Its 96000 values
        // cover two interleaved channels for one second without wrapping, and the fixed seed
        // repeats them on each call.
        auto values = std::make_shared<std::vector<float>> (size_t (2 * fs));
        std::mt19937 random (7);
        std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
        for (auto& v : *values)
            v = uniform (random);
        return [values] (int c, int i) { return (*values)[size_t (2 * i + c) % values->size()]; };
    };
    return {
        { "loud noise", noise (1.0f) },
        { "noise at -50 dBFS", noise (0.0032f) },
        // Two tones fading from +6 dBFS to -140 dBFS over the run: every range of the
        // detector level. (A single pure tone into the limit mode of a one-channel block locks
        // the loop into a state so sensitive that the rounding of any two evaluations parts
        // by percent.)
        { "fading tones",
            [] (int c, int i)
            { return float (std::pow (10.0, -7.3 * i / fs) * (std::sin (0.03 * i + c) + std::sin (0.0071 * i))); } },
        // Silence, a full-scale burst, silence: the release after the burst runs to the floor.
        { "burst", [] (int c, int i) { return i > 4800 && i < 14400 ? (c == 0 ? 1.0f : -0.7f) : 0.0f; } },
    };
}

// make and reference are factories, so each combination of signal and layout starts from fresh
// state.
struct Setting
{
    const char* name;
    std::function<std::unique_ptr<kol::Module>()> make;
    std::vector<std::pair<const char*, float>> parameters;
    std::function<std::function<void (float* const*, int, int)>()> reference;
};

// Two stages: the outer function keeps the constructor arguments, and calling it builds a new
// model. The model sits behind a shared pointer because std::function needs a copyable target, and
// its state must persist from sample to sample.
template <typename Reference, typename... Args>
std::function<std::function<void (float* const*, int, int)>()> referenceOf (Args... args)
{
    return [=]
    {
        auto r = std::make_shared<Reference> (args...);
        return [r] (float* const* x, int channels, int i) { r->process (x, channels, i); };
    };
}

// Parameters and model arguments state the same setting twice and must be changed together.
// Parameters not listed keep the module's defaults, which the model arguments have to match.
std::vector<Setting> settings()
{
    auto la2a = [] { return std::make_unique<kol::La2aOptoCompModule>(); };
    auto fairchild = [] { return std::make_unique<kol::Fairchild670CompModule>(); };
    return {
        { "LA-2A compress, 100 % peak reduction", la2a, { { "peakReduction", 100.0f } },
            referenceOf<La2aReference> (100.0, false, 0.0) },
        { "LA-2A limit, 40 % peak reduction, +12 dB", la2a,
            { { "mode", 1.0f }, { "peakReduction", 40.0f }, { "gainDb", 12.0f } },
            referenceOf<La2aReference> (40.0, true, 12.0) },
        { "670 position 2", fairchild, { { "timeConstant", 1.0f } },
            referenceOf<FairchildReference> (0.0, 0.0, 0.0, 1, 0.0) },
        { "670 position 5, threshold -40, input +10", fairchild,
            { { "timeConstant", 4.0f }, { "acThresholdDb", -40.0f }, { "inputGainDb", 10.0f }, { "outputDb", -6.0f } },
            referenceOf<FairchildReference> (10.0, -40.0, 0.0, 4, -6.0) },
        { "670 position 6, threshold -20, hard knee, input -20", fairchild,
            { { "timeConstant", 5.0f }, { "acThresholdDb", -20.0f }, { "dcThresholdDb", 15.0f },
                { "inputGainDb", -20.0f } },
            referenceOf<FairchildReference> (-20.0, -20.0, 15.0, 5, 0.0) },
    };
}
} // namespace

TEST (DynamicsFeedbackReference, ChunkedModelsMatchAPlainPerSampleEvaluation)
{
    constexpr int length = int (1.0 * fs);
    struct Layout
    {
        int channels, blockSize;
    };
    for (const auto& setting : settings())
        for (const auto& signal : signals())
            for (const Layout layout : { Layout { 2, 512 }, Layout { 2, 7 }, Layout { 1, 64 } })
            {
                SCOPED_TRACE (setting.name);
                SCOPED_TRACE (signal.name);
                SCOPED_TRACE (layout.channels);
                SCOPED_TRACE (layout.blockSize);

                auto module = setting.make();
                kol::test::ParameterTree tree (juce::StringArray { module->modelId() + "." });
                for (const auto& [name, value] : setting.parameters)
                    tree.setPlain (module->modelId() + "." + name, value);
                module->apvts = &tree.state();
                module->prepare (fs, layout.blockSize, layout.channels);

                juce::AudioBuffer<float> buffer (layout.channels, length);
                for (int c = 0; c < layout.channels; ++c)
                    for (int i = 0; i < length; ++i)
                        buffer.setSample (c, i, signal.signal (c, i));
                // A deep copy taken before processing, so both sides start from the same input and
                // overwrite their own samples.
                juce::AudioBuffer<float> expected (buffer);

                const auto reference = setting.reference();
                for (int i = 0; i < length; ++i)
                    reference (expected.getArrayOfWritePointers(), layout.channels, i);

                for (int start = 0; start < length; start += layout.blockSize)
                {
                    // The last block may be shorter: blocks of 7 leave 1 sample, blocks of 512
                    // leave 384.
                    const int n = std::min (layout.blockSize, length - start);
                    // The view refers to the buffer's own memory, so the module's output lands in
                    // buffer.
                    juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), layout.channels, start, n);
                    kol::ProcessContext context;
                    context.sampleRate = fs;
                    context.numSamples = n;
                    module->processBlock (view, context);
                }

                // Relative to the signal's local peak (a slowly decaying maximum in both
                // directions): near a zero crossing of the DC blocker's output the difference of
                // two large numbers leaves only their rounding. The absolute part is -180 dBFS.
                double worst = 0.0;
                int worstAt = 0;
                std::vector<double> scale (static_cast<size_t> (length));
                for (int c = 0; c < layout.channels; ++c)
                {
                    const float* want = expected.getReadPointer (c);
                    double peak = 0.0;
                    // The held peak decays to 1/e in about 1000 samples. This pass covers samples
                    // after a peak; the backward pass covers those before it and keeps the larger
                    // value.
                    for (int i = 0; i < length; ++i)
                        scale[size_t (i)] = peak = std::max (double (std::abs (want[i])), 0.999 * peak);
                    peak = 0.0;
                    for (int i = length - 1; i >= 0; --i)
                        scale[size_t (i)]
                            = std::max (scale[size_t (i)], peak = std::max (double (std::abs (want[i])), 0.999 * peak));
                    for (int i = 0; i < length; ++i)
                    {
                        // The added 1e-9 also avoids dividing zero by zero in silence.
                        const double error
                            = std::abs (double (buffer.getSample (c, i)) - want[i]) / (scale[size_t (i)] + 1.0e-9);
                        if (error > worst)
                        {
                            worst = error;
                            worstAt = i;
                        }
                    }
                }
                EXPECT_LT (worst, 3.0e-5) << "at sample " << worstAt;
            }
}
