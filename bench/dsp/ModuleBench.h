#pragma once

#include "core/Module.h"
#include "support/ParameterTreeFixture.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace kol::bench
{

/** Runs a module on a parameter tree of its prefixes at 48 kHz stereo in blocks of
    state.range(0) samples, over noise, and reports ns per stereo frame and percent of one
    core in real time. `configure` may set parameters before the run. */
void runModuleBenchmark (benchmark::State& state, const std::function<std::unique_ptr<Module>()>& make,
    const juce::StringArray& prefixes, const std::function<void (kol::test::ParameterTree&)>& configure = {});

} // namespace kol::bench

/** Registers a module benchmark at blocks 64 and 512 (default parameters). */
#define KOL_MODULE_BENCHMARK(name, makeExpr, prefixes) KOL_MODULE_BENCHMARK_WITH (name, makeExpr, prefixes, {})

/** Registers a module benchmark at blocks 64 and 512 with a function that sets parameters. */
#define KOL_MODULE_BENCHMARK_WITH(name, makeExpr, prefixes, configure)                                                 \
    static void BM_##name (benchmark::State& state)                                                                    \
    {                                                                                                                  \
        kol::bench::runModuleBenchmark (                                                                               \
            state, [] { return std::unique_ptr<kol::Module> (makeExpr); }, prefixes, configure);                       \
    }                                                                                                                  \
    BENCHMARK (BM_##name)->Arg (64)->Arg (512)
