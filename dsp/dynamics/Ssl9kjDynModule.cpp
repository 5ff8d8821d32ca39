#include "dsp/dynamics/Ssl9kjDynModule.h"

#include "dsp/dynamics/BlockChunks.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SampleRateCoefficient.h"
#include "dsp/primitives/BlockMath.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace kol
{

namespace
{
constexpr double limitingRatio = 19.5;
constexpr double rmsScale = 1.2;

/** Program-dependent attack time: 30 ms at or below threshold, shortening to 3 ms at 20 dB
    over (k is the clamped share of those 20 dB). */
constexpr double attackSeconds (double k)
{
    return 0.03 - 0.027 * k;
}
constexpr double attackSecondsPerDb = 0.027 / 20.0;

/** exp(-x) for x below 0.01 by the six-term series of the shared per-sample coefficient, its
    terms grouped so they are computed side by side instead of one after another: it sits in
    the envelope's per-sample recursion. */
inline double smallExponentCoeff (double x) noexcept
{
    const double x2 = x * x;
    return (1.0 - x) + x2 * ((0.5 - x * (1.0 / 6.0)) + x2 * (1.0 / 24.0 - x * (1.0 / 120.0)));
}

/** The RMS detector value of each mean square, sqrt(ms) · 1.2 as a float, four at a time: the
    single-precision square root of 1.44 · ms rounded to float, within one float unit of the
    double root rounded (and equal to it for most values), at a fraction of its cost. */
void rmsDetector (const double* meanSquares, float* detector, int n) noexcept
{
    const __m128d scale = _mm_set1_pd (rmsScale * rmsScale);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 low = _mm_cvtpd_ps (_mm_mul_pd (_mm_loadu_pd (meanSquares + i), scale));
        const __m128 high = _mm_cvtpd_ps (_mm_mul_pd (_mm_loadu_pd (meanSquares + i + 2), scale));
        _mm_storeu_ps (detector + i, _mm_sqrt_ps (_mm_movelh_ps (low, high)));
    }
    for (; i < n; ++i)
        detector[i] = std::sqrt (float (meanSquares[i] * (rmsScale * rmsScale)));
}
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

void Ssl9kjDynModule::prepareForRate()
{
    const double fs = sampleRate;
    settings.aFast = common::onePoleCoeff (0.003, fs);
    settings.aG = common::onePoleCoeff (0.003, fs);
    settings.aMs = common::onePoleCoeff (0.01, fs);
    settings.aSlowest = dynamics::perSampleOnePoleCoeff (attackSeconds (0.0), fs);
    settings.aFastest = dynamics::perSampleOnePoleCoeff (attackSeconds (1.0), fs);
    settings.attackSamples = attackSeconds (0.0) * fs;
    settings.attackSamplesPerDb = attackSecondsPerDb * fs;
    settings.attackBySeries = 1.0 / (attackSeconds (1.0) * fs) < 0.01;
    designedFrom.invalidate();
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

void Ssl9kjDynModule::updateSettings() noexcept
{
    const float controls[numControls] = { threshold.read (*this, 0.0f), ratio.read (*this, 2.0f),
        release.read (*this, 0.6f), mix.read (*this, 100.0f), hpf.read (*this, 0.0f), fast.read (*this, 0.0f),
        peak.read (*this, 0.0f), link.read (*this, 1.0f) };
    if (!designedFrom.changed (controls))
        return;

    const double fs = sampleRate;
    Settings& s = settings;
    s.thresholdDb = controls[0];
    const double r = controls[1];
    s.slope = r >= limitingRatio ? 1.0 : 1.0 - 1.0 / std::max (1.0, r);
    s.peakDetect = common::switchOn (controls[6]);
    s.halfWidth = s.peakDetect ? 0.5 : 6.0;
    // Restores the static reduction of a full-scale signal.
    s.makeup = std::pow (10.0, std::max (0.0, -s.thresholdDb) * s.slope / 20.0);
    s.aRel = common::onePoleCoeff (std::max (0.02, double (controls[2])), fs);
    s.fastAttack = common::switchOn (controls[5]);
    const double cutoff = controls[4];
    s.sidechain = cutoff > 1.0;
    s.scCoeff = s.sidechain ? common::DcBlocker::coefficient (cutoff, fs) : 0.0;
    s.wet = controls[3] / 100.0;
    s.link = common::switchOn (controls[7]);
}

template <std::size_t Channels>
void Ssl9kjDynModule::detect (const float* const x[2], int n, float* const detector[2]) noexcept
{
    // Both channels in one pass, so that their mean-square recursions overlap; the square roots
    // of RMS detection follow over the chunk, two at a time.
    const Settings& s = settings;
    double hp[Channels], ms[Channels];
    double values[Channels][dynamics::chunkSize];
    for (std::size_t c = 0; c < Channels; ++c)
    {
        hp[c] = scHpState[c];
        ms[c] = meanSquare[c];
    }
    for (int i = 0; i < n; ++i)
        for (std::size_t c = 0; c < Channels; ++c)
        {
            double h = x[c][i];
            if (s.sidechain)
            {
                hp[c] = s.scCoeff * hp[c] + (1.0 - s.scCoeff) * h;
                h -= hp[c];
            }
            ms[c] = s.aMs * ms[c] + (1.0 - s.aMs) * h * h;
            values[c][i] = s.peakDetect ? std::abs (h) : ms[c];
        }
    for (std::size_t c = 0; c < Channels; ++c)
    {
        scHpState[c] = hp[c];
        meanSquare[c] = ms[c];
        if (s.peakDetect)
            for (int i = 0; i < n; ++i)
                detector[c][i] = float (values[c][i]);
        else
            rmsDetector (values[c], detector[c], n);
    }
}

double Ssl9kjDynModule::attackCoeff (double envelopeDb) const noexcept
{
    const Settings& s = settings;
    if (s.fastAttack)
        return s.aFast;
    // The two ends of the range are constants; only an envelope between them needs its own.
    const double over = envelopeDb - s.thresholdDb;
    if (over <= 0.0)
        return s.aSlowest;
    if (over >= 20.0)
        return s.aFastest;
    const double x = 1.0 / (s.attackSamples - s.attackSamplesPerDb * over);
    return s.attackBySeries ? smallExponentCoeff (x) : std::exp (-x);
}

template <std::size_t Envelopes> void Ssl9kjDynModule::follow (float* const work[2], int n) noexcept
{
    // Channels that need envelopes of their own are followed side by side, so that the two
    // recursions overlap instead of running one after the other.
    const Settings& s = settings;
    double env[Envelopes], smoothed[Envelopes];
    for (std::size_t e = 0; e < Envelopes; ++e)
    {
        env[e] = envDb[e];
        smoothed[e] = grSmoothDb[e];
    }
    for (int i = 0; i < n; ++i)
        for (std::size_t e = 0; e < Envelopes; ++e)
        {
            const double level = work[e][i];
            const double a = level > env[e] ? attackCoeff (env[e]) : s.aRel;
            env[e] = (1.0 - a) * level + a * env[e];
            const double gr = dynamics::softKneeReduction (env[e] - s.thresholdDb, s.slope, s.halfWidth);
            smoothed[e] = common::smooth (smoothed[e], gr, s.aG);
            work[e][i] = float (smoothed[e]);
        }
    for (std::size_t e = 0; e < Envelopes; ++e)
    {
        envDb[e] = env[e];
        grSmoothDb[e] = smoothed[e];
    }
}

double Ssl9kjDynModule::processActive (common::StereoPointers io, int n, const ProcessContext& context)
{
    updateSettings();
    const Settings& s = settings;
    const bool linked = !io.mono && s.link && !context.dualMono;
    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };
    // Linked channels that start a block in the same state see the same detector, so they stay
    // identical: one envelope and one gain serve both, bit for bit.
    const bool shared = linked && envDb[0] == envDb[1] && grSmoothDb[0] == grSmoothDb[1];
    const int envelopes = shared ? 1 : channels;

    dynamics::forEachChunk (n,
        [&] (int start, int m)
        {
            // Detector values, then (in place) their levels, the smoothed reductions and the gains.
            float work[2][dynamics::chunkSize];
            float* const channelWork[2] = { work[0], work[1] };
            const float* const in[2] = { out[0] + start, out[1] + start };
            if (channels == 2)
                detect<2> (in, m, channelWork);
            else
                detect<1> (in, m, channelWork);
            if (linked)
                for (int i = 0; i < m; ++i)
                    work[0][i] = work[1][i] = std::max (work[0][i], work[1][i]);

            for (int e = 0; e < envelopes; ++e)
                blockmath::levelDbBlock (work[e], work[e], m);
            if (envelopes == 2)
                follow<2> (channelWork, m);
            else
                follow<1> (channelWork, m);
            for (int e = 0; e < envelopes; ++e)
                blockmath::gainFromReductionBlock (work[e], work[e], m);

            for (int c = 0; c < channels; ++c)
            {
                const float* const gains = work[shared ? 0 : c];
                float* const x = out[c] + start;
                for (int i = 0; i < m; ++i)
                    x[i] = float (x[i] * gains[i] * s.makeup * s.wet + x[i] * (1.0 - s.wet));
            }
        });

    if (shared)
    {
        envDb[1] = envDb[0];
        grSmoothDb[1] = grSmoothDb[0];
    }

    return grSmoothDb[0];
}

} // namespace kol
