// Cost of measuring at 48 kHz stereo: the shared loudness core alone (what the rack adds to
// its audio path) and the meter bridge's whole processBlock, in ns per stereo frame and
// percent of one core in real time.

#include "core/metering/LoudnessMeter.h"
#include "meter/KolMeterProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

namespace
{

constexpr double sampleRate = 48000.0;

juce::AudioBuffer<float> noiseBuffer (int blockSize)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1234);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

// Runs one measuring call per iteration and reports its time per stereo frame and that as a
// share of one core in real time (a frame lasts 1/48000 s).
void runPerFrame (benchmark::State& state, int blockSize, const std::function<void()>& measure)
{
    double elapsedNs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        measure();
        elapsedNs += double (std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
        benchmark::ClobberMemory();
    }

    const double frames = double (state.iterations()) * blockSize;
    const double nsPerFrame = frames > 0 ? elapsedNs / frames : 0.0;
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["pct_core"] = nsPerFrame * sampleRate * 1.0e-9 * 100.0;
}

void BM_LoudnessCore (benchmark::State& state)
{
    const int blockSize = int (state.range (0));
    std::atomic<float> m { 0 }, s { 0 }, i { 0 }, tp { 0 };
    kol::metering::LoudnessMeter meter ({ m, s, i, tp });
    meter.prepare (sampleRate);
    const auto buffer = noiseBuffer (blockSize);

    runPerFrame (state, blockSize, [&] { meter.process (buffer, 2); });
}

void BM_MeterBridgeProcessBlock (benchmark::State& state)
{
    const int blockSize = int (state.range (0));
    KolMeterProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    auto buffer = noiseBuffer (blockSize);
    juce::MidiBuffer midi;

    runPerFrame (state, blockSize, [&] { processor.processBlock (buffer, midi); });
}

} // namespace

BENCHMARK (BM_LoudnessCore)->Arg (64)->Arg (512);
BENCHMARK (BM_MeterBridgeProcessBlock)->Arg (64)->Arg (512);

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
