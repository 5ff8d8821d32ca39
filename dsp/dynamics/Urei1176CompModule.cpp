#include "dsp/dynamics/Urei1176CompModule.h"

#include "dsp/dynamics/FastLog1p.h"
#include "dsp/dynamics/FeedbackLoopRules.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SmallExponential.h"
#include "dsp/dynamics/SplitLevel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr float ratios[] = { 4.0f, 8.0f, 12.0f, 20.0f };
constexpr double kneeDb = 1.5;

/** The level of the larger of the two sensed samples by the shared level rule, through the table
    logarithm in double: the offset keeps silence finite and the floor catches what lies below. */
inline double levelOfLarger (double a, double b) noexcept
{
    const double level = dynamics::fastDecibels (std::max (std::abs (a), std::abs (b)) + 1.0e-9);
    return level > -120.0 ? level : -120.0;
}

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
    double sensed[2] = { feedback.sample[0], feedback.sample[1] };
    double meanSquare[2] = { harmonic[0].meanSquare, harmonic[1].meanSquare };

    // The reduction enters the loop in the unit of the gain's per-sample step, t = -(ln 10 / 20)·
    // (1 - aG)·(gr - grSmoothDb): above the threshold k·over²/(over + knee) equals
    // k·(over - knee) + k·knee²/(over + knee), so the division waits only for one sum of the
    // envelope, and no product stands between the reduction and t.
    const double grStep = 1.0 - c.gainSmoothing;
    const double gainStepPerDb = dynamics::nepersPerReductionDb * grStep;
    const double kneeSum = kneeDb - c.thresholdDb;
    const double stepSlope = gainStepPerDb * c.k;
    const double stepOffset = stepSlope * (c.thresholdDb + kneeDb);
    const double stepTail = stepSlope * kneeDb * kneeDb;
    // aG·grS + (1 - aG)·gr is grS plus t in dB.
    constexpr double reductionPerNeper = 1.0 / dynamics::nepersPerReductionDb;
    const double msStep = 1.0 - c.meanSquare;
    // The colour term x² - (updated mean square) equals aMs·(x² - previous mean square), so
    // the output need not wait for the mean square's own update.
    const double harmonicPerDb = c.harmonicFactor * c.meanSquare;
    const dynamics::SplitLevel::Scaled attack { c.attackShare }, release { c.releaseShare };
    // The DC blockers' memories live in locals too, so their stores cannot stand for the
    // loop constants and make them reload.
    dynamics::StereoDcBlocker blocker = dc;

    constexpr int chunk = 64;
    for (int start = 0; start < n; start += chunk)
    {
        const int end = std::min (n, start + chunk);
        // Each chunk starts from the exact gain; within it the gain follows its per-sample
        // change, so rounding cannot build up.
        double gain = dynamics::gainOfReduction (grS);

        for (int i = start; i < end; ++i)
        {
            // The shared envelope step, with each coefficient's complement prepared per block
            // rather than subtracted on the way from the level to the gain.
            const double m = std::max (std::abs (sensed[0]), std::abs (sensed[channels - 1]));
            // Each candidate also comes with the knee's sum, over + knee, which the division
            // then need not wait to form.
            double level, attacked, released, attackedPlusKnee, releasedPlusKnee;
            if (dynamics::SplitLevel::serves (m))
            {
                // Each envelope candidate takes its share of the level from the logarithm's
                // parts by scaled coefficients, so none waits for the level itself.
                const dynamics::SplitLevel split (m);
                level = split.value();
                const double attackFrom = c.attackShare * split.base + c.attack * env;
                const double releaseFrom = c.releaseShare * split.base + c.release * env;
                attacked = split.stepFrom (attackFrom, attack);
                released = split.stepFrom (releaseFrom, release);
                attackedPlusKnee = split.stepFrom (attackFrom + kneeSum, attack);
                releasedPlusKnee = split.stepFrom (releaseFrom + kneeSum, release);
            }
            else
            {
                level = levelOfLarger (sensed[0], sensed[channels - 1]);
                attacked = c.attackShare * level + c.attack * env;
                released = c.releaseShare * level + c.release * env;
                attackedPlusKnee = attacked + kneeSum;
                releasedPlusKnee = released + kneeSum;
            }
            const bool attacking = level > env;
            env = attacking ? attacked : released;
            const double envPlusKnee = attacking ? attackedPlusKnee : releasedPlusKnee;
            const double held = gainStepPerDb * grS;

            // The gain follows the smoothed reduction by the factor of its change, which is small
            // from sample to sample: e^t with t = -(ln 10 / 20)·(1 - aG)·(gr - grSmoothDb). A
            // large step and the 100 dB cut-off take the exponential itself.
            const double t
                = env > c.thresholdDb ? ((stepSlope * env - stepOffset) - held) + stepTail / envPlusKnee : -held;
            grS += reductionPerNeper * t;
            double factor = 1.0;
            if (t < dynamics::expSmallLimit && t > -dynamics::expSmallLimit && gain != 0.0 && grS < 100.0)
                factor = dynamics::expSmall (t);
            else
                gain = dynamics::gainOfReduction (grS);

            // x = gIn·in·gain·factor; the terms that do not wait for the factor are formed first.
            const double b = harmonicPerDb * grS;
            const double factor2 = factor * factor;
            for (int ch = 0; ch < channels; ++ch)
            {
                const double inGain = c.inputGain * out[size_t (ch)][i] * gain;
                const double x = inGain * factor;
                const double y = (x - b * meanSquare[ch]) + (b * (inGain * inGain)) * factor2;
                meanSquare[ch] = c.meanSquare * meanSquare[ch] + msStep * (x * x);
                sensed[ch] = y;
                out[size_t (ch)][i] = blocker.process (ch, float (y * c.outputGain));
            }
            gain *= factor;
        }
    }

    envDb = env;
    grSmoothDb = grS;
    feedback.sample[0] = sensed[0];
    feedback.sample[1] = sensed[1];
    harmonic[0].meanSquare = meanSquare[0];
    harmonic[1].meanSquare = meanSquare[1];
    dc = blocker;
}

} // namespace kol
