#include "dsp/dynamics/LimiterCore.h"

#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SampleRateCoefficient.h"
#include "dsp/primitives/BlockMath.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
/** Samples per pass: the detector levels, reductions and gains of one chunk live on the stack,
    whatever block size the host prepared. */
constexpr int chunkSize = 32;

/** The program-dependent attack time in ms for p dB of envelope above threshold (plus 1). */
double programAttackMs (double p) noexcept
{
    if (p <= 10.0)
        return 15.0;
    if (p <= 20.0)
        return 15.0 - (p - 10.0);
    if (p <= 30.0)
        return 5.0 - 0.2 * (p - 20.0);
    return 3.0;
}

/** Program attack times only get this short, and the rational step below serves while one
    sample stays under this fraction of the time constant (every rate above 6.7 kHz). */
constexpr double shortestProgramAttackMs = 3.0;
constexpr double largestRationalStep = 0.05;
} // namespace

void LimiterCore::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    constantsValid = false;
    reset();
}

void LimiterCore::reset() noexcept
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    rmsPower = 0.0;
}

bool LimiterCore::isFinite() const noexcept
{
    return std::isfinite (envDb) && std::isfinite (grSmoothDb) && std::isfinite (rmsPower);
}

namespace
{
/** True when two records would give the same block constants (a NaN field never matches). */
bool sameSettings (const LimiterCore::P& a, const LimiterCore::P& b) noexcept
{
    return a.thresholdDb == b.thresholdDb && a.slope == b.slope && a.kneeDb == b.kneeDb && a.attackMs == b.attackMs
        && a.releaseMs == b.releaseMs && a.outputGainDb == b.outputGainDb && a.drive == b.drive
        && a.rmsDetect == b.rmsDetect && a.programAttack == b.programAttack
        && a.releaseRateDbPerSec == b.releaseRateDbPerSec && a.maxGrDb == b.maxGrDb && a.grShape2 == b.grShape2
        && a.grShape3 == b.grShape3 && a.gateThresholdDb == b.gateThresholdDb && a.gateRangeDb == b.gateRangeDb;
}
} // namespace

const LimiterCore::BlockConstants& LimiterCore::constantsFor (const P& p) noexcept
{
    if (constantsValid && sameSettings (p, constantsSettings))
        return constants;
    constantsSettings = p;
    constantsValid = true;
    constants = computeConstants (p);
    return constants;
}

LimiterCore::BlockConstants LimiterCore::computeConstants (const P& p) const noexcept
{
    const double fs = sampleRate;
    BlockConstants k {};
    k.aAtt = std::exp (-1.0 / (std::max (0.05, double (p.attackMs)) * fs * 0.001));
    k.aRel = std::exp (-1.0 / (std::max (1.0, double (p.releaseMs)) * fs * 0.001));
    k.aGr = common::onePoleCoeff (0.002, fs);
    k.aRms = common::onePoleCoeff (0.015, fs);
    k.aSlowAttack = dynamics::perSampleOnePoleCoeff (programAttackMs (0.0) * 0.001, fs);
    k.aFastAttack = dynamics::perSampleOnePoleCoeff (programAttackMs (31.0) * 0.001, fs);
    k.oneMinusAtt = 1.0 - k.aAtt;
    k.oneMinusRel = 1.0 - k.aRel;
    k.oneMinusGr = 1.0 - k.aGr;
    k.oneMinusRms = 1.0 - k.aRms;
    k.oneMinusSlowAttack = 1.0 - k.aSlowAttack;
    k.oneMinusFastAttack = 1.0 - k.aFastAttack;
    k.ms = 1000.0 / fs;
    k.quarterMs = 0.25 * k.ms;
    k.msSquared48th = k.ms * k.ms / 48.0;
    k.steepShift = 24.0 + double (p.thresholdDb) + k.quarterMs;
    k.gentleShift = 8.8 + 0.2 * double (p.thresholdDb) + k.quarterMs;
    k.rationalAttack = k.ms / shortestProgramAttackMs < largestRationalStep;
    k.g0 = common::gainFromDb (p.outputGainDb);
    k.threshold = p.thresholdDb;
    k.slope = p.slope;
    k.kneeDb = p.kneeDb;
    k.releaseStep = p.releaseRateDbPerSec / fs;
    k.gate = p.gateRangeDb > 0.0f;
    k.gateThreshold = p.gateThresholdDb;
    k.gateRange = p.gateRangeDb;
    k.maxGr = p.maxGrDb;
    k.drive = p.drive;
    k.shape2 = p.grShape2;
    k.shape3 = p.grShape3;
    k.programAttack = p.programAttack;
    k.rmsDetect = p.rmsDetect;
    k.colour = p.grShape2 > 0.0f || p.grShape3 > 0.0f;
    return k;
}

