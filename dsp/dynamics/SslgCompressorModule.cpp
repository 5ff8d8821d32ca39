/*
 * Compresses audio in place, feed-forward: the input's level in dB becomes a smoothed reduction,
 * which is applied with makeup, soft clipping, dry/wet mix and an optional fade. processActive
 * refreshes the settings, then takes each chunk through detection, the fade and finally the audio.
 * Detection runs one envelope for both channels or one per channel beside a shared one, and both
 * ways use the step that drives the automatic release. prepareForRate must come before the first
 * block, as it supplies the rate-only coefficients. Envelopes, filter states and the fade position
 * carry over between chunks and blocks.
 */
#include "dsp/dynamics/SslgCompressorModule.h"

#include "core/ChoiceLists.h"
#include "dsp/dynamics/BlockChunks.h"
#include "dsp/dynamics/DbEnvelope.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/primitives/BlockMath.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
constexpr double kneeHalfWidthDb = 3.0;
constexpr double clipPerDb = 0.0018;
constexpr double fadeRangeDb = 60.0;
} // namespace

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

void SslgCompressorModule::prepareForRate()
{
    const double fs = sampleRate;
    settings.aFast = common::onePoleCoeff (0.1, fs);
    settings.aSlow = common::onePoleCoeff (1.5, fs);
    settings.aMem = common::onePoleCoeff (0.5, fs);
    settings.aG = common::onePoleCoeff (0.003, fs);
    // The way back up covers the whole range in 50 ms: at 48 kHz that is 60 / 2400 = 0.025 dB per
    // sample.
    settings.fadeUp = fadeRangeDb / (0.05 * fs);
    // The other coefficients also depend on the rate, so the next block has to design them again
    // even if no control has moved.
    designedFrom.invalidate();
}

void SslgCompressorModule::reset()
{
    linkedEnvDb = envDb[0] = envDb[1] = -120.0;
    grSmoothDb[0] = grSmoothDb[1] = scHpState[0] = scHpState[1] = 0.0;
    recoveryMemory.reset();
    // fadeGain is the conversion of fadeGainDb, and fadeGains converts again only when fadeDb
    // differs from it, so the three are reset together.
    fadeDb = fadeGainDb = 0.0;
    fadeGain = 1.0;
}

bool SslgCompressorModule::stateIsFinite() const
{
    // One check covers the whole sum, because a NaN or an infinity in one term leaves the sum
    // non-finite.
    return std::isfinite (linkedEnvDb + envDb[0] + envDb[1] + grSmoothDb[0] + grSmoothDb[1] + scHpState[0]
        + scHpState[1] + recoveryMemory.value + fadeDb);
}

void SslgCompressorModule::updateSettings() noexcept
{
    const float controls[numControls] = { threshold.read (*this, 0.0f), ratio.read (*this, 0.0f),
        attack.read (*this, 0.0f), release.read (*this, 0.0f), makeup.read (*this, 0.0f), mix.read (*this, 100.0f),
        sidechainHpf.read (*this, 0.0f), stereoLink.read (*this, 100.0f), autoFade.read (*this, 0.0f),
        fadeRate.read (*this, 30.0f) };
    if (!designedFrom.changed (controls))
        return;

    const double fs = sampleRate;
    Settings& s = settings;
    s.thresholdDb = controls[0];
    // The share of each dB over the threshold that is taken away: a ratio of 4 gives 0.75, so 8 dB
    // over is reduced by 6 dB.
    s.slope = 1.0 - 1.0 / sslgRatios.values[common::choiceIndex (controls[1], sslgRatios.count, 0)];
    // The attack table is in milliseconds and the release table below in seconds, hence the factor
    // here alone.
    s.aAtt = common::onePoleCoeff (
        sslgAttacks.values[common::choiceIndex (controls[2], sslgAttacks.count, 0)] * 0.001, fs);
    const double releaseS = sslgReleases.values[common::choiceIndex (controls[3], sslgReleases.count, 0)];
    // A negative table entry stands for the automatic release. aRel is then not read, as both
    // detection paths pick other coefficients.
    s.autoRelease = releaseS < 0.0;
    s.aRel = s.autoRelease ? 0.0 : common::onePoleCoeff (releaseS, fs);
    s.makeup = common::gainFromDb (controls[4]);
    s.wet = controls[5] / 100.0;
    s.link = controls[7] / 100.0;

    const double cutoff = controls[6];
    // A cut-off of 1 Hz or less switches the filter off.
    s.sidechain = cutoff > 1.0;
    s.scCoeff = s.sidechain ? common::DcBlocker::coefficient (cutoff, fs) : 0.0;

    s.fading = common::switchOn (controls[8]);
    // The control is the time in seconds for the full 60 dB, held to at least 5 so the divisor
    // cannot reach zero. At 30 s and 48 kHz a sample falls by about 0.00004 dB.
    s.fadeDown = fadeRangeDb / (std::max (5.0, double (controls[9])) * fs);
}

