#include "dsp/dynamics/NeveDiodeBridgeModule.h"

#include "dsp/dynamics/DetectorLevel.h"

#include "dsp/dynamics/DbEnvelope.h"
#include "dsp/dynamics/FastLog1p.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/primitives/FastTanh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr float ratios[] = { 1.5f, 2.0f, 3.0f, 4.0f, 6.0f };
// Recovery choices in ms; -1 is the A1 automatic recovery, -2 the A2.
constexpr float compressorRecoveriesMs[] = { 100.0f, 400.0f, 800.0f, 1500.0f, -1.0f, -2.0f };
constexpr float limiterRecoveriesMs[] = { 50.0f, 100.0f, 200.0f, 800.0f, -1.0f, -2.0f };
constexpr float limiterAttacksMs[] = { 2.0f, 4.0f };

// The compressor control reads 12 dB above the level at which the bridge starts to act.
constexpr double compressorThresholdOffsetDb = -12.0;
constexpr double compressorKneeDb = 0.7;
constexpr double limiterReductionPerDb = 60.0;
constexpr double memoryChargeAboveDb = 1.5;
constexpr double linearSmoothingCeilingDb = 40.0;
constexpr double lnTenOver20 = 0.11512925464970228420089957273422; // dB to nepers
constexpr double twentyOverLnTen = 8.6858896380650365530225783783321; // nepers to dB

double msCoeff (double ms, double fs) noexcept
{
    return common::onePoleCoeff (ms * 0.001, fs);
}

int choice (const ParameterHandle& parameter, const Module& module, int numChoices) noexcept
{
    return common::choiceIndex (parameter.read (module, 0.0f), numChoices, 0);
}
} // namespace

/** One section's envelope coefficients for a block. */
struct NeveDiodeBridgeModule::Section
{
    bool on = false;
    double attack = 0.0;
    bool automatic = false;
    double release = 0.0, fast = 0.0, slow = 0.0;

    void setRecovery (
        float recoveryMs, const NeveModelTable::AutoPair& a1, const NeveModelTable::AutoPair& a2, double fs) noexcept
    {
        automatic = recoveryMs <= 0.0f;
        if (!automatic)
        {
            release = msCoeff (recoveryMs, fs);
            return;
        }
        const auto& pair = recoveryMs == -1.0f ? a1 : a2;
        fast = common::onePoleCoeff (pair.fastSeconds, fs);
        slow = common::onePoleCoeff (pair.slowSeconds, fs);
    }

    double releaseCoeff (const dynamics::ReleaseMemory& memory) const noexcept
    {
        return automatic ? memory.blend (fast, slow) : release;
    }
};

/** Everything a block needs from the parameters and the rate. */
struct NeveDiodeBridgeModule::Settings
{
    Section comp, lim;
    double compThresholdDb = 0.0, k = 0.0, makeup = 0.0, limThresholdDb = 0.0;
    double aGr = 0.0, aMem = 0.0, aMs = 0.0, highPass = 0.0;
};

NeveDiodeBridgeModule::NeveDiodeBridgeModule (const NeveModelTable& modelTable)
    : DynamicsModule (modelTable.modelId)
    , table (modelTable)
    , compIn (modelId() + ".compIn")
    , compThreshold (modelId() + ".compThresholdDb")
    , compRatio (modelId() + ".compRatio")
    , compRecovery (modelId() + ".compRecoveryMs")
    , compMakeup (modelId() + ".compMakeupDb")
    , limIn (modelId() + ".limIn")
    , limThreshold (modelId() + "." + modelTable.limiterThresholdName)
    , limAttack (modelId() + ".limAttackMs")
    , limRecovery (modelId() + ".limRecoveryMs")
{
}

void NeveDiodeBridgeModule::prepareForRate()
{
    dc.prepare (4.0, sampleRate);
}

void NeveDiodeBridgeModule::reset()
{
    envDb = limEnvDb = -120.0;
    grSmoothDb = grLinSmooth = 0.0;
    recoveryMemory.reset();
    for (int c = 0; c < 2; ++c)
    {
        fbSample[c] = detectorHp[c] = lastOut[c] = 0.0;
        harmonic[c].reset();
    }
    dc.reset();
}

bool NeveDiodeBridgeModule::stateIsFinite() const
{
    double sum = envDb + limEnvDb + grSmoothDb + grLinSmooth + recoveryMemory.value;
    for (int c = 0; c < 2; ++c)
        sum += fbSample[c] + detectorHp[c] + lastOut[c] + harmonic[c].meanSquare;
    return std::isfinite (sum) && dc.isFinite();
}

