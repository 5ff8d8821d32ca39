/*
 * Measures one module in isolation from any host. A parameter tree is built and configured first,
 * then the module is created, linked to it and prepared, and only then does the timed loop run.
 * Just the processing call is timed.
 */
#include "ModuleBench.h"

#include "support/BenchSupport.h"

#include <chrono>

namespace kol::bench
{

void runModuleBenchmark (benchmark::State& state, const std::function<std::unique_ptr<Module>()>& make,
    const juce::StringArray& prefixes, const std::function<void (kol::test::ParameterTree&)>& configure)
{
    constexpr double sampleRate = 48000.0;
    const int blockSize = int (state.range (0));

    // Declared before the module, which keeps a pointer into it, so that the tree is destroyed
    // last.
    kol::test::ParameterTree tree (prefixes);
    if (configure)
        configure (tree);

    auto module = make();
    module->apvts = &tree.state();
    module->linkParameters();
    module->prepare (sampleRate, blockSize, 2);

    const auto buffer = stereoNoise (blockSize);

    ProcessContext context;
    context.sampleRate = sampleRate;
    context.numSamples = blockSize;

    juce::AudioBuffer<float> work (2, blockSize);
    double processedNs = 0.0;
    for (auto _ : state)
    {
        // Processing overwrites the block, so each iteration starts again from the same noise.
        work.makeCopyOf (buffer, true);
        const auto start = std::chrono::steady_clock::now();
        module->processBlock (work, context);
        processedNs += double (
            std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    // The module's own time per stereo frame, and that as a share of one core in real time.
    reportFrameCost (state, processedNs, blockSize, sampleRate);
}

} // namespace kol::bench
