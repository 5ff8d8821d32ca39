#include "ModuleBench.h"

#include <juce_events/juce_events.h>

#include <chrono>

namespace kol::bench
{

void runModuleBenchmark (benchmark::State& state, const std::function<std::unique_ptr<Module>()>& make,
                         const juce::StringArray& prefixes,
                         const std::function<void (kol::test::ParameterTree&)>& configure)
{
    constexpr double sampleRate = 48000.0;
    const int blockSize = int (state.range (0));

    kol::test::ParameterTree tree (prefixes);
    if (configure)
        configure (tree);

    auto module = make();
    module->apvts = &tree.state();
    module->linkParameters();
    module->prepare (sampleRate, blockSize, 2);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1234);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

    ProcessContext context;
    context.sampleRate = sampleRate;
    context.numSamples = blockSize;

    juce::AudioBuffer<float> work (2, blockSize);
    double processedNs = 0.0;
    for (auto _ : state)
    {
        work.makeCopyOf (buffer, true);
        const auto start = std::chrono::steady_clock::now();
        module->processBlock (work, context);
        processedNs += double (std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    // The module's own time per stereo frame, and that as a share of one core in real time.
    const double frames = double (state.iterations()) * blockSize;
    const double nsPerFrame = frames > 0 ? processedNs / frames : 0.0;
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["pct_core"] = nsPerFrame * sampleRate * 1.0e-9 * 100.0;
}

} // namespace kol::bench

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
