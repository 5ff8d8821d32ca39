#include "dsp/dynamics/Urei1176CompModule.h"

#include "dsp/dynamics/FeedbackLoopRules.h"
#include "dsp/dynamics/GainComputers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr float ratios[] = { 4.0f, 8.0f, 12.0f, 20.0f };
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
    dc.prepare (6.0, sampleRate);
}

void Urei1176CompModule::reset()
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    feedback.reset();
    harmonic[0].reset();
    harmonic[1].reset();
    dc.reset();
}

bool Urei1176CompModule::stateIsFinite() const
{
    return feedback.isFinite() && dc.isFinite()
        && std::isfinite (envDb + grSmoothDb + harmonic[0].meanSquare + harmonic[1].meanSquare);
}

double Urei1176CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const double fs = sampleRate;

    // All buttons in: the ratio buttons no longer matter, the threshold drops and the
    // distortion doubles.
    double k = 0.9583333f / 0.05f, thresholdDb = -24.0, harmonicFactor = 0.008;
    if (!common::switchOn (allButtons.read (*this, 0.0f)))
    {
        const float u
            = 1.0f - 1.0f / ratios[common::choiceIndex (ratio.read (*this, 0.0f), int (std::size (ratios)), 0)];
        k = u / std::max (1.0f - u, 0.05f);
        thresholdDb = -20.0;
        harmonicFactor = 0.004;
    }

    const float inputDb = input.read (*this, 0.0f), outputDb = output.read (*this, 0.0f);
    const float attack = attackUs.read (*this, 0.0f), releaseTime = releaseMs.read (*this, 0.0f);

    // The gains' powers and the coefficients' exponentials only change with the rate or those
    // four controls; a block at the same settings reuses them.
    LoopConstants& c = constants;
    const CacheKey key { fs, inputDb, outputDb, attack, releaseTime };
    if (!(key == cachedFor))
    {
        cachedFor = key;
        c.inputGain = common::gainFromDb (inputDb);
        c.outputGain = common::gainFromDb (outputDb);
        c.attack = coeffOrInstant (attack * 1.0e-6, fs);
        c.release = coeffOrInstant (releaseTime * 1.0e-3, fs);
        c.attackShare = 1.0 - c.attack;
        c.releaseShare = 1.0 - c.release;
        c.gainSmoothing = common::onePoleCoeff (0.0005, fs);
        c.meanSquare = common::onePoleCoeff (0.05, fs);
    }
    c.k = k;
    c.thresholdDb = thresholdDb;
    c.harmonicFactor = harmonicFactor;

    if (io.mono)
        run<1> ({ io.left, io.left }, n, c);
    else
        run<2> ({ io.left, io.right }, n, c);

    return grSmoothDb;
}

template <int channels>
void Urei1176CompModule::run (const std::array<float*, 2>& out, int n, const LoopConstants& c) noexcept
{
    // The recursion runs on locals so that nothing on its path waits on a store to memory.
    double env = envDb, grS = grSmoothDb;
    dynamics::FeedbackDetector fb = feedback;
    dynamics::EvenHarmonicTerm colour[2] = { harmonic[0], harmonic[1] };

    for (int i = 0; i < n; ++i)
    {
        const double level = dynamics::levelDbUnrounded (float (fb.magnitude (channels == 1)));
        // The shared envelope step, with each coefficient's complement prepared per block
        // rather than subtracted on the way from the level to the gain.
        const double attacked = c.attackShare * level + c.attack * env;
        const double released = c.releaseShare * level + c.release * env;
        env = level > env ? attacked : released;
        const double gr = dynamics::ratioKneeReduction (env - c.thresholdDb, c.k, kneeDb);
        grS = common::smooth (grS, gr, c.gainSmoothing);
        const double g = dynamics::gainOfReduction (grS);
        // The colour term x² - (updated mean square) equals aMs·(x² - previous mean square), so
        // the output need not wait for the mean square's own update.
        const double amountAfterMean = c.harmonicFactor * grS * c.meanSquare;

        for (int ch = 0; ch < channels; ++ch)
        {
            const double x = c.inputGain * out[size_t (ch)][i] * g;
            const double x2 = x * x;
            const double y = x + (x2 - colour[ch].meanSquare) * amountAfterMean;
            colour[ch].meanSquare = c.meanSquare * colour[ch].meanSquare + (1.0 - c.meanSquare) * x2;
            fb.sample[ch] = y;
            out[size_t (ch)][i] = dc.process (ch, float (y * c.outputGain));
        }
    }

    envDb = env;
    grSmoothDb = grS;
    feedback = fb;
    harmonic[0] = colour[0];
    harmonic[1] = colour[1];
}

} // namespace kol
