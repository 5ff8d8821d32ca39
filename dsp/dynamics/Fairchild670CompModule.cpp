#include "dsp/dynamics/Fairchild670CompModule.h"

#include "dsp/dynamics/DbEnvelope.h"
#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/primitives/FastTanh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
struct TimeConstant
{
    double attackMs;
    double releaseS; // -5 and -6: the two program-dependent releases
};

constexpr TimeConstant timeConstants[]
    = { { 0.2, 0.3 }, { 0.2, 0.8 }, { 0.4, 2.0 }, { 0.4, 5.0 }, { 0.4, -5.0 }, { 0.2, -6.0 } };

// 0.95 / 0.05 as the float arithmetic of the model gives it, just under 19.
constexpr double reductionFactor = 18.999996;
constexpr double memoryChargeAboveDb = 1.5;
} // namespace

Fairchild670CompModule::Fairchild670CompModule()
    : DynamicsModule ("comp.fairchild670")
    , inputGain ("comp.fairchild670.inputGainDb")
    , acThreshold ("comp.fairchild670.acThresholdDb")
    , dcThreshold ("comp.fairchild670.dcThresholdDb")
    , timeConstant ("comp.fairchild670.timeConstant")
    , output ("comp.fairchild670.outputDb")
{
}

void Fairchild670CompModule::prepareForRate()
{
    dc.prepare (6.0, sampleRate);
}

void Fairchild670CompModule::reset()
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    programMemoryShort.reset();
    programMemoryLong.reset();
    feedback.reset();
    dc.reset();
}

bool Fairchild670CompModule::stateIsFinite() const
{
    return feedback.isFinite() && dc.isFinite()
        && std::isfinite (envDb + grSmoothDb + programMemoryShort.value + programMemoryLong.value);
}

double Fairchild670CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const double fs = sampleRate;
    const float inputDb = inputGain.read (*this, 0.0f);
    const double gIn = common::gainFromDb (inputDb);
    const float drive = 0.5f + 0.02f * std::abs (inputDb);
    const double thresholdDb = acThreshold.read (*this, 0.0f);
    const double knee = std::clamp (4.0 - 0.33 * dcThreshold.read (*this, 0.0f), 0.5, 8.0);
    const double gOut = common::gainFromDb (output.read (*this, 0.0f));
    const auto& tc
        = timeConstants[common::choiceIndex (timeConstant.read (*this, 0.0f), int (std::size (timeConstants)), 0)];

    const double aAtt = common::onePoleCoeff (tc.attackMs * 0.001, fs);
    const double aRel = tc.releaseS > 0.0 ? common::onePoleCoeff (tc.releaseS, fs) : 0.0;
    const double aG = common::onePoleCoeff (0.002, fs);
    const double aS = common::onePoleCoeff (2.0, fs);
    const double aL = common::onePoleCoeff (6.0, fs);
    const double a03 = common::onePoleCoeff (0.3, fs);
    const double a2 = common::onePoleCoeff (2.0, fs);
    const double a10 = common::onePoleCoeff (10.0, fs);
    const double a25 = common::onePoleCoeff (25.0, fs);

    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };

    for (int i = 0; i < n; ++i)
    {
        const double level = dynamics::levelDb (float (feedback.magnitude (io.mono)));

        double release = aRel;
        if (tc.releaseS == -5.0)
            release = programMemoryShort.blend (a2, a10);
        else if (tc.releaseS == -6.0)
            release = programMemoryLong.blend (programMemoryShort.blend (a03, a10), a25);
        envDb = dynamics::followEnvelope (envDb, level, aAtt, release);

        const double gr = dynamics::ratioKneeReduction (envDb - thresholdDb, reductionFactor, knee);
        const bool charging = gr > memoryChargeAboveDb;
        programMemoryShort.update (charging, aS);
        programMemoryLong.update (charging, aL);

        grSmoothDb = common::smooth (grSmoothDb, gr, aG);
        const double g = common::gainFromReduction (float (grSmoothDb));

        for (int c = 0; c < channels; ++c)
        {
            const double y = fastTanh (float (gIn * out[c][i] * drive)) / drive * g;
            feedback.sample[c] = y;
            out[c][i] = dc.process (c, float (y * gOut));
        }
    }

    return grSmoothDb;
}

} // namespace kol
