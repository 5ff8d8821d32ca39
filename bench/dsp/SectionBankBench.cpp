// The section bank on its own: a chain of the given number of bells per channel on a stereo
// block, in SSE2 lanes and (where the CPU has it) two sections to an AVX2 register, beside the
// bare cascade of the same size. What a module adds over its bank is its own overhead.

#include "support/BenchSupport.h"

#include "dsp/primitives/CpuFeatures.h"
#include "dsp/primitives/SectionBank.h"

#include <chrono>
#include <vector>

namespace
{

void BM_SectionBank (benchmark::State& state)
{
    const int sections = int (state.range (0));
    const int block = int (state.range (1));
    const bool wide = state.range (2) != 0;
    if (wide && !kol::cpu::hasAvx2())
    {
        state.SkipWithError ("no AVX2 on this CPU");
        return;
    }

    std::vector<kol::Biquad> left (static_cast<size_t> (sections)), right (static_cast<size_t> (sections));
    for (int k = 0; k < sections; ++k)
    {
        left[size_t (k)].peaking (48000.0, 50.0 * (k + 1), 1.0, 3.0);
        right[size_t (k)] = left[size_t (k)];
    }
    auto buffer = kol::bench::stereoNoise (block);

    double ns = 0;
    for (auto _ : state)
    {
        const auto t = std::chrono::steady_clock::now();
        kol::SectionBank bank (buffer.getWritePointer (0), buffer.getWritePointer (1), block);
        for (int k = 0; k < sections; ++k)
            bank.add (left[size_t (k)], right[size_t (k)]);
        bank.run (wide);
        ns += double (
            std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - t).count());
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    kol::bench::reportFrameCost (state, ns, block, 48000.0);
}

} // namespace

BENCHMARK (BM_SectionBank)->ArgsProduct ({ { 1, 2, 3, 4, 6, 8, 12, 16 }, { 64, 512 }, { 0, 1 } });
