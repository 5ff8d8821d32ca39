/*
 * Feeds generated signals through one module and records its gain-reduction reading after every
 * block. The constructor binds the module to a parameter tree and prepares it, set() changes
 * parameters, and run() fills each block from a generator, processes it in place and notes the
 * reading. The free functions at the end turn such traces, or a model of them, into numbers to
 * compare.
 */
#include "DynamicsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kol::test
{

Generator alternating (float a)
{
    return [a] (int, long i) { return (i & 1) != 0 ? -a : a; };
}

Generator constant (float a)
{
    return [a] (int, long) { return a; };
}

Generator silence()
{
    return [] (int, long) { return 0.0f; };
}

// The tree is built from the module's ID, so mod has to be declared, and so initialised, before
// tree.
DynamicsRig::DynamicsRig (std::unique_ptr<Module> module, double sampleRateToRun)
    : mod (std::move (module))
    , tree (juce::StringArray { mod->modelId() + "." })
    , rate (sampleRateToRun)
{
    mod->apvts = &tree.state();
    mod->prepare (rate, 512, 2);
}

void DynamicsRig::set (const juce::String& name, float plainValue)
{
    const auto id = mod->modelId() + "." + name;
    if (tree.get (id) == nullptr)
        ADD_FAILURE() << "no parameter " << id;
    tree.setPlain (id, plainValue);
}

float DynamicsRig::gr() const
{
    return mod->grMeter()->load();
}

std::vector<float> DynamicsRig::run (const Generator& generator, long samples, int blockSize, bool dualMono)
{
    std::vector<float> trace;
    trace.reserve (size_t (samples / blockSize + 1));
    juce::AudioBuffer<float> buffer (2, blockSize);
    ProcessContext context;
    context.sampleRate = rate;
    context.dualMono = dualMono;

    for (long done = 0; done < samples;)
    {
        const int n = int (std::min<long> (blockSize, samples - done));
        // Shrinks the buffer for a short last block without reallocating: 1000 samples in blocks
        // of 512 give blocks of 512 and 488, hence two readings.
        buffer.setSize (2, n, false, false, true);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, generator (c, position + i));
        context.numSamples = n;
        mod->processBlock (buffer, context);
        for (int c = 0; c < 2; ++c)
            last[c] = buffer.getSample (c, n - 1);
        trace.push_back (gr());
        // Carries over to the next run, so the generator's index continues instead of restarting
        // at 0.
        position += n;
        done += n;
    }
    return trace;
}

std::vector<float> DynamicsRig::runFor (const Generator& generator, double seconds, int blockSize, bool dualMono)
{
    return run (generator, long (seconds * rate), blockSize, dualMono);
}

double samplesTo63 (const std::vector<float>& trace, double from, double to)
{
    // With one-sample blocks, from 0 to 10 the target is 6.32; readings 4 then 8 give 1 + 2.32 / 4
    // = 1.58 samples. No crossing, or equal ends, gives -1.
    const double target = from + 0.63212055882855767 * (to - from);
    for (size_t i = 0; i < trace.size(); ++i)
        if ((to > from && trace[i] >= target) || (to < from && trace[i] <= target))
        {
            // Reading i follows i + 1 samples; interpolate between the readings around the
            // crossing.
            const double a = i == 0 ? from : trace[i - 1], b = trace[i];
            return double (i) + (target - a) / (b - a);
        }
    return -1.0;
}

double cascadeSamplesTo63 (double tau1, double tau2, double sampleRate)
{
    const double a1 = std::exp (-1.0 / (tau1 * sampleRate)), a2 = std::exp (-1.0 / (tau2 * sampleRate));
    double y1 = 0.0, y2 = 0.0, previous = 0.0;
    for (long n = 1; n < 100000000; ++n)
    {
        y1 = a1 * y1 + (1.0 - a1);
        // Takes the y1 just updated, so both stages advance within the same sample.
        y2 = a2 * y2 + (1.0 - a2) * y1;
        if (y2 >= 0.63212055882855767)
            return double (n - 1) + (0.63212055882855767 - previous) / (y2 - previous);
        previous = y2;
    }
    return -1.0;
}

double solveFixedPoint (const std::function<double (double)>& f, double lo, double hi)
{
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        // A positive difference puts the root above mid. For f(r) = 10 - r over [0, 20], hi drops
        // to 10, then 5, and lo closes in on 5.
        if (f (mid) - mid > 0.0)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace kol::test