// High-pass made by subtracting a one-pole low-pass from the input. With the filter on, a call
// advances the channel's state, so call it exactly once per channel and sample.
double SslgCompressorModule::detectorInput (int c, float x) noexcept
{
    if (!settings.sidechain)
        return double (x);
    scHpState[c] = settings.scCoeff * scHpState[c] + (1.0 - settings.scCoeff) * x;
    return x - scHpState[c];
}

double SslgCompressorModule::sharedStep (
    const Settings& s, double& env, dynamics::ReleaseMemory& memory, double level) noexcept
{
    // The memory is read before this sample updates it, so a sample's own reduction first affects
    // the release of the next one.
    const double releaseCoeff = s.autoRelease ? memory.blend (s.aFast, s.aSlow) : s.aRel;
    env = dynamics::followEnvelope (env, level, s.aAtt, releaseCoeff);
    const double gr = dynamics::softKneeReduction (env - s.thresholdDb, s.slope, kneeHalfWidthDb);
    // Updated with a fixed release too, so the memory already reflects recent reduction when the
    // automatic release is switched on.
    memory.update (gr > 1.5, s.aMem);
    return gr;
}

// Measures the magnitude of the channels' average, so opposite signals cancel: 0.5 and -0.5 give a
// level of 0. For mono the left channel alone is measured, and right is not read.
void SslgCompressorModule::detectLinked (
    const float* left, const float* right, bool mono, int n, double* reductionDb) noexcept
{
    const Settings& s = settings;
    // The detector levels depend on the input alone: all of the chunk's logarithms at once.
    float levels[dynamics::chunkSize];
    if (!s.sidechain && !mono)
        for (int i = 0; i < n; ++i)
            levels[i] = float (0.5 * std::abs (double (left[i]) + double (right[i])));
    else
        for (int i = 0; i < n; ++i)
        {
            const double hl = detectorInput (0, left[i]);
            // The channels are filtered separately and summed before the magnitude is taken, which
            // matches the unfiltered loop above.
            levels[i] = float (mono ? std::abs (hl) : 0.5 * std::abs (hl + detectorInput (1, right[i])));
        }
    blockmath::levelDbBlock (levels, levels, n);

    // The state and the settings live in locals over the loop: the stores into reductionDb
    // could otherwise alias them and force them through memory every sample.
    const Settings local = s;
    double env = linkedEnvDb, smoothed = grSmoothDb[0];
    dynamics::ReleaseMemory memory = recoveryMemory;
    for (int i = 0; i < n; ++i)
    {
        const double gr = sharedStep (local, env, memory, levels[i]);
        smoothed = common::smooth (smoothed, gr, local.aG);
        reductionDb[i] = smoothed;
    }
    linkedEnvDb = env;
    grSmoothDb[0] = smoothed;
    recoveryMemory = memory;
}

