// The reference every module figure is compared with: a bare cascade of plain double
// precision biquads (direct form I), the given number of sections per channel, on a stereo
// block. A module's ratio to it is its overhead over its own arithmetic.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

namespace
{

struct PlainSection
{
    double b0 = 0.2, b1 = 0.3, b2 = 0.2, a1 = -0.4, a2 = 0.1, x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float run (float in) noexcept
    {
        const double x = in;
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return float (y);
    }
};

void BM_BareCascade (benchmark::State& state)
{
    const int sections = int (state.range (0));
    const int block = int (state.range (1));
    std::vector<PlainSection> left (static_cast<size_t> (sections)), right (static_cast<size_t> (sections));
    std::vector<float> l (static_cast<size_t> (block)), r (static_cast<size_t> (block));
    for (int i = 0; i < block; ++i)
        l[size_t (i)] = r[size_t (i)] = float ((i * 7919) % 1000) / 1000.0f - 0.5f;

    double ns = 0;
    for (auto _ : state)
    {
        const auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < block; ++i)
        {
            float a = l[size_t (i)], b = r[size_t (i)];
            for (int s = 0; s < sections; ++s)
            {
                a = left[size_t (s)].run (a);
                b = right[size_t (s)].run (b);
            }
            l[size_t (i)] = a;
            r[size_t (i)] = b;
        }
        ns += double (
            std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - t).count());
        benchmark::DoNotOptimize (l.data());
        benchmark::DoNotOptimize (r.data());
    }
    const double frames = double (state.iterations()) * block;
    state.counters["ns_per_frame"] = ns / frames;
    state.counters["pct_core"] = ns / frames * 48000.0 * 1.0e-9 * 100.0;
}

} // namespace

BENCHMARK (BM_BareCascade)->ArgsProduct ({ { 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16 }, { 64, 512 } });