namespace
{
/** The larger magnitude of each pair of samples. */
void peaksOf (const float* left, const float* right, int n, float* peaks) noexcept
{
    for (int i = 0; i < n; ++i)
        peaks[i] = std::max (std::abs (left[i]), std::abs (right[i]));
}
} // namespace

inline float LimiterCore::detectorValue (float peak, const BlockConstants& k, double& power) noexcept
{
    // The mean square runs whichever detector is used: it is also what notices a non-finite
    // input for the recovery at block end.
    power = k.aRms * power + k.oneMinusRms * double (peak) * double (peak);
    return k.rmsDetect ? float (std::sqrt (power) * 1.2) : peak;
}

template <bool programAttack, bool linearRelease>
inline double LimiterCore::envelopeStep (double env, double level, const BlockConstants& k) const noexcept
{
    // Every candidate is computed and the right one selected, so the programme's turns between
    // attack and release cost no mispredicted branches.
    double attack = k.oneMinusAtt * level + k.aAtt * env;
    if constexpr (programAttack)
    {
        // The attack time falls from 15 ms to 3 ms as the envelope rises 10 to 30 dB over
        // threshold (p is that plus 1): 25 - p ms up to p = 20, then 9 - p/5. Those two
        // segments are written on the envelope itself, so its chain through the attack time
        // is short.
        const double p = env - k.threshold + 1.0;
        double between;
        if (k.rationalAttack)
        {
            // 1 - exp(-ms / t) through the [2/2] Padé form of the exponential, ms·t over
            // t² + ms·t/2 + ms²/12, with the square completed in s = t + ms/4: relative error
            // under (ms/t)^4 / 720.
            const double steep = k.steepShift - env;
            const double gentle = k.gentleShift - 0.2 * env;
            const double s = p <= 20.0 ? steep : gentle;
            const double numerator = (k.ms * (level - env)) * (s - k.quarterMs);
            between = env + numerator / (s * s + k.msSquared48th);
        }
        else
        {
            const double c = dynamics::perSampleOnePoleCoeff (programAttackMs (p) * 0.001, sampleRate);
            between = (1.0 - c) * level + c * env;
        }
        const double slow = k.oneMinusSlowAttack * level + k.aSlowAttack * env;
        const double fast = k.oneMinusFastAttack * level + k.aFastAttack * env;
        attack = p <= 10.0 ? slow : (p > 30.0 ? fast : between);
    }

    double release;
    if constexpr (linearRelease)
        release = std::max (env - k.releaseStep, level);
    else
        release = k.oneMinusRel * level + k.aRel * env;

    return level > env ? attack : release;
}

template <bool programAttack, bool linearRelease>
void LimiterCore::reductions (
    const float* levels, int n, const BlockConstants& k, double* smoothed, float* next, int nextCount) noexcept
{
    double env = envDb;
    double grSmooth = grSmoothDb;
    double power = rmsPower;

    for (int i = 0; i < n; ++i)
    {
        // The next chunk's detector rides along: its chain is independent of this one's and
        // runs in the envelope's shadow.
        if (i < nextCount)
            next[i] = detectorValue (next[i], k, power);

        const double level = levels[i];

        env = envelopeStep<programAttack, linearRelease> (env, level, k);

        double gr = dynamics::softKneeReduction (env - k.threshold, k.slope, k.kneeDb);
        // The expander as a selection between computed values.
        const double expanded = std::max (gr, std::min (1.5 * (k.gateThreshold - env), k.gateRange));
        gr = k.gate && env < k.gateThreshold ? expanded : gr;
        gr = std::min (gr, k.maxGr);
        grSmooth = k.aGr * grSmooth + k.oneMinusGr * gr;
        smoothed[i] = grSmooth;
    }

    envDb = env;
    grSmoothDb = grSmooth;
    rmsPower = power;
}

