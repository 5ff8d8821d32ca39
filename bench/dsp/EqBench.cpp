// The equalisers at their defaults and with every band and filter running.

#include "ModuleBench.h"

#include "core/ParamIds.h"
#include "dsp/eq/Api550aEqModule.h"
#include "dsp/eq/Neve1073EqModule.h"
#include "dsp/eq/Neve1081EqModule.h"
#include "dsp/eq/PultecEqModule.h"
#include "dsp/eq/Ssl9kjEqModule.h"
#include "dsp/eq/Studer017EqModule.h"
#include "dsp/eq/TridentArangeEqModule.h"

namespace
{
using Tree = kol::test::ParameterTree;
namespace id = kol::id;

// Takes plain values, not normalised ones, and sets them in the order listed. The pairs hold
// references to the ID strings, which is enough because the list is used only during the call.
void setAll (Tree& tree, std::initializer_list<std::pair<const juce::String&, float>> settings)
{
    for (const auto& [parameterId, value] : settings)
        tree.setPlain (parameterId, value);
}

// The values here and in the functions below repeat those of busyDeliverables() in
// DeliverableBench.cpp, so the module's cost can be set against that of the hosted plugin. A
// change to one list needs the same change in the other.
void busyPultec (Tree& t)
{
    setAll (t, { { id::pulLowBoost, 6 }, { id::pulLowAtten, 4 }, { id::pulHiBoost, 7 }, { id::pulHiAtten, 3 } });
}
void busyApi (Tree& t)
{
    setAll (t, { { id::apiLowGain, 8 }, { id::apiMidGain, 2 }, { id::apiHighGain, 9 }, { id::apiBandpass, 1 } });
}
void busyNeve1073 (Tree& t)
{
    setAll (t, { { id::neqHpfHz, 2 }, { id::neqLowGain, 8 }, { id::neqMidGain, -6 }, { id::neqHighGain, 5 } });
}
// Four band gains and six filter switches: all three high-pass and all three low-pass filters are
// on together.
void busyArange (Tree& t)
{
    setAll (t,
        { { id::arLowGain, 6 }, { id::arLmfGain, -4 }, { id::arHmfGain, 5 }, { id::arHighGain, 3 }, { id::arHp25, 1 },
            { id::arHp50, 1 }, { id::arHp100, 1 }, { id::arLp9k, 1 }, { id::arLp12k, 1 }, { id::arLp15k, 1 } });
}
// One switch brings in the filters; the four gains mix boost and cut.
void busySsl (Tree& t)
{
    setAll (t,
        { { id::j9HfGain, 5 }, { id::j9HmfGain, -7 }, { id::j9LmfGain, 4 }, { id::j9LfGain, 6 },
            { id::j9FiltersIn, 1 } });
}
// Sets the phase switch as well, which the list for the hosted plugin leaves out; the other ten
// settings are the same in both.
void busyNeve1081 (Tree& t)
{
    setAll (t,
        { { id::n81HfFreq, 4 }, { id::n81HfGain, 6 }, { id::n81HmfFreq, 5 }, { id::n81HmfGain, -5 },
            { id::n81LmfFreq, 3 }, { id::n81LmfGain, 3 }, { id::n81LfFreq, 3 }, { id::n81LfGain, 7 },
            { id::n81HpHz, 2 }, { id::n81LpKhz, 4 }, { id::n81Phase, 1 } });
}
void busyStuder (Tree& t)
{
    setAll (t, { { id::s017Bass, 4 }, { id::s017Presence, -6 }, { id::s017Treble, 2 } });
}
} // namespace

// Each equaliser is registered twice, at its defaults and busy. The gap between the two figures is
// what the working bands and filters cost, since the harness and the module class are the same.
KOL_MODULE_BENCHMARK (PultecEq, new kol::PultecEqModule(), juce::StringArray { "eq.pultec." });
KOL_MODULE_BENCHMARK_WITH (PultecEqBusy, new kol::PultecEqModule(), juce::StringArray { "eq.pultec." }, busyPultec);
KOL_MODULE_BENCHMARK (Api550aEq, new kol::Api550aEqModule(), juce::StringArray { "eq.api550a." });
KOL_MODULE_BENCHMARK_WITH (Api550aEqBusy, new kol::Api550aEqModule(), juce::StringArray { "eq.api550a." }, busyApi);
KOL_MODULE_BENCHMARK (Neve1073Eq, new kol::Neve1073EqModule(), juce::StringArray { "eq.neve1073." });
// The function's name is enough as the last argument, because the macro passes it on to a
// std::function parameter.
KOL_MODULE_BENCHMARK_WITH (
    Neve1073EqBusy, new kol::Neve1073EqModule(), juce::StringArray { "eq.neve1073." }, busyNeve1073);
KOL_MODULE_BENCHMARK (TridentArangeEq, new kol::TridentArangeEqModule(), juce::StringArray { "eq.arange." });
KOL_MODULE_BENCHMARK_WITH (
    TridentArangeEqBusy, new kol::TridentArangeEqModule(), juce::StringArray { "eq.arange." }, busyArange);
KOL_MODULE_BENCHMARK (Ssl9kjEq, new kol::Ssl9kjEqModule(), juce::StringArray { "eq.ssl9kj." });
KOL_MODULE_BENCHMARK_WITH (Ssl9kjEqBusy, new kol::Ssl9kjEqModule(), juce::StringArray { "eq.ssl9kj." }, busySsl);
KOL_MODULE_BENCHMARK (Neve1081Eq, new kol::Neve1081EqModule(), juce::StringArray { "eq.neve1081." });
KOL_MODULE_BENCHMARK_WITH (
    Neve1081EqBusy, new kol::Neve1081EqModule(), juce::StringArray { "eq.neve1081." }, busyNeve1081);
KOL_MODULE_BENCHMARK (Studer017Eq, new kol::Studer017EqModule(), juce::StringArray { "eq.studer017." });
KOL_MODULE_BENCHMARK_WITH (
    Studer017EqBusy, new kol::Studer017EqModule(), juce::StringArray { "eq.studer017." }, busyStuder);
