#include "dsp/dynamics/Ssl9kjDynModule.h"

#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SampleRateCoefficient.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
constexpr double limitingRatio = 19.5;
constexpr double rmsScale = 1.2;
} // namespace

Ssl9kjDynModule::Ssl9kjDynModule()
    : DynamicsModule ("comp.ssl9kj")
    , threshold ("comp.ssl9kj.threshold")
    , ratio ("comp.ssl9kj.ratio")
    , release ("comp.ssl9kj.release")
    , mix ("comp.ssl9kj.mix")
    , hpf ("comp.ssl9kj.hpf")
    , fast ("comp.ssl9kj.fast")
    , peak ("comp.ssl9kj.peak")
    , link ("comp.ssl9kj.link")
{
}

void Ssl9kjDynModule::reset()
{
    for (int c = 0; c < 2; ++c)
    {
        envDb[c] = -120.0;
        grSmoothDb[c] = scHpState[c] = meanSquare[c] = 0.0;
    }
}

bool Ssl9kjDynModule::stateIsFinite() const
{
    return std::isfinite (envDb[0] + envDb[1] + grSmoothDb[0] + grSmoothDb[1] + scHpState[0] + scHpState[1]
        + meanSquare[0] + meanSquare[1]);
}

double Ssl9kjDynModule::processActive (common::StereoPointers io, int n, const ProcessContext& context)
{
    const double fs = sampleRate;
    const double thresholdDb = threshold.read (*this, 0.0f);
    const double r = ratio.read (*this, 2.0f);
    const double slope = r >= limitingRatio ? 1.0 : 1.0 - 1.0 / std::max (1.0, r);
    const bool peakDetect = common::switchOn (peak.read (*this, 0.0f));
    const double halfWidth = peakDetect ? 0.5 : 6.0;
    // Restores the static reduction of a full-scale signal.
    const double makeup = std::pow (10.0, std::max (0.0, -thresholdDb) * slope / 20.0);
    const double aRel = common::onePoleCoeff (std::max (0.02, double (release.read (*this, 0.6f))), fs);
    const bool fastAttack = common::switchOn (fast.read (*this, 0.0f));
    const double aFast = common::onePoleCoeff (0.003, fs);
    const double aG = common::onePoleCoeff (0.003, fs);
    const double aMs = common::onePoleCoeff (0.01, fs);
    const double cutoff = hpf.read (*this, 0.0f);
    const bool sidechain = cutoff > 1.0;
    const double scCoeff = sidechain ? common::DcBlocker::coefficient (cutoff, fs) : 0.0;
    const double wet = mix.read (*this, 100.0f) / 100.0;
    const bool linked = !io.mono && common::switchOn (link.read (*this, 1.0f)) && !context.dualMono;

    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };
    // Linked channels that start a block in the same state see the same detector, so they stay
    // identical: one envelope and one gain serve both, bit for bit.
    const bool shared = linked && envDb[0] == envDb[1] && grSmoothDb[0] == grSmoothDb[1];
    const int envelopes = shared ? 1 : channels;

    for (int i = 0; i < n; ++i)
    {
        double d[2] = { 0.0, 0.0 };
        for (int c = 0; c < channels; ++c)
        {
            double h = out[c][i];
            if (sidechain)
            {
                scHpState[c] = scCoeff * scHpState[c] + (1.0 - scCoeff) * h;
                h -= scHpState[c];
            }
            meanSquare[c] = aMs * meanSquare[c] + (1.0 - aMs) * h * h;
            d[c] = peakDetect ? std::abs (h) : std::sqrt (meanSquare[c]) * rmsScale;
        }
        if (linked)
            d[0] = d[1] = std::max (d[0], d[1]);

        float gain[2];
        for (int c = 0; c < envelopes; ++c)
        {
            const double level = dynamics::levelDb (float (d[c]));
            if (level > envDb[c])
            {
                double a = aFast;
                if (!fastAttack)
                {
                    // 30 ms at or below threshold, shortening to 3 ms at 20 dB over.
                    const double k = std::clamp ((envDb[c] - thresholdDb) / 20.0, 0.0, 1.0);
                    a = dynamics::perSampleOnePoleCoeff (0.03 - 0.027 * k, fs);
                }
                envDb[c] = (1.0 - a) * level + a * envDb[c];
            }
            else
            {
                envDb[c] = (1.0 - aRel) * level + aRel * envDb[c];
            }

            const double gr = dynamics::softKneeReduction (envDb[c] - thresholdDb, slope, halfWidth);
            grSmoothDb[c] = common::smooth (grSmoothDb[c], gr, aG);
            gain[c] = common::gainFromReduction (float (grSmoothDb[c]));
        }
        if (shared)
            gain[1] = gain[0];

        for (int c = 0; c < channels; ++c)
        {
            const float x = out[c][i];
            out[c][i] = float (x * gain[c] * makeup * wet + x * (1.0 - wet));
        }
    }

    if (shared)
    {
        envDb[1] = envDb[0];
        grSmoothDb[1] = grSmoothDb[0];
    }

    return grSmoothDb[0];
}

} // namespace kol
