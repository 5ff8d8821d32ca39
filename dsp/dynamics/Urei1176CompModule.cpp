#include "dsp/dynamics/Urei1176CompModule.h"

#include "core/ChoiceLists.h"

#include "dsp/dynamics/BlockChunks.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SmoothedReduction.h"
#include "dsp/dynamics/SplitLevel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr const auto& ratios = u1176Ratios.values;
constexpr double kneeDb = 1.5;

/** One-pole coefficient of a time constant in seconds; 0 (instant) for none. */
double coeffOrInstant (double seconds, double fs) noexcept
{
    return seconds > 0.0 ? common::onePoleCoeff (seconds, fs) : 0.0;
}
} // namespace

Urei1176CompModule::Urei1176CompModule()
    : DynamicsModule ("comp.urei1176")
    , input ("comp.urei1176.inputDb")
    , output ("comp.urei1176.outputDb")
    , ratio ("comp.urei1176.ratio")
    , attackUs ("comp.urei1176.attackUs")
    , releaseMs ("comp.urei1176.releaseMs")
    , allButtons ("comp.urei1176.allButtons")
{
}

void Urei1176CompModule::prepareForRate()
{
    designedFor.invalidate();
    dc.prepare (6.0, sampleRate);
}

void Urei1176CompModule::reset()
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    fbSample[0] = fbSample[1] = 0.0;
    harmonic[0].reset();
    harmonic[1].reset();
    dc.reset();
}

bool Urei1176CompModule::stateIsFinite() const
{
    return dc.isFinite()
        && std::isfinite (
            envDb + grSmoothDb + fbSample[0] + fbSample[1] + harmonic[0].meanSquare + harmonic[1].meanSquare);
}

const Urei1176CompModule::Design& Urei1176CompModule::currentDesign() noexcept
{
    Design& d = design;

    // 1. Mode constants. All buttons in: the ratio buttons no longer matter, the threshold
    // drops and the distortion doubles.
    if (common::switchOn (allButtons.read (*this, 0.0f)))
    {
        d.k = 0.9583333f / 0.05f;
        d.thresholdDb = -24.0;
        d.harmonicFactor = 0.008;
    }
    else
    {
        const float u
            = 1.0f - 1.0f / ratios[common::choiceIndex (ratio.read (*this, 0.0f), int (std::size (ratios)), 0)];
        d.k = u / std::max (1.0f - u, 0.05f);
        d.thresholdDb = -20.0;
        d.harmonicFactor = 0.004;
    }

    // 2. Gains and coefficients.
    const float controls[4] = { input.read (*this, 0.0f), output.read (*this, 0.0f), attackUs.read (*this, 0.0f),
        releaseMs.read (*this, 0.0f) };
    if (designedFor.changed (controls))
    {
        const double fs = sampleRate;
        d.inputGain = common::gainFromDb (controls[0]);
        d.outputGain = common::gainFromDb (controls[1]);
        d.attack = coeffOrInstant (controls[2] * 1.0e-6, fs);
        d.release = coeffOrInstant (controls[3] * 1.0e-3, fs);
        d.gainSmoothing = common::onePoleCoeff (0.0005, fs);
        d.meanSquare = common::onePoleCoeff (0.05, fs);
    }
    return d;
}

double Urei1176CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    runLoop (io, n, currentDesign());
    return grSmoothDb;
}

void Urei1176CompModule::runLoop (common::StereoPointers io, int n, const Design& d) noexcept
{
    // Locals for the block, so that nothing on the loop's path waits on a store to memory.
    double env = envDb;
    double fb[2] = { fbSample[0], fbSample[1] };
    dynamics::EvenHarmonicTerm colour[2] = { harmonic[0], harmonic[1] };
    dynamics::StereoDcBlocker blocker = dc;
    const bool mono = io.mono;
    float* const audio[2] = { io.left, io.right };
    // A one-channel block lets its channel stand for both sides of the detector: the first
    // channel's state goes to the second before the block and after each sample.
    const auto copyFirstChannel = [&]
    {
        fb[1] = fb[0];
        colour[1] = colour[0];
    };
    if (mono)
        copyFirstChannel();
    const auto term = dynamics::EvenHarmonicTerm::Design::of (d.meanSquare, d.harmonicFactor);
    const auto attack = dynamics::EnvelopeShare::of (d.attack), release = dynamics::EnvelopeShare::of (d.release);

    for (int start = 0; start < n; start += dynamics::chunkSize)
    {
        const int end = std::min (n, start + dynamics::chunkSize);
        dynamics::SmoothedReduction smoothing (grSmoothDb, d.gainSmoothing);
        for (int i = start; i < end; ++i)
        {
            // 1.-3. Level, envelope and gain computer.
            const auto level = dynamics::SplitLevel::ofLarger (fb[0], fb[1]);
            const dynamics::EnvelopeStep step (env, level, attack, release);
            env = step.value();
            const auto gr = dynamics::ratioKneeReductionParts (
                step.less (d.thresholdDb), step.less (d.thresholdDb - kneeDb), d.k, kneeDb);

            // 4. Smoothing and gain.
            const dynamics::GainFactors g = smoothing.towards (gr);

            // 5. Each channel's input gain, gain stage and harmonic term, then output gain and
            // DC blocker.
            for (int c = 0; c < 2; ++c)
                fb[c] = colour[c].process (
                    d.inputGain * double (audio[c][i]) * g.early, g.late, term, smoothing.reductionDb);
            audio[0][i] = blocker.process (0, float (fb[0] * d.outputGain));
            if (mono)
                copyFirstChannel();
            else
                audio[1][i] = blocker.process (1, float (fb[1] * d.outputGain));
        }
        grSmoothDb = smoothing.reductionDb;
    }

    envDb = env;
    fbSample[0] = fb[0];
    fbSample[1] = fb[1];
    harmonic[0] = colour[0];
    harmonic[1] = colour[1];
    dc = blocker;
}

} // namespace kol
