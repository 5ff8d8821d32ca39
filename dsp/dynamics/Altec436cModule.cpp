#include "dsp/dynamics/Altec436cModule.h"

#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/ReductionGain.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
constexpr double kneeHalfWidthDb = 10.0;
constexpr double maxReductionDb = 30.0;
constexpr double cubicAtMaxReduction = 0.012;
constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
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
    LoopConstants k;
    // The volume knob is an input level: 5 is unity, each step 3 dB.
    k.volumeGain = common::gainFromDb ((volume.read (*this, 5.0f) - 5.0f) * 3.0f);
    k.attack = common::onePoleCoeff (0.05, fs);
    k.release = common::onePoleCoeff (std::max (0.05, double (release.read (*this, 0.8f))), fs);
    k.releaseStepDb = dbPerNeper * std::log (k.release);
    k.gainSmoothing = common::onePoleCoeff (0.004, fs);
    k.highPass = common::DcBlocker::coefficient (20.0, fs);
    k.thresholdDb = control - 24.0;
    k.feedbackFactor = control / 8.0 + 1.0;

    if (io.mono)
        run<1> ({ io.left, io.left }, n, k);
    else
        run<2> ({ io.left, io.right }, n, k);

    return grSmoothDb;
}

template <int channels>
void Altec436cModule::run (const std::array<float*, 2>& out, int n, const LoopConstants& k) noexcept
{
    double env = envLin, grS = grSmoothDb;
    double hp[2] = { inputHp[0], inputHp[1] };
    float fb[2] = { fbSample[0], fbSample[1] };

    // The envelope's level in dB. While the envelope releases it shrinks by the same factor
    // every sample, so its level falls by a fixed step: only a rise needs a logarithm, and a
    // release does not wait on the previous output at all.
    double level = dynamics::levelDb (float (env));

    for (int i = 0; i < n; ++i)
    {
        const float p = channels == 1 ? std::abs (fb[0]) : std::max (std::abs (fb[0]), std::abs (fb[1]));
        // The envelope rises towards the peak but decays towards zero, not towards the input.
        if (p > env)
        {
            env = k.attack * env + (1.0 - k.attack) * p;
            level = dynamics::levelDb (float (env));
        }
        else
        {
            env *= k.release;
            level = std::max (level + k.releaseStepDb, -120.0);
        }

        const double gr = dynamics::softKneeReduction (level - k.thresholdDb, 1.0, kneeHalfWidthDb) * k.feedbackFactor;
        grS = common::smooth (grS, std::min (gr, maxReductionDb), k.gainSmoothing);
        const double g = dynamics::gainOfReduction (float (grS));
        const double s = grS * (cubicAtMaxReduction / maxReductionDb);

        for (int c = 0; c < channels; ++c)
        {
            const double x = out[size_t (c)][i] * k.volumeGain;
            hp[c] = k.highPass * hp[c] + (1.0 - k.highPass) * x;
            double y = double (float (x - hp[c])) * g;
            y -= s * y * y * y;
            fb[c] = float (y);
            out[size_t (c)][i] = float (y);
        }
    }

    envLin = env;
    grSmoothDb = grS;
    inputHp[0] = hp[0];
    inputHp[1] = hp[1];
    fbSample[0] = fb[0];
    fbSample[1] = fb[1];
}

} // namespace kol