namespace
{
/** The gain stage and its colouring terms on one channel of a chunk: gains already include the
    output gain, amounts are the colour terms' scale (reduction / 30). */
template <bool drive, bool colour>
void applyGain (float* x, int n, const double* gains, const double* amounts, double driveAmount, double shape2,
    double shape3) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        double y = x[i] * gains[i];
        if constexpr (drive)
            y += driveAmount * y * std::abs (y);
        if constexpr (colour)
            y += (shape3 * y * y * y + shape2 * y * std::abs (y)) * amounts[i];
        x[i] = float (y);
    }
}

using GainStage = void (*) (float*, int, const double*, const double*, double, double, double) noexcept;

GainStage gainStageFor (bool drive, bool colour) noexcept
{
    if (drive)
        return colour ? applyGain<true, true> : applyGain<true, false>;
    return colour ? applyGain<false, true> : applyGain<false, false>;
}
} // namespace

float LimiterCore::run (common::StereoPointers io, int n, const P& p) noexcept
{
    if (n <= 0)
        return float (grSmoothDb);

    const BlockConstants& k = constantsFor (p);
    const bool linearRelease = k.releaseStep > 0.0;
    const GainStage gainStage = gainStageFor (k.drive > 0.0, k.colour);

    // Levels of this chunk and of the next, whose detector runs inside this chunk's recursion.
    float levelsA[chunkSize], levelsB[chunkSize];
    float* levels = levelsA;
    float* next = levelsB;
    double smoothed[chunkSize]; // reductions, then the colour terms' scale
    float reductionsDb[chunkSize];
    double gains[chunkSize];

    {
        const int m = std::min (chunkSize, n);
        peaksOf (io.left, io.right, m, levels);
        double power = rmsPower;
        for (int i = 0; i < m; ++i)
            levels[i] = detectorValue (levels[i], k, power);
        rmsPower = power;
        blockmath::levelDbBlock (levels, levels, m);
    }

    for (int start = 0; start < n; start += chunkSize)
    {
        const int m = std::min (chunkSize, n - start);
        const int nextCount = std::clamp (n - start - chunkSize, 0, chunkSize);
        float* left = io.left + start;
        float* right = io.right + start;
        peaksOf (left + m, right + m, nextCount, next);

        if (k.programAttack)
            linearRelease ? reductions<true, true> (levels, m, k, smoothed, next, nextCount)
                          : reductions<true, false> (levels, m, k, smoothed, next, nextCount);
        else
            linearRelease ? reductions<false, true> (levels, m, k, smoothed, next, nextCount)
                          : reductions<false, false> (levels, m, k, smoothed, next, nextCount);
        blockmath::levelDbBlock (next, next, nextCount);

        for (int i = 0; i < m; ++i)
            reductionsDb[i] = float (smoothed[i]);
        blockmath::gainFromReductionBlock (reductionsDb, reductionsDb, m);
        for (int i = 0; i < m; ++i)
            gains[i] = double (reductionsDb[i]) * k.g0;
        if (k.colour)
            for (int i = 0; i < m; ++i)
                smoothed[i] /= 30.0;

        gainStage (left, m, gains, smoothed, k.drive, k.shape2, k.shape3);
        if (!io.mono)
            gainStage (right, m, gains, smoothed, k.drive, k.shape2, k.shape3);
        std::swap (levels, next);
    }

    return float (grSmoothDb);
}

} // namespace kol
