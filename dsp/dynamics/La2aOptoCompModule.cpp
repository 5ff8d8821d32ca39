#include "dsp/dynamics/La2aOptoCompModule.h"

#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/ShapedFeedbackChunk.h"
#include "dsp/primitives/BlockMath.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
constexpr double tanhOfBias = 0.04995837495787998; // tanh(0.05)
constexpr double expOfMinusTwiceBias = 0.90483741803595957; // e^-0.1
constexpr double kneeDb = 1.2;
constexpr double maxReductionDb = 40.0;
constexpr double memoryChargeAboveDb = 1.0;

/** The tube stage as a lane rule: a small bias a ahead of the tanh makes the curve asymmetric,
    and subtracting the bias's own output keeps silence silent. With b = 0.6·x and
    q = e^{2b} − 1, tanh(a + b) − tanh(a) = (1 − tanh a)·q / (q + 1 + e^{−2a}): one exponential
    and one quotient, and nothing cancels, so small signals keep their precision in float. */
struct TubeStageRule
{
    template <typename V> __attribute__ ((always_inline)) void operator() (V& x) const noexcept
    {
        V q = x * 1.2f;
        lanes::expm1InPlace (q);
        x = (q / (q + float (1.0 + expOfMinusTwiceBias))) * float ((1.0 - tanhOfBias) / 0.6);
    }
};
/** The loop the feedback closes, one sample at a time: envelope with the optical cell's
    release, gain computer, memory and gain smoothing. */
struct OpticalRecursion
{
    double env, grSmooth, memory;
    double inverseRate, thresholdDb, k, aAtt, aF, aG, aC, aD;
    // The smoothing's (1 - aG) folded into the knee curve, its cap and the memory's threshold.
    double kSmoothed = k * (1.0 - aG), kneeSquaredSmoothed = kSmoothed * kneeDb * kneeDb;
    double cappedStep = maxReductionDb * (1.0 - aG), chargeStep = memoryChargeAboveDb * (1.0 - aG);

    /** One sample for the detector's level; returns the smoothed reduction. */
    double operator() (dynamics::SensedLevel sensed) noexcept
    {
        // The cell releases from 60 ms when rested to 5 s after sustained reduction: the
        // coefficient aF + memory·(e^-x - aF) with x = 1 / ((4.5·memory + 0.5)·fs). The envelope
        // steps by its complement, (1 - aF)·(1 - memory) + memory·(1 - e^-x), formed straight
        // from the memory so that the chain from the memory to the step stays short. x is at
        // most 2 / fs: below 1e-4 at every rate from 20 kHz up, where 1 - e^-x to x⁴ leaves out
        // less than x⁵/120, far under the rounding of a double. Lower rates take the library.
        const double x = inverseRate / (memory * 4.5 + 0.5);
        const double rise = x < 1.0e-4 ? (memory * x) * ((1.0 - 0.5 * x) + (x * x) * ((1.0 / 6.0) - x * (1.0 / 24.0)))
                                       : -memory * std::expm1 (-x);
        const double towardsRelease = (1.0 - aF) * (1.0 - memory) + rise;

        // The loop runs from the last sample's reduction back to the next one: the envelope is
        // stepped less the threshold with the reduction entering last, and so is the knee's
        // denominator over + knee, which the quotient then waits for alone.
        const double towards = sensed.isAbove (env) ? 1.0 - aAtt : towardsRelease;
        const double over = sensed.stepEnvelope (env, towards, thresholdDb);
        const double kneeSum = sensed.stepEnvelope (env, towards, thresholdDb - kneeDb);
        env = over + thresholdDb;

        // k·over² / (over + knee) as k·(over - knee) + k·knee² / (over + knee), capped; the
        // part before the quotient is summed with the held reduction while the quotient runs.
        const double held = aG * grSmooth;
        const double uncapped = (kSmoothed * (over - kneeDb) + held) + kneeSquaredSmoothed / kneeSum;
        if (over > 0.0 && uncapped - held > chargeStep)
            memory = aC * memory + (1.0 - aC);
        else
            memory *= aD;

        grSmooth = over > 0.0 ? std::min (held + cappedStep, uncapped) : held;
        return grSmooth;
    }
};
} // namespace

La2aOptoCompModule::La2aOptoCompModule()
    : DynamicsModule ("comp.la2a")
    , peakReduction ("comp.la2a.peakReduction")
    , gain ("comp.la2a.gainDb")
    , mode ("comp.la2a.mode")
{
}

void La2aOptoCompModule::prepareForRate()
{
    dc.prepare (8.0, sampleRate);
    aAtt = common::onePoleCoeff (0.001, sampleRate);
    aF = common::onePoleCoeff (0.06, sampleRate);
    aG = common::onePoleCoeff (0.002, sampleRate);
    aC = common::onePoleCoeff (0.25, sampleRate);
    aD = common::onePoleCoeff (12.0, sampleRate);
}

void La2aOptoCompModule::reset()
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    recoveryMemory.reset();
    feedback.reset();
    dc.reset();
}

bool La2aOptoCompModule::stateIsFinite() const
{
    return feedback.isFinite() && dc.isFinite() && std::isfinite (envDb + grSmoothDb + recoveryMemory.value);
}

double La2aOptoCompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    // Turning peak reduction up lowers the threshold: 0 % is 0 dBFS, 100 % is -30 dBFS.
    const double thresholdDb = -0.3 * peakReduction.read (*this, 0.0f);
    const float u = mode.read (*this, 0.0f) > 0.5f ? 0.95f : 0.65f;
    const double k = u / (1.0f - u);
    const float gainDb = gain.read (*this, 0.0f);
    if (gainDb != makeupDb)
    {
        makeupDb = gainDb;
        makeup = common::gainFromDb (gainDb);
    }

    OpticalRecursion recursion { envDb, grSmoothDb, recoveryMemory.value, 1.0 / sampleRate, thresholdDb, k, aAtt, aF,
        aG, aC, aD };
    auto shape
        = [] (const float* x, float* shaped, int len) { blockmath::applyRule (x, shaped, len, TubeStageRule {}); };
    dynamics::ShapedFeedbackChunk::run (io, n, shape, recursion, makeup, dc, feedback);

    envDb = recursion.env;
    grSmoothDb = recursion.grSmooth;
    recoveryMemory.value = recursion.memory;
    return grSmoothDb;
}

} // namespace kol
