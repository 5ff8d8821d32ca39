// Preamps, tape machines and the exciter at 48 kHz stereo.

#include "ModuleBench.h"

#include "dsp/exciter/Aphex204ExciterModule.h"
#include "dsp/preamps/Api312PreampModule.h"
#include "dsp/preamps/Neve1073Module.h"
#include "dsp/preamps/Ssl9kjPreModule.h"
#include "dsp/primitives/Oversampler4x.h"
#include "dsp/tape/Atr102TapeModule.h"
#include "dsp/tape/StuderA80Module.h"

// The lambda runs on the parameter tree before the module is created, so the module is linked and
// prepared with the drive already at 50.
KOL_MODULE_BENCHMARK_WITH (Neve1073Preamp, new kol::Neve1073Module(), juce::StringArray { "preamp.neve1073." },
    [] (kol::test::ParameterTree& t) { t.setPlain ("preamp.neve1073.drive", 50.0f); });
KOL_MODULE_BENCHMARK (Api312Preamp, new kol::Api312PreampModule(), juce::StringArray { "preamp.api312." });
KOL_MODULE_BENCHMARK_WITH (Ssl9kjPreamp, new kol::Ssl9kjPreModule(), juce::StringArray { "preamp.ssl9kj." },
    [] (kol::test::ParameterTree& t) { t.setPlain ("preamp.ssl9kj.gain", 60.0f); });
KOL_MODULE_BENCHMARK (StuderA80Tape, new kol::StuderA80Module(), juce::StringArray { "tape.a80." });
KOL_MODULE_BENCHMARK (Atr102Tape, new kol::Atr102TapeModule(), juce::StringArray { "tape.atr102." });
// Bypassed by default: only the latency delay runs.
KOL_MODULE_BENCHMARK (
    Aphex204ExciterBypassed, new kol::Aphex204ExciterModule(), juce::StringArray { "exciter.aphex204." });
// The same module as above with the bypass cleared; the difference between the two figures is the
// cost of the effect beyond its delay.
KOL_MODULE_BENCHMARK_WITH (Aphex204Exciter, new kol::Aphex204ExciterModule(), juce::StringArray { "exciter.aphex204." },
    [] (kol::test::ParameterTree& t)
    {
        t.setPlain ("exciter.aphex204.bypass", 0.0f);
        t.setPlain ("exciter.aphex204.bbMix", 30.0f);
    });

namespace
{
/** Baseline of the oversampled modules: the oversampler alone, with nothing in between. */
struct OversamplerOnly : kol::Module
{
    juce::String modelId() const override { return "oversampler"; }
    // The sample rate and channel count are ignored: the oversampler is prepared for the block
    // size, and processBlock() passes a fixed two channels.
    void prepare (double, int blockSize, int) override { oversampler.prepare (blockSize); }
    void reset() override { oversampler.reset(); }
    void processBlock (juce::AudioBuffer<float>& buffer, const kol::ProcessContext&) override
    {
        // The empty callback stands where a module would do its work at the higher rate, so the
        // time is that of the conversion up and back down.
        oversampler.process (
            buffer.getArrayOfWritePointers(), 2, buffer.getNumSamples(), [] (float* const*, int, int) {});
    }
    bool isActive() const override { return true; }

    kol::Oversampler4x oversampler;
};
} // namespace

// The struct reads no parameters itself; the prefix only gives the harness something to build its
// tree from.
KOL_MODULE_BENCHMARK (Oversampler4xOnly, new OversamplerOnly(), juce::StringArray { "tape.a80." });
