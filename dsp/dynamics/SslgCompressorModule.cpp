#include "dsp/dynamics/SslgCompressorModule.h"

#include "dsp/dynamics/DetectorLevel.h"

#include "dsp/dynamics/DbEnvelope.h"
#include "dsp/dynamics/GainComputers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr float ratios[] = { 2.0f, 4.0f, 10.0f };
constexpr float attacksMs[] = { 0.1f, 0.3f, 1.0f, 3.0f, 10.0f, 30.0f };
constexpr float releasesS[] = { 0.1f, 0.3f, 0.6f, 1.2f, -1.0f }; // -1: automatic
constexpr double kneeHalfWidthDb = 3.0;
constexpr double clipPerDb = 0.0018;
constexpr double fadeRangeDb = 60.0;
} // namespace

struct SslgCompressorModule::Settings
{
    double thresholdDb = 0.0, slope = 0.0, makeup = 0.0, wet = 0.0, link = 0.0;
    double aAtt = 0.0, aRel = 0.0, aFast = 0.0, aSlow = 0.0, aMem = 0.0, aG = 0.0;
    bool autoRelease = false, sidechain = false, fading = false;
    double scCoeff = 0.0, fadeDown = 0.0, fadeUp = 0.0;
};

SslgCompressorModule::SslgCompressorModule()
    : DynamicsModule ("comp.sslg")
    , threshold ("comp.sslg.threshold")
    , ratio ("comp.sslg.ratio")
    , attack ("comp.sslg.attack")
    , release ("comp.sslg.release")
    , makeup ("comp.sslg.makeup")
    , mix ("comp.sslg.mix")
    , sidechainHpf ("comp.sslg.sidechainHpf")
    , stereoLink ("comp.sslg.stereoLink")
    , autoFade ("comp.sslg.autoFade")
    , fadeRate ("comp.sslg.fadeRate")
{
}

void SslgCompressorModule::reset()
{
    linkedEnvDb = envDb[0] = envDb[1] = -120.0;
    grSmoothDb[0] = grSmoothDb[1] = scHpState[0] = scHpState[1] = 0.0;
    recoveryMemory.reset();
    fadeDb = 0.0;
}

bool SslgCompressorModule::stateIsFinite() const
{
    return std::isfinite (linkedEnvDb + envDb[0] + envDb[1] + grSmoothDb[0] + grSmoothDb[1] + scHpState[0]
        + scHpState[1] + recoveryMemory.value + fadeDb);
}

SslgCompressorModule::Settings SslgCompressorModule::readSettings() const noexcept
{
    const double fs = sampleRate;
    Settings s;
    s.thresholdDb = threshold.read (*this, 0.0f);
    s.slope = 1.0 - 1.0 / ratios[common::choiceIndex (ratio.read (*this, 0.0f), int (std::size (ratios)), 0)];
    s.aAtt = common::onePoleCoeff (
        attacksMs[common::choiceIndex (attack.read (*this, 0.0f), int (std::size (attacksMs)), 0)] * 0.001, fs);
    const double releaseS = releasesS[common::choiceIndex (release.read (*this, 0.0f), int (std::size (releasesS)), 0)];
    s.autoRelease = releaseS < 0.0;
    s.aRel = s.autoRelease ? 0.0 : common::onePoleCoeff (releaseS, fs);
    s.aFast = common::onePoleCoeff (0.1, fs);
    s.aSlow = common::onePoleCoeff (1.5, fs);
    s.aMem = common::onePoleCoeff (0.5, fs);
    s.aG = common::onePoleCoeff (0.003, fs);
    s.makeup = common::gainFromDb (makeup.read (*this, 0.0f));
    s.wet = mix.read (*this, 100.0f) / 100.0;
    s.link = stereoLink.read (*this, 100.0f) / 100.0;

    const double cutoff = sidechainHpf.read (*this, 0.0f);
    s.sidechain = cutoff > 1.0;
    s.scCoeff = s.sidechain ? common::DcBlocker::coefficient (cutoff, fs) : 0.0;

    s.fading = common::switchOn (autoFade.read (*this, 0.0f));
    s.fadeDown = fadeRangeDb / (std::max (5.0, double (fadeRate.read (*this, 30.0f))) * fs);
    s.fadeUp = fadeRangeDb / (0.05 * fs);
    return s;
}

