/*
 * Turns a model ID into a new module by searching a constant table that pairs each ID with a
 * creator function. createModule runs the search and calls the matching creator. The factory
 * returned by dspModelFactory starts one step earlier: it resolves a stage and model number to a
 * table entry with findModel, then hands that entry's ID to createModule. An ID or number that
 * leads nowhere ends in null rather than an error, so callers have to test the result.
 */
#include "dsp/ModuleFactory.h"

#include "core/StepFilterConfig.h"
#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Dbx160xModule.h"
#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Pye4060Module.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"
#include "dsp/eq/Api550aEqModule.h"
#include "dsp/eq/Neve1073EqModule.h"
#include "dsp/eq/Neve1081EqModule.h"
#include "dsp/eq/PultecEqModule.h"
#include "dsp/eq/Ssl9kjEqModule.h"
#include "dsp/eq/Studer017EqModule.h"
#include "dsp/eq/TridentArangeEqModule.h"
#include "dsp/exciter/Aphex204ExciterModule.h"
#include "dsp/filters/Ssl9kjFilterModule.h"
#include "dsp/filters/StepFilterModule.h"
#include "dsp/filters/UreiFilterModule.h"
#include "dsp/preamps/Api312PreampModule.h"
#include "dsp/preamps/Neve1073Module.h"
#include "dsp/preamps/Ssl9kjPreModule.h"
#include "dsp/tape/Atr102TapeModule.h"
#include "dsp/tape/StuderA80Module.h"

namespace kol
{

namespace
{
/** Creates the module of a model ID. */
using ModuleCreator = std::unique_ptr<Module> (*) (juce::StringRef modelId);

// Ignores the ID because the class alone decides the module; the parameter is kept so that each
// instantiation has the ModuleCreator signature, like makeStepFilter.
template <typename ModuleClass> std::unique_ptr<Module> make (juce::StringRef)
{
    return std::make_unique<ModuleClass>();
}

/** A stepped filter on the configuration row whose ID its model ID carries ("filter.hlf3c"). */
std::unique_ptr<Module> makeStepFilter (juce::StringRef modelId)
{
    for (const auto& row : stepFilterConfigs())
        if (juce::String ("filter.") + row.id == modelId)
            return std::make_unique<StepFilterModule> (row);
    // Reached when an ID is listed in moduleClasses but has no configuration row; createModule
    // passes this null on, as for an unknown ID.
    return nullptr;
}

struct ModuleClass
{
    const char* modelId;
    ModuleCreator create;
};

// The first match wins, so an ID must appear once. The entries sharing makeStepFilter differ only
// by the ID it receives, so a new stepped filter needs both an entry here and a configuration row.
constexpr ModuleClass moduleClasses[] = {
    { "filter.ssl9kj", make<Ssl9kjFilterModule> },
    { "filter.neve1073", makeStepFilter },
    { "filter.neve1081", makeStepFilter },
    { "filter.hlf3c", makeStepFilter },
    { "filter.urei565", make<UreiFilterModule> },

    { "preamp.neve1073", make<Neve1073Module> },
    { "preamp.api312", make<Api312PreampModule> },
    { "preamp.ssl9kj", make<Ssl9kjPreModule> },

    { "eq.pultec", make<PultecEqModule> },
    { "eq.api550a", make<Api550aEqModule> },
    { "eq.neve1073", make<Neve1073EqModule> },
    { "eq.arange", make<TridentArangeEqModule> },
    { "eq.ssl9kj", make<Ssl9kjEqModule> },
    { "eq.neve1081", make<Neve1081EqModule> },
    { "eq.studer017", make<Studer017EqModule> },

    { "comp.sslg", make<SslgCompressorModule> },
    { "comp.neve2254", make<Neve2254CompModule> },
    { "comp.neve33609", make<Neve33609CompModule> },
    { "comp.fairchild670", make<Fairchild670CompModule> },
    { "comp.la2a", make<La2aOptoCompModule> },
    { "comp.urei1176", make<Urei1176CompModule> },
    { "comp.ssl9kj", make<Ssl9kjDynModule> },

    { "tape.a80", make<StuderA80Module> },
    { "tape.atr102", make<Atr102TapeModule> },

    { "exciter.aphex204", make<Aphex204ExciterModule> },

    { "limiter.neve2264", make<Neve2264LimiterModule> },
    { "limiter.altec436c", make<Altec436cModule> },
    { "limiter.dbx160", make<Dbx160Module> },
    { "limiter.dbx160x", make<Dbx160xModule> },
    { "limiter.pye4060", make<Pye4060Module> },
};

class DspModelFactory final : public ModelFactory
{
public:
    std::unique_ptr<Module> create (ChainStage stage, int model) const override
    {
        const auto* entry = findModel (stage, model);
        // The null test has to come first, since isEmpty is called through the pointer. An empty
        // entry gives null without a search.
        return entry != nullptr && !entry->isEmpty() ? createModule (entry->modelId) : nullptr;
    }
};
} // namespace

std::unique_ptr<Module> createModule (juce::StringRef modelId)
{
    // Compares the whole text, case included, so "eq.neve1073" cannot match "preamp.neve1073".
    for (const auto& moduleClass : moduleClasses)
        if (modelId == juce::StringRef (moduleClass.modelId))
            return moduleClass.create (modelId);
    return nullptr;
}

const ModelFactory& dspModelFactory()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the class adds no data of its own.
    static const DspModelFactory factory;
    return factory;
}

} // namespace kol