void SslgCompressorModule::detectPerChannel (
    const float* left, const float* right, int n, double* reductionDb[2]) noexcept
{
    const Settings& s = settings;
    float magnitude[2][dynamics::chunkSize], own[2][dynamics::chunkSize], shared[dynamics::chunkSize];
    for (int i = 0; i < n; ++i)
    {
        magnitude[0][i] = float (std::abs (detectorInput (0, left[i])));
        magnitude[1][i] = float (std::abs (detectorInput (1, right[i])));
    }
    blockmath::levelDbBlock (magnitude[0], own[0], n);
    blockmath::levelDbBlock (magnitude[1], own[1], n);
    // The shared level is the louder channel's: the same conversion of the same magnitude.
    for (int i = 0; i < n; ++i)
        shared[i] = magnitude[0][i] >= magnitude[1][i] ? own[0][i] : own[1][i];

    // Each channel follows its own envelope, weighted by the link amount against the shared
    // reduction of the louder channel; both channels are treated alike. The settings live in a
    // local copy over the loop, as the state does, so the stores cannot make them reload.
    const Settings local = s;
    // The release memory belongs to the shared envelope, so under automatic release the channels'
    // own envelopes use the fast coefficient throughout.
    const double ownRelease = local.autoRelease ? local.aFast : local.aRel;
    double sharedEnv = linkedEnvDb, env[2] = { envDb[0], envDb[1] }, smoothed[2] = { grSmoothDb[0], grSmoothDb[1] };
    dynamics::ReleaseMemory memory = recoveryMemory;
    for (int i = 0; i < n; ++i)
    {
        // Runs once per sample, outside the channel loop, or the shared envelope and its memory
        // would advance twice.
        const double sharedGr = sharedStep (local, sharedEnv, memory, shared[i]);

        for (int c = 0; c < 2; ++c)
        {
            env[c] = dynamics::followEnvelope (env[c], own[c][i], local.aAtt, ownRelease);
            const double over = env[c] - local.thresholdDb;
            // Hard knee, unlike the shared reduction: with a threshold of -20 dB, an envelope at
            // -12 dB and a slope of 0.75, the result is 6 dB.
            const double ownGr = over > 0.0 ? local.slope * over : 0.0;
            smoothed[c] = common::smooth (smoothed[c], local.link * ownGr + (1.0 - local.link) * sharedGr, local.aG);
            reductionDb[c][i] = smoothed[c];
        }
    }
    linkedEnvDb = sharedEnv;
    for (int c = 0; c < 2; ++c)
    {
        envDb[c] = env[c];
        grSmoothDb[c] = smoothed[c];
    }
    recoveryMemory = memory;
}

bool SslgCompressorModule::fadeGains (int n, double* gains) noexcept
{
    const Settings& s = settings;
    // fadeDb is never above 0, so this holds once the fade is switched off and the gain has fully
    // returned. Until then the ramp up still has to be applied.
    if (!s.fading && fadeDb >= 0.0)
        return false;

    for (int i = 0; i < n; ++i)
    {
        // Linear in dB and clamped at both ends. The floor of -60 dB is a gain of 0.001, not
        // silence. Switching off halfway, at -30 dB, takes 25 ms to return.
        fadeDb = s.fading ? std::max (fadeDb - s.fadeDown, -fadeRangeDb) : std::min (fadeDb + s.fadeUp, 0.0);
        // A fade resting at its floor keeps one gain.
        if (fadeDb != fadeGainDb)
        {
            fadeGainDb = fadeDb;
            fadeGain = std::pow (10.0, fadeDb / 20.0);
        }
        gains[i] = fadeDb < 0.0 ? fadeGain : 1.0;
    }
    return true;
}

double SslgCompressorModule::processActive (common::StereoPointers io, int n, const ProcessContext& context)
{
    updateSettings();
    const Settings& s = settings;
    // Mono has a single channel to measure and is handled as linked; dual mono takes the
    // per-channel path even at full link.
    const bool linked = io.mono || (!context.dualMono && s.link >= 1.0);
    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };

    dynamics::forEachChunk (n,
        [&] (int start, int m)
        {
            double reductions[2][dynamics::chunkSize];
            // When linked, both pointers name the same array, so the channel loop below can index
            // by channel either way.
            double* reductionDb[2] = { reductions[0], linked ? reductions[0] : reductions[1] };
            // Detection has to finish the chunk before the loop below overwrites it, since input
            // and output are the same buffers.
            if (linked)
                detectLinked (io.left + start, io.right + start, io.mono, m, reductions[0]);
            else
                detectPerChannel (io.left + start, io.right + start, m, reductionDb);

            double fade[dynamics::chunkSize];
            // Called once per chunk, not per channel, because it advances the fade position.
            const bool fading = fadeGains (m, fade);

            // Linked channels share one gain per sample, converted once.
            float gains[dynamics::chunkSize];
            for (int c = 0; c < channels; ++c)
            {
                if (c == 0 || !linked)
                {
                    float r[dynamics::chunkSize];
                    for (int i = 0; i < m; ++i)
                        r[i] = float (reductionDb[c][i]);
                    blockmath::gainFromReductionBlock (r, gains, m);
                }

                float* const x = out[c] + start;
                const double* const r = reductionDb[c];
                for (int i = 0; i < m; ++i)
                {
                    const double y = x[i] * gains[i] * s.makeup;
                    // x[i] is still the input here, so makeup and clipping act on the wet part
                    // alone, while the fade below scales the whole mix.
                    double v = y / (1.0 + clipPerDb * r[i] * std::abs (y)) * s.wet + x[i] * (1.0 - s.wet);
                    if (fading)
                        v *= fade[i];
                    x[i] = float (v);
                }
            }
        });

    // The reduction in dB as a positive number, from the linked detector or the left channel.
    return grSmoothDb[0];
}

} // namespace kol
