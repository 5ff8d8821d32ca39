/*
 * Runs a feedback compressor and limiter over audio in place: the level detector reads the
 * gain-reduced samples of the previous step, never the incoming ones. In each step two envelopes
 * give one reduction in dB, which is smoothed, applied as a gain, coloured, made up, DC-blocked
 * and, for one model, clipped. Envelopes, filters and the release memory live in the object, so
 * consecutive blocks must be processed in signal order.
 */
#include "NeveReference.h"

#include <algorithm>
#include <cmath>

namespace kol::test
{

namespace
{
// Share of the old value that a one-pole smoother keeps per sample; 3 ms at 48 kHz gives
// exp(-1/144), about 0.9931.
double coeff (double seconds, double fs)
{
    return std::exp (-1.0 / (seconds * fs));
}

double levelDb (double magnitude)
{
    // The offset keeps log10 away from zero. Silence comes out at -180 dB, which the floor raises
    // to -120, where the envelopes start.
    const float m = float (magnitude) + 1.0e-9f;
    return m > 0.0f ? std::max (20.0 * std::log10 (double (m)), -120.0) : -120.0;
}

double follow (double env, double level, double attack, double release)
{
    const double c = level > env ? attack : release;
    return (1.0 - c) * level + c * env;
}
} // namespace

NeveReferenceModel NeveReferenceModel::neve2254()
{
    // The values fill the struct by position, so they must stay in the order in which its fields
    // are declared.
    return { 3.0, 2.0, true, 0.15, 2.0, 0.08, 0.9, 0.15, 2.0, 0.08, 0.9, false, false, 0.004, false, false };
}

NeveReferenceModel NeveReferenceModel::neve33609()
{
    return { 3.0, 2.0, true, 0.15, 0.5, 0.08, 2.0, 0.2, 0.8, 0.05, 8.0, false, true, 0.0035, false, false };
}

NeveReferenceModel NeveReferenceModel::neve2264()
{
    return { 5.0, 2.0, false, 0.1, 1.2, 0.05, 0.5, 0.1, 1.2, 0.05, 0.5, true, false, 0.004, true, true };
}

NeveReference::NeveReference (const NeveReferenceModel& m, double sampleRate)
    : model (m)
    , fs (sampleRate)
{
}

void NeveReference::process (float* left, float* right, int n, bool mono, const NeveReferenceSettings& s)
{
    static constexpr double ratios[] = { 1.5, 2.0, 3.0, 4.0, 6.0 };
    // The negative entries are not times: -1 and -2 pick the first or second automatic recovery.
    static constexpr double compRecoveries[] = { 100.0, 400.0, 800.0, 1500.0, -1.0, -2.0 };
    static constexpr double limRecoveries[] = { 50.0, 100.0, 200.0, 800.0, -1.0, -2.0 };
    static constexpr double limAttacks[] = { 2.0, 4.0 };

    const double u = 1.0 - 1.0 / ratios[s.ratioIndex];
    // For these ratios k is ratio - 1: 6:1 gives 0.8333 / 0.1667 = 5. The steeper slope is needed
    // because the detector senses the already reduced signal.
    const double k = u / std::max (0.05, 1.0 - u);
    const double makeup = std::pow (10.0, s.compMakeupDb / 20.0);
    const double compThreshold = s.compThresholdDb - 12.0;
    const double compAttack = coeff (model.compressorAttackMs * 0.001, fs);
    const double limAttack
        = coeff ((model.hasLimiterAttack ? limAttacks[s.limAttackIndex] : model.limiterAttackMs) * 0.001, fs);
    const double compRecovery = compRecoveries[s.compRecoveryIndex];
    const double limRecovery = limRecoveries[s.limRecoveryIndex];
    const double aGr = coeff (0.003, fs), aMem = coeff (0.5, fs), aMs = coeff (0.05, fs);
    const double h = std::exp (-2.0 * 3.14159265358979323846 * 40.0 / fs);
    const double dcCoeff = std::exp (-2.0 * 3.14159265358979323846 * 4.0 / fs);

    const auto release = [this] (double recoveryMs, double a1Fast, double a1Slow, double a2Fast, double a2Slow)
    {
        if (recoveryMs > 0.0)
            return coeff (recoveryMs * 0.001, fs);
        const double fast = coeff (recoveryMs == -1.0 ? a1Fast : a2Fast, fs);
        const double slow = coeff (recoveryMs == -1.0 ? a1Slow : a2Slow, fs);
        return fast + memory * (slow - fast);
    };

    float* const io[2] = { left, right };
    const int channels = mono ? 1 : 2;
    for (int i = 0; i < n; ++i)
    {
        double sensed[2] = { fbSample[0], fbSample[1] };
        if (model.detectorHighPass)
            for (int c = 0; c < 2; ++c)
            {
                detectorHp[c] = h * detectorHp[c] + (1.0 - h) * fbSample[c];
                sensed[c] = fbSample[c] - detectorHp[c];
            }
        const double level = levelDb (std::max (std::abs (sensed[0]), std::abs (sensed[1])));

        double gr = 0.0;
        if (s.compIn)
        {
            envDb = follow (envDb, level, compAttack,
                release (compRecovery, model.compA1Fast, model.compA1Slow, model.compA2Fast, model.compA2Slow));
            const double over = envDb - compThreshold;
            // Starts smoothly from zero; 10 dB over with k = 1 gives 100 / 10.7, about 9.35 dB.
            gr = over > 0.0 ? k * over * over / (over + 0.7) : 0.0;
        }
        if (s.limIn)
        {
            const double limLevel
                = model.limiterSensesOutput ? levelDb (std::max (std::abs (lastOut[0]), std::abs (lastOut[1]))) : level;
            limEnvDb = follow (limEnvDb, limLevel, limAttack,
                release (limRecovery, model.limA1Fast, model.limA1Slow, model.limA2Fast, model.limA2Slow));
            const double over = limEnvDb - s.limThresholdDb;
            gr = std::max (gr, over > 0.0 ? 60.0 * over : 0.0);
        }

        // Drifts toward 1 while the unsmoothed reduction exceeds 1.5 dB and toward 0 otherwise, so
        // lasting reduction slows the automatic recovery.
        memory = aMem * memory + (gr > 1.5 ? 1.0 - aMem : 0.0);

        if (model.linearGainSmoothing)
        {
            gr = std::min (gr, 40.0);
            // Holds the attenuation factor minus 1, so zero means no reduction; a steady 20 dB
            // tends to 9.
            grLinSmooth = aGr * grLinSmooth + (1.0 - aGr) * (std::pow (10.0, gr / 20.0) - 1.0);
            grSmoothDb = 20.0 * std::log10 (grLinSmooth + 1.0);
        }
        else
        {
            grSmoothDb = aGr * grSmoothDb + (1.0 - aGr) * gr;
        }

        const double g = grSmoothDb < 100.0 ? std::pow (10.0, -grSmoothDb / 20.0) : 0.0;
        for (int c = 0; c < channels; ++c)
        {
            const double x = double (io[c][i]) * g;
            meanSquare[c] = aMs * meanSquare[c] + (1.0 - aMs) * x * x;
            const double y = x + (x * x - meanSquare[c]) * (model.harmonicFactor * grSmoothDb);
            fbSample[c] = y;
            const double z = double (float (y * makeup));
            dcOut[c] = z - dcIn[c] + dcCoeff * dcOut[c];
            dcIn[c] = z;
            double o = double (float (dcOut[c]));
            if (model.outputClipper)
            {
                // While the left channel is computed, meanSquare[1] is still the previous sample's
                // value.
                const double ceiling = 2.5 * (1.0 - 0.04 * std::min (1.0, meanSquare[0] + meanSquare[1]));
                o = ceiling * std::tanh (o / ceiling);
            }
            lastOut[c] = float (o);
            io[c][i] = float (o);
        }
        if (mono)
        {
            // The detector and the clipper read both slots, so in mono the right one must follow
            // the left.
            fbSample[1] = fbSample[0];
            detectorHp[1] = detectorHp[0];
            lastOut[1] = lastOut[0];
            meanSquare[1] = meanSquare[0];
        }
    }
}

} // namespace kol::test
