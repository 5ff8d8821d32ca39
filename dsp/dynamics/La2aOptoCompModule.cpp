#include "dsp/dynamics/La2aOptoCompModule.h"

#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SampleRateCoefficient.h"
#include "dsp/primitives/FastTanh.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
constexpr double tanhOfBias = 0.04995837495787998; // tanh(0.05)
constexpr double kneeDb = 1.2;
constexpr double maxReductionDb = 40.0;
constexpr double memoryChargeAboveDb = 1.0;

/** The tube stage: a small bias ahead of the tanh makes the curve asymmetric, and subtracting
    the bias's own output keeps silence silent. */
float saturate (float x) noexcept
{
    const float shifted = float (fastTanh (0.05 + 0.6 * double (x)) - tanhOfBias);
    return shifted / 0.6f;
}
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
    const double fs = sampleRate;
    // Higher peak-reduction settings raise the threshold: 0 % is -30 dBFS, 100 % is 0 dBFS.
    const double thresholdDb = 0.3 * peakReduction.read (*this, 0.0f) - 30.0;
    const float u = mode.read (*this, 0.0f) > 0.5f ? 0.95f : 0.65f;
    const double k = u / (1.0f - u);
    const double makeup = common::gainFromDb (gain.read (*this, 0.0f));

    const double aAtt = common::onePoleCoeff (0.001, fs);
    const double aF = common::onePoleCoeff (0.06, fs);
    const double aG = common::onePoleCoeff (0.002, fs);
    const double aC = common::onePoleCoeff (0.25, fs);
    const double aD = common::onePoleCoeff (12.0, fs);

    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };

    for (int i = 0; i < n; ++i)
    {
        const double level = dynamics::levelDb (float (feedback.magnitude (io.mono)));

        if (level > envDb)
        {
            envDb = (1.0 - aAtt) * level + aAtt * envDb;
        }
        else
        {
            // The cell releases from 60 ms when rested to 5 s after sustained reduction.
            const double slow = dynamics::perSampleOnePoleCoeff (recoveryMemory.value * 4.5 + 0.5, fs);
            const double c = recoveryMemory.blend (aF, slow);
            envDb = (1.0 - c) * level + c * envDb;
        }

        const double over = envDb - thresholdDb;
        const double gr = std::min (maxReductionDb, dynamics::ratioKneeReduction (over, k, kneeDb));
        if (over > 0.0 && gr > memoryChargeAboveDb)
            recoveryMemory.charge (aC);
        else
            recoveryMemory.decay (aD);

        grSmoothDb = common::smooth (grSmoothDb, gr, aG);
        const double g = common::gainFromReduction (float (grSmoothDb));

        for (int c = 0; c < channels; ++c)
        {
            const double y = saturate (out[c][i]) * g;
            feedback.sample[c] = y;
            out[c][i] = dc.process (c, float (y * makeup));
        }
    }

    return grSmoothDb;
}

} // namespace kol
