#include "dsp/dynamics/Urei1176CompModule.h"

#include "dsp/dynamics/DbEnvelope.h"
#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
constexpr float ratios[] = { 4.0f, 8.0f, 12.0f, 20.0f };
constexpr double kneeDb = 1.5;

/** One-pole coefficient of a time constant in seconds; 0 (instant) for none. */
double coeffOrInstant (double seconds, double fs) noexcept
{
    return seconds > 0.0 ? common::onePoleCoeff (seconds, fs) : 0.0;
}
} // namespace

Urei1176CompModule::Urei1176CompModule()
    : DynamicsModule ("comp.urei1176")
    , input ("comp.urei1176.inputDb")
    , output ("comp.urei1176.outputDb")
    , ratio ("comp.urei1176.ratio")
    , attackUs ("comp.urei1176.attackUs")
    , releaseMs ("comp.urei1176.releaseMs")
    , allButtons ("comp.urei1176.allButtons")
{
}

void Urei1176CompModule::prepareForRate()
{
    dc.prepare (6.0, sampleRate);
}

void Urei1176CompModule::reset()
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    feedback.reset();
    harmonic[0].reset();
    harmonic[1].reset();
    dc.reset();
}

bool Urei1176CompModule::stateIsFinite() const
{
    return feedback.isFinite() && dc.isFinite()
        && std::isfinite (envDb + grSmoothDb + harmonic[0].meanSquare + harmonic[1].meanSquare);
}

double Urei1176CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const double fs = sampleRate;

    // All buttons in: the ratio buttons no longer matter, the threshold drops and the
    // distortion doubles.
    double k = 0.9583333f / 0.05f, thresholdDb = -24.0, harmonicFactor = 0.008;
    if (!common::switchOn (allButtons.read (*this, 0.0f)))
    {
        const float u
            = 1.0f - 1.0f / ratios[common::choiceIndex (ratio.read (*this, 0.0f), int (std::size (ratios)), 0)];
        k = u / std::max (1.0f - u, 0.05f);
        thresholdDb = -20.0;
        harmonicFactor = 0.004;
    }

    const double gIn = common::gainFromDb (input.read (*this, 0.0f));
    const double gOut = common::gainFromDb (output.read (*this, 0.0f));
    const double aAtt = coeffOrInstant (attackUs.read (*this, 0.0f) * 1.0e-6, fs);
    const double aRel = coeffOrInstant (releaseMs.read (*this, 0.0f) * 1.0e-3, fs);
    const double aG = common::onePoleCoeff (0.0005, fs);
    const double aMs = common::onePoleCoeff (0.05, fs);

    const int channels = io.mono ? 1 : 2;
    float* const out[2] = { io.left, io.right };

    for (int i = 0; i < n; ++i)
    {
        const double level = dynamics::levelDb (float (feedback.magnitude (io.mono)));
        envDb = dynamics::followEnvelope (envDb, level, aAtt, aRel);
        const double gr = dynamics::ratioKneeReduction (envDb - thresholdDb, k, kneeDb);
        grSmoothDb = common::smooth (grSmoothDb, gr, aG);
        const double g = common::gainFromReduction (float (grSmoothDb));
        const double amount = harmonicFactor * grSmoothDb;

        for (int c = 0; c < channels; ++c)
        {
            const double y = harmonic[c].process (gIn * out[c][i] * g, aMs, amount);
            feedback.sample[c] = y;
            out[c][i] = dc.process (c, float (y * gOut));
        }
    }

    return grSmoothDb;
}

} // namespace kol