double SslgCompressorModule::processActive (common::StereoPointers io, int n, const ProcessContext& context)
{
    const Settings s = readSettings();
    const bool linked = io.mono || (!context.dualMono && s.link >= 1.0);

    auto detectorInput = [&] (int c, float x) noexcept
    {
        if (!s.sidechain)
            return double (x);
        scHpState[c] = s.scCoeff * scHpState[c] + (1.0 - s.scCoeff) * x;
        return x - scHpState[c];
    };
    auto knee = [&] (double envelope) noexcept
    { return dynamics::softKneeReduction (envelope - s.thresholdDb, s.slope, kneeHalfWidthDb); };
    // The gain of a reduction is passed in so that linked channels share one conversion.
    auto output = [&] (float x, double r, float gain) noexcept
    {
        const double y = x * gain * s.makeup;
        return y / (1.0 + clipPerDb * r * std::abs (y)) * s.wet + x * (1.0 - s.wet);
    };

    for (int i = 0; i < n; ++i)
    {
        const float xl = io.left[i];
        const float xr = io.right[i];
        const double releaseCoeff = s.autoRelease ? recoveryMemory.blend (s.aFast, s.aSlow) : s.aRel;
        double yl, yr = 0.0;

        if (linked)
        {
            const double hl = detectorInput (0, xl);
            const double detector = io.mono ? std::abs (hl) : 0.5 * std::abs (hl + detectorInput (1, xr));
            linkedEnvDb
                = dynamics::followEnvelope (linkedEnvDb, dynamics::levelDb (float (detector)), s.aAtt, releaseCoeff);
            const double gr = knee (linkedEnvDb);
            recoveryMemory.update (gr > 1.5, s.aMem);
            grSmoothDb[0] = common::smooth (grSmoothDb[0], gr, s.aG);
            const float gain = common::gainFromReduction (float (grSmoothDb[0]));
            yl = output (xl, grSmoothDb[0], gain);
            yr = output (xr, grSmoothDb[0], gain);
        }
        else
        {
            // Each channel follows its own envelope, weighted by the link amount against the
            // shared reduction of the louder channel; both channels are treated alike.
            const double h[2] = { detectorInput (0, xl), detectorInput (1, xr) };
            const double sharedLevel = dynamics::levelDb (float (std::max (std::abs (h[0]), std::abs (h[1]))));
            linkedEnvDb = dynamics::followEnvelope (linkedEnvDb, sharedLevel, s.aAtt, releaseCoeff);
            const double sharedGr = knee (linkedEnvDb);
            recoveryMemory.update (sharedGr > 1.5, s.aMem);

            const double ownRelease = s.autoRelease ? s.aFast : s.aRel;
            double y[2];
            for (int c = 0; c < 2; ++c)
            {
                envDb[c] = dynamics::followEnvelope (
                    envDb[c], dynamics::levelDb (float (std::abs (h[c]))), s.aAtt, ownRelease);
                const double over = envDb[c] - s.thresholdDb;
                const double own = over > 0.0 ? s.slope * over : 0.0;
                grSmoothDb[c] = common::smooth (grSmoothDb[c], s.link * own + (1.0 - s.link) * sharedGr, s.aG);
                y[c] = output (c == 0 ? xl : xr, grSmoothDb[c], common::gainFromReduction (float (grSmoothDb[c])));
            }
            yl = y[0];
            yr = y[1];
        }

        fadeDb = s.fading ? std::max (fadeDb - s.fadeDown, -fadeRangeDb) : std::min (fadeDb + s.fadeUp, 0.0);
        if (fadeDb < 0.0)
        {
            const double fade = std::pow (10.0, fadeDb / 20.0);
            yl *= fade;
            yr *= fade;
        }

        io.left[i] = float (yl);
        if (!io.mono)
            io.right[i] = float (yr);
    }

    return grSmoothDb[0];
}

} // namespace kol
