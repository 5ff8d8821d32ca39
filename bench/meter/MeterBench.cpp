// Cost of measuring at 48 kHz stereo: the shared loudness core alone (what the rack adds to
// its audio path) and the meter bridge's whole processBlock, in ns per stereo frame and
// percent of one core in real time.

#include "core/metering/LoudnessMeter.h"
#include "meter/KolMeterProcessor.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace
{

constexpr double sampleRate = 48000.0;

// Times one measuring call per iteration.
void runPerFrame (benchmark::State& state, int blockSize, const std::function<void()>& measure)
{
    double elapsedNs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        measure();
        elapsedNs += double (
            std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
        benchmark::ClobberMemory();
    }

    kol::bench::reportFrameCost (state, elapsedNs, blockSize, sampleRate);
}

void BM_LoudnessCore (benchmark::State& state)
{
    const int blockSize = int (state.range (0));
    std::atomic<float> m { 0 }, s { 0 }, i { 0 }, tp { 0 };
    kol::metering::LoudnessMeter meter ({ m, s, i, tp });
    meter.prepare (sampleRate);
    const auto buffer = kol::bench::stereoNoise (blockSize);

    runPerFrame (state, blockSize, [&] { meter.process (buffer, 2); });
}

void BM_MeterBridgeProcessBlock (benchmark::State& state)
{
    const int blockSize = int (state.range (0));
    KolMeterProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    auto buffer = kol::bench::stereoNoise (blockSize);
    juce::MidiBuffer midi;

    runPerFrame (state, blockSize, [&] { processor.processBlock (buffer, midi); });
}

} // namespace

BENCHMARK (BM_LoudnessCore)->Arg (64)->Arg (512);
BENCHMARK (BM_MeterBridgeProcessBlock)->Arg (64)->Arg (512);