NeveDiodeBridgeModule::Settings NeveDiodeBridgeModule::readSettings() const noexcept
{
    // A missing parameter reads 0: both sections out and the first entry of every choice.
    const double fs = sampleRate;
    Settings s;

    s.comp.on = common::switchOn (compIn.read (*this, 0.0f));
    s.compThresholdDb = compThreshold.read (*this, 0.0f) + compressorThresholdOffsetDb;
    const double u = 1.0 - 1.0 / ratios[choice (compRatio, *this, int (std::size (ratios)))];
    s.k = u / std::max (0.05, 1.0 - u);
    s.makeup = common::gainFromDb (compMakeup.read (*this, 0.0f));
    s.comp.attack = msCoeff (table.compressorAttackMs, fs);
    s.comp.setRecovery (compressorRecoveriesMs[choice (compRecovery, *this, int (std::size (compressorRecoveriesMs)))],
        table.compressorA1, table.compressorA2, fs);

    s.lim.on = common::switchOn (limIn.read (*this, 0.0f));
    s.limThresholdDb = limThreshold.read (*this, 0.0f);
    const double limAttackMs = table.hasLimiterAttack
        ? limiterAttacksMs[choice (limAttack, *this, int (std::size (limiterAttacksMs)))]
        : table.fixedLimiterAttackMs;
    s.lim.attack = msCoeff (limAttackMs, fs);
    s.lim.setRecovery (limiterRecoveriesMs[choice (limRecovery, *this, int (std::size (limiterRecoveriesMs)))],
        table.limiterA1, table.limiterA2, fs);

    s.aGr = msCoeff (3.0, fs);
    s.aMem = common::onePoleCoeff (0.5, fs);
    s.aMs = msCoeff (50.0, fs);
    s.highPass = table.detectorHighPass ? common::DcBlocker::coefficient (40.0, fs) : 0.0;
    return s;
}

double NeveDiodeBridgeModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const Settings s = readSettings();
    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };

    for (int i = 0; i < n; ++i)
    {
        // The detector senses the previous gain-reduced sample (feedback); a mono block lets
        // its one channel stand for both sides.
        double sensed[2];
        for (int c = 0; c < channels; ++c)
        {
            sensed[c] = fbSample[c];
            if (table.detectorHighPass)
            {
                detectorHp[c] = s.highPass * detectorHp[c] + (1.0 - s.highPass) * fbSample[c];
                sensed[c] -= detectorHp[c];
            }
        }
        if (io.mono)
            sensed[1] = sensed[0];

        const double level = dynamics::levelDb (float (std::max (std::abs (sensed[0]), std::abs (sensed[1]))));

        double gr = 0.0;
        if (s.comp.on)
        {
            envDb = dynamics::followEnvelope (envDb, level, s.comp.attack, s.comp.releaseCoeff (recoveryMemory));
            gr = dynamics::ratioKneeReduction (envDb - s.compThresholdDb, s.k, compressorKneeDb);
        }
        if (s.lim.on)
        {
            const double limLevel = table.limiterSensesOutput
                ? dynamics::levelDb (float (std::max (std::abs (lastOut[0]), std::abs (lastOut[1]))))
                : level;
            limEnvDb = dynamics::followEnvelope (limEnvDb, limLevel, s.lim.attack, s.lim.releaseCoeff (recoveryMemory));
            const double over = limEnvDb - s.limThresholdDb;
            gr = std::max (gr, over > 0.0 ? limiterReductionPerDb * over : 0.0);
        }

        recoveryMemory.update (gr > memoryChargeAboveDb, s.aMem);

        if (table.linearGainSmoothing)
        {
            // Smoothing the linear factor makes the release even in amplitude rather than in dB.
            // With no reduction asked for and none left, both conversions are exactly zero.
            gr = std::min (gr, linearSmoothingCeilingDb);
            const double target = gr > 0.0 ? std::exp (gr * lnTenOver20) - 1.0 : 0.0;
            grLinSmooth = common::smooth (grLinSmooth, target, s.aGr);
            grSmoothDb = grLinSmooth != 0.0 ? dynamics::fastLog1p (grLinSmooth) * twentyOverLnTen : 0.0;
        }
        else
        {
            grSmoothDb = common::smooth (grSmoothDb, gr, s.aGr);
        }

        // With linear smoothing the gain is the smoothed factor's reciprocal, which is what
        // 10^(-grSmoothDb/20) gives, without a second conversion in the loop.
        const double g = table.linearGainSmoothing ? double (float (1.0 / (1.0 + grLinSmooth)))
                                                   : common::gainFromReduction (float (grSmoothDb));
        const double amount = table.harmonicFactor * grSmoothDb;

        for (int c = 0; c < channels; ++c)
        {
            const double y = harmonic[c].process (out[c][i] * g, s.aMs, amount);
            fbSample[c] = y;
            double o = dc.process (c, float (y * s.makeup));
            if (table.outputClipper)
            {
                const double ceiling
                    = 2.5 * (1.0 - 0.04 * std::min (1.0, harmonic[0].meanSquare + harmonic[1].meanSquare));
                o = ceiling * fastTanh (o / ceiling);
            }
            lastOut[c] = float (o);
            out[c][i] = float (o);
        }

        if (io.mono)
        {
            fbSample[1] = fbSample[0];
            detectorHp[1] = detectorHp[0];
            lastOut[1] = lastOut[0];
            harmonic[1].meanSquare = harmonic[0].meanSquare;
        }
    }

    return grSmoothDb;
}

} // namespace kol
