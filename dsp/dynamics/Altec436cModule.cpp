#include "dsp/dynamics/Altec436cModule.h"

#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
constexpr double kneeHalfWidthDb = 10.0;
constexpr double maxReductionDb = 30.0;
constexpr double cubicAtMaxReduction = 0.012;
} // namespace

Altec436cModule::Altec436cModule()
    : DynamicsModule ("limiter.altec436c")
    , threshold ("limiter.altec436c.threshold")
    , release ("limiter.altec436c.release")
    , volume ("limiter.altec436c.volume")
{
}

void Altec436cModule::reset()
{
    envLin = grSmoothDb = 0.0;
    inputHp[0] = inputHp[1] = 0.0;
    fbSample[0] = fbSample[1] = 0.0f;
}

bool Altec436cModule::stateIsFinite() const
{
    return std::isfinite (envLin + grSmoothDb + inputHp[0] + inputHp[1] + double (fbSample[0]) + double (fbSample[1]));
}

double Altec436cModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const double fs = sampleRate;
    const double control = threshold.read (*this, 16.0f);
    // The volume knob is an input level: 5 is unity, each step 3 dB.
    const double v = common::gainFromDb ((volume.read (*this, 5.0f) - 5.0f) * 3.0f);
    const double aAtt = common::onePoleCoeff (0.05, fs);
    const double aRel = common::onePoleCoeff (std::max (0.05, double (release.read (*this, 0.8f))), fs);
    const double aG = common::onePoleCoeff (0.004, fs);
    const double hp = common::DcBlocker::coefficient (20.0, fs);
    const double thresholdDb = control - 24.0;
    const double feedbackFactor = control / 8.0 + 1.0;

    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };

    for (int i = 0; i < n; ++i)
    {
        const double p = io.mono ? std::abs (fbSample[0]) : std::max (std::abs (fbSample[0]), std::abs (fbSample[1]));
        // The envelope rises towards the peak but decays towards zero, not towards the input.
        envLin = p > envLin ? aAtt * envLin + (1.0 - aAtt) * p : aRel * envLin;

        const double over = dynamics::levelDb (float (envLin)) - thresholdDb;
        const double gr = dynamics::softKneeReduction (over, 1.0, kneeHalfWidthDb) * feedbackFactor;
        grSmoothDb = common::smooth (grSmoothDb, std::min (gr, maxReductionDb), aG);
        const double g = common::gainFromReduction (float (grSmoothDb));
        const double s = cubicAtMaxReduction * grSmoothDb / maxReductionDb;

        for (int c = 0; c < channels; ++c)
        {
            const double x = out[c][i] * v;
            inputHp[c] = hp * inputHp[c] + (1.0 - hp) * x;
            double y = double (float (x - inputHp[c])) * g;
            y -= s * y * y * y;
            fbSample[c] = float (y);
            out[c][i] = float (y);
        }
    }

    return grSmoothDb;
}

} // namespace kol
