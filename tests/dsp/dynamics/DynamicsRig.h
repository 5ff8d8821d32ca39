#pragma once

#include "core/Module.h"
#include "support/ParameterTreeFixture.h"

#include <functional>
#include <memory>
#include <vector>

// A compressor or limiter on a real parameter tree of its own prefix, driven by generated
// signals, with its gain-reduction reading traced block by block.

namespace kol::test
{

/** Sample generator: channel (0 or 1) and sample index since the start of the run. */
using Generator = std::function<float (int channel, long index)>;

/** A steady signal of magnitude a whose sign alternates every sample (a tone at half the
    sample rate): its magnitude never changes, yet it carries no DC for blockers to remove. */
Generator alternating (float a);
/** A constant level on both channels. */
Generator constant (float a);
/** Silence. */
Generator silence();

class DynamicsRig
{
public:
    /** The rate the rigs run at unless told otherwise. */
    static constexpr double sampleRate = 48000.0;

    /** Prepares the module (two channels, block 512) at a rate, on a tree of its model's
        parameters. */
    explicit DynamicsRig (std::unique_ptr<Module> module, double rate = sampleRate);

    /** Sets "<model ID>.<name>" to a plain value. */
    void set (const juce::String& name, float plainValue);
    /** The current gain-reduction reading. */
    float gr() const;

    /** Runs the generator for a number of samples in blocks; returns the reading after every
        block. The last block's output is kept in lastOutput(). */
    std::vector<float> run (const Generator& generator, long samples, int blockSize = 512, bool dualMono = false);
    /** The same for a duration in seconds. */
    std::vector<float> runFor (const Generator& generator, double seconds, int blockSize = 512, bool dualMono = false);

    /** The last output sample of a channel. */
    float lastOutput (int channel) const { return last[channel]; }

    Module& module() { return *mod; }

private:
    std::unique_ptr<Module> mod;
    ParameterTree tree;
    double rate;
    long position = 0;
    float last[2] {};
};

/** Time in samples until a trace first crosses from its first value 63 % of the way to `to`. */
double samplesTo63 (const std::vector<float>& trace, double from, double to);

/** Samples until the step response of two one-pole smoothers in series (the envelope and the
    gain smoothing, with these time constants in seconds) first reaches 63 %. */
double cascadeSamplesTo63 (double tau1, double tau2, double sampleRate);

/** Root of a decreasing function minus its argument, r = f(r), by bisection over [lo, hi]:
    the steady state of a feedback loop whose reduction lowers what it senses. */
double solveFixedPoint (const std::function<double (double)>& f, double lo, double hi);

} // namespace kol::test
