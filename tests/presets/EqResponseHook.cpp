/*
 * Computes the gain in dB that an equaliser has at one frequency once a preset's entries are set.
 * eqResponseDb picks the curveDb instance for the key, which builds a new parameter tree and
 * equaliser on each call, so nothing carries over between presets or frequencies.
 */
#include "EqResponseHook.h"

#include "core/ParamMap.h"
#include "dsp/eq/Api550aEqModule.h"
#include "dsp/eq/Neve1073EqModule.h"
#include "dsp/eq/Neve1081EqModule.h"
#include "dsp/eq/PultecEqModule.h"
#include "dsp/eq/Ssl9kjEqModule.h"
#include "dsp/eq/TridentArangeEqModule.h"
#include "support/ParameterTreeFixture.h"

#include <functional>

namespace kol::test
{

namespace
{
/** Runs an equaliser on the entries and reads its analyser curve at hz. */
template <typename Eq> double curveDb (const juce::String& key, const std::vector<presets::Entry>& entries, double hz)
{
    // Declared before the equaliser, which keeps a raw pointer to its state, so that it is
    // destroyed after it. Entries whose ID the tree lacks are skipped.
    ParameterTree tree (juce::StringArray { key + "." });
    for (const auto& e : entries)
        if (auto* p = tree.get (e.id))
            state::setPlainNotifying (*p, e.value);

    Eq eq;
    eq.apvts = &tree.state();
    eq.prepare (48000.0, 64, 2);
    juce::AudioBuffer<float> silence (2, 64);
    silence.clear();
    ProcessContext context;
    context.sampleRate = 48000.0;
    context.numSamples = 64;
    eq.processBlock (silence, context);
    // The tiny offset keeps the logarithm finite: a magnitude of 0 gives -600 dB.
    return 20.0 * std::log10 (eq.curveMagnitude (hz) + 1e-30);
}

using CurveFn = double (*) (const juce::String&, const std::vector<presets::Entry>&, double);

const std::pair<const char*, CurveFn> curves[] = {
    { "eq.pultec", &curveDb<PultecEqModule> },
    { "eq.api550a", &curveDb<Api550aEqModule> },
    { "eq.neve1073", &curveDb<Neve1073EqModule> },
    { "eq.arange", &curveDb<TridentArangeEqModule> },
    { "eq.ssl9kj", &curveDb<Ssl9kjEqModule> },
    { "eq.neve1081", &curveDb<Neve1081EqModule> },
};
} // namespace

std::optional<double> eqResponseDb (const juce::String& eqKey, const std::vector<presets::Entry>& entries, double hz)
{
    for (const auto& [key, fn] : curves)
        if (eqKey == key)
            return fn (eqKey, entries, hz);
    // "eq.studer017", for example, has no row in the table and ends here.
    return std::nullopt;
}

} // namespace kol::test
