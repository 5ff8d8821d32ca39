#include "dsp/dynamics/LimiterCore.h"

#include "dsp/dynamics/DetectorLevel.h"

#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SampleRateCoefficient.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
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
} // namespace

void LimiterCore::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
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

float LimiterCore::run (common::StereoPointers io, int n, const P& p) noexcept
{
    const double fs = sampleRate;
    const double aAtt = std::exp (-1.0 / (std::max (0.05, double (p.attackMs)) * fs * 0.001));
    const double aRel = std::exp (-1.0 / (std::max (1.0, double (p.releaseMs)) * fs * 0.001));
    const double aGr = common::onePoleCoeff (0.002, fs);
    const double aRms = common::onePoleCoeff (0.015, fs);
    const double g0 = common::gainFromDb (p.outputGainDb);
    const double threshold = p.thresholdDb;
    const double releaseStep = p.releaseRateDbPerSec / fs;
    const bool colour = p.grShape2 > 0.0f || p.grShape3 > 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const float left = io.left[i];
        const float right = io.right[i];
        const float peak = std::max (std::abs (left), std::abs (right));

        rmsPower = aRms * rmsPower + (1.0 - aRms) * double (peak) * double (peak);
        const float detector = p.rmsDetect ? float (std::sqrt (rmsPower) * 1.2) : peak;
        const double level = dynamics::levelDb (detector);

        if (level > envDb)
        {
            double c = aAtt;
            if (p.programAttack)
            {
                const double over = std::max (0.0, envDb - threshold + 1.0);
                c = dynamics::perSampleOnePoleCoeff (programAttackMs (over) * 0.001, fs);
            }
            envDb = (1.0 - c) * level + c * envDb;
        }
        else if (releaseStep > 0.0)
        {
            envDb = std::max (envDb - releaseStep, level);
        }
        else
        {
            envDb = (1.0 - aRel) * level + aRel * envDb;
        }

        double gr = dynamics::softKneeReduction (envDb - threshold, p.slope, p.kneeDb);
        if (p.gateRangeDb > 0.0f && envDb < p.gateThresholdDb)
            gr = std::max (gr, std::min (1.5 * (p.gateThresholdDb - envDb), double (p.gateRangeDb)));
        gr = std::min (gr, double (p.maxGrDb));
        grSmoothDb = common::smooth (grSmoothDb, gr, aGr);

        const double g = common::gainFromReduction (float (grSmoothDb)) * g0;
        const double colourAmount = grSmoothDb / 30.0;

        auto shape = [&] (float x) noexcept
        {
            double y = x * g;
            if (p.drive > 0.0f)
                y += p.drive * y * std::abs (y);
            if (colour)
                y += (p.grShape3 * y * y * y + p.grShape2 * y * std::abs (y)) * colourAmount;
            return float (y);
        };

        io.left[i] = shape (left);
        if (!io.mono)
            io.right[i] = shape (right);
    }

    return float (grSmoothDb);
}

} // namespace kol
