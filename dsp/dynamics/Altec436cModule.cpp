#include "dsp/dynamics/Altec436cModule.h"

#include "dsp/dynamics/FeedbackLoopRules.h"
#include "dsp/dynamics/QuadraticKnee.h"
#include "dsp/dynamics/SmallExponential.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kol
{

namespace
{
constexpr dynamics::QuadraticKnee knee (1.0, 10.0);
constexpr double maxReductionDb = 30.0;
constexpr double cubicAtMaxReduction = 0.012;
constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
constexpr double maxSeriesStep = 1.0 / 1024.0;

/** 20·log10(1 + e) for 0 <= e <= 1/1024 by the series of log(1 + e) to the third power (error
    below 3e-12 dB). */
inline double dbOfOnePlusSmall (double e) noexcept
{
    constexpr double d = dbPerNeper;
    return e * d + (e * e) * (e * (d / 3.0) - d / 2.0);
}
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
    const float volumeSetting = volume.read (*this, 5.0f);
    const float releaseSetting = release.read (*this, 0.8f);

    // The exponentials and logarithms of the coefficients only change with the rate, the
    // release or the volume; a block at the same settings reuses them.
    LoopConstants& k = constants;
    if (!(fs == cachedFor.rate && releaseSetting == cachedFor.release && volumeSetting == cachedFor.volume))
    {
        cachedFor = { fs, releaseSetting, volumeSetting };
        // The volume knob is an input level: 5 is unity, each step 3 dB.
        k.volumeGain = common::gainFromDb ((volumeSetting - 5.0f) * 3.0f);
        k.attack = common::onePoleCoeff (0.05, fs);
        k.release = common::onePoleCoeff (std::max (0.05, double (releaseSetting)), fs);
        k.releaseStepDb = dbPerNeper * std::log (k.release);
        k.inverseRelease = 1.0 / k.release;
        k.gainSmoothing = common::onePoleCoeff (0.004, fs);
        k.highPass = common::DcBlocker::coefficient (20.0, fs);
    }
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

    // The envelope's level in dB, followed step by step so that the recursion needs no
    // logarithm. A release shrinks the envelope by the same factor every sample, so its level
    // falls by a fixed step. An attack moves it a small fraction of the way to the peak: the
    // level rises by log(1 + ε) with ε = (1 - aAtt)(p/env - 1), a short series while ε is small
    // (a first rise out of silence or a huge jump takes the logarithm instead). Below -34 dBFS,
    // where the rule's 1e-9 offset and its -120 dB floor would start to show, the knee gives no
    // reduction whatever the level, so the level is carried without them.
    const bool silent = !(env > 0.0);
    double level = silent ? -std::numeric_limits<double>::infinity() : dbPerNeper * std::log (env);
    double gainNepers = grS * dynamics::nepersPerReductionDb;
    const double attackShare = 1.0 - k.attack;
    // (1 - aAtt) / env, kept beside the envelope so that an attack's step needs no division.
    double shareOverEnv = silent ? std::numeric_limits<double>::infinity() : attackShare / env;
    // The gain follows its smoothed logarithm by the exponential of its per-sample change,
    // which is small; every 64 samples and on a large step it is the exponential itself, so
    // rounding cannot build up.
    const double gainStep = 1.0 - k.gainSmoothing;
    const double gainStepPerDb = gainStep * dynamics::nepersPerReductionDb;
    double g = std::exp (gainNepers);

    for (int i = 0; i < n; ++i)
    {
        const float p = channels == 1 ? std::abs (fb[0]) : std::max (std::abs (fb[0]), std::abs (fb[1]));
        // The envelope rises towards the peak but decays towards zero, not towards the input.
        if (p > env)
        {
            const double e = shareOverEnv * p - attackShare;
            env = k.attack * env + attackShare * p;
            if (e <= maxSeriesStep)
                level += dbOfOnePlusSmall (e);
            else
                level = dbPerNeper * std::log (env);
            shareOverEnv = attackShare / env;
        }
        else
        {
            env *= k.release;
            shareOverEnv *= k.inverseRelease;
            level += k.releaseStepDb;
        }

        const double gr = std::min (knee.reduction (level - k.thresholdDb) * k.feedbackFactor, maxReductionDb);
        grS = common::smooth (grS, gr, k.gainSmoothing);
        // The gain's logarithm smoothed beside the reduction (the ceiling keeps it far from the
        // gain rule's 100 dB limit).
        const double step = gainStepPerDb * gr - gainStep * gainNepers;
        gainNepers += step;
        if (step < dynamics::expSmallLimit && step > -dynamics::expSmallLimit && (i & 63) != 0)
            g *= dynamics::expSmall (step);
        else
            g = std::exp (gainNepers);
        const double s = grS * (cubicAtMaxReduction / maxReductionDb);

        for (int c = 0; c < channels; ++c)
        {
            const double x = out[size_t (c)][i] * k.volumeGain;
            hp[c] = k.highPass * hp[c] + (1.0 - k.highPass) * x;
            double y = double (float (x - hp[c])) * g;
            y -= (s * y) * (y * y);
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
