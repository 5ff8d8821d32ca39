// The filter-slot models with every filter they have switched in (their defaults pass audio
// through untouched, which would measure nothing).

#include "ModuleBench.h"

#include "dsp/ModuleFactory.h"

namespace
{
// The switch carries the equaliser's prefix although the filter model is measured, so the
// registration below has to list both prefixes.
void sslIn (kol::test::ParameterTree& tree)
{
    tree.setPlain ("eq.ssl9kj.filtersIn", 1.0f);
}

void neve1073In (kol::test::ParameterTree& tree)
{
    tree.setPlain ("eq.neve1073.hpfHz", 2.0f);
}

void neve1081In (kol::test::ParameterTree& tree)
{
    tree.setPlain ("eq.neve1081.hpfHz", 2.0f);
    tree.setPlain ("eq.neve1081.lpfKhz", 4.0f);
}

void hlf3cIn (kol::test::ParameterTree& tree)
{
    tree.setPlain ("filter.hlf3c.hpf", 3.0f);
    tree.setPlain ("filter.hlf3c.lpf", 8.0f);
}

// Besides the high-pass and low-pass, sets both notch sections, each to a different range and with
// balances of opposite sign.
void ureiIn (kol::test::ParameterTree& tree)
{
    tree.setPlain ("filter.urei565.hpfOn", 1.0f);
    tree.setPlain ("filter.urei565.lpfOn", 1.0f);
    tree.setPlain ("filter.urei565.np1Range", 1.0f);
    tree.setPlain ("filter.urei565.np1Bal", 0.5f);
    tree.setPlain ("filter.urei565.np2Range", 2.0f);
    tree.setPlain ("filter.urei565.np2Bal", -0.5f);
}
} // namespace

// release() gives up the factory's ownership because the macro wraps the pointer in a unique_ptr
// of its own. The parentheses around the prefixes are needed: without them the preprocessor would
// split the macro's arguments at the comma between the two strings.
KOL_MODULE_BENCHMARK_WITH (Ssl9kjFilter, kol::createModule ("filter.ssl9kj").release(),
    (juce::StringArray { "filter.ssl9kj.", "eq.ssl9kj." }), sslIn);
KOL_MODULE_BENCHMARK_WITH (Neve1073StepFilter, kol::createModule ("filter.neve1073").release(),
    (juce::StringArray { "filter.neve1073.", "eq.neve1073." }), neve1073In);
KOL_MODULE_BENCHMARK_WITH (Neve1081StepFilter, kol::createModule ("filter.neve1081").release(),
    (juce::StringArray { "filter.neve1081.", "eq.neve1081." }), neve1081In);
// A single prefix contains no comma, so it needs no parentheses.
KOL_MODULE_BENCHMARK_WITH (
    Hlf3cStepFilter, kol::createModule ("filter.hlf3c").release(), juce::StringArray { "filter.hlf3c." }, hlf3cIn);
KOL_MODULE_BENCHMARK_WITH (
    UreiFilter, kol::createModule ("filter.urei565").release(), juce::StringArray { "filter.urei565." }, ureiIn);
