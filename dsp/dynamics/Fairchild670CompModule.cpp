#include "dsp/dynamics/Fairchild670CompModule.h"

#include "dsp/dynamics/DbEnvelope.h"
#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/ShapedFeedbackChunk.h"
#include "dsp/primitives/BlockMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kol
{

namespace
{
struct TimeConstant
{
    double attackMs;
    double releaseS; // -5 and -6: the two program-dependent releases
};

constexpr TimeConstant timeConstants[]
    = { { 0.2, 0.3 }, { 0.2, 0.8 }, { 0.4, 2.0 }, { 0.4, 5.0 }, { 0.4, -5.0 }, { 0.2, -6.0 } };

// 0.95 / 0.05 as the float arithmetic of the model gives it, just under 19.
constexpr double reductionFactor = 18.999996;
constexpr double memoryChargeAboveDb = 1.5;

/** How a position's release coefficient comes about. */
enum class ReleaseKind
{
    fixed,
    shortMemory, // 2 s to 10 s with the short memory
    bothMemories // 0.3 s to 10 s with the short memory, then to 25 s with the long one
};
/** The loop the feedback closes, one sample at a time: envelope with the position's release,
    gain computer, program memories and gain smoothing. */
struct VariMuRecursion
{
    double env, grSmooth, memoryShort, memoryLong;
    ReleaseKind kind;
    double thresholdDb, knee, aAtt, aRel, aG, aS, aL, a03, a2, a10, a25;

    /** One sample for the detector's level; returns the smoothed reduction. */
    double operator() (dynamics::SensedLevel sensed) noexcept
    {
        const double level = sensed.value();
        double release = aRel;
        if (kind == ReleaseKind::shortMemory)
            release = a2 + memoryShort * (a10 - a2);
        else if (kind == ReleaseKind::bothMemories)
        {
            const double towardsTen = a03 + memoryShort * (a10 - a03);
            release = towardsTen + memoryLong * (a25 - towardsTen);
        }
        env = dynamics::followEnvelope (env, level, aAtt, release);

        const double gr = dynamics::ratioKneeReduction (env - thresholdDb, reductionFactor, knee);
        if (gr > memoryChargeAboveDb)
        {
            memoryShort = aS * memoryShort + (1.0 - aS);
            memoryLong = aL * memoryLong + (1.0 - aL);
        }
        else
        {
            memoryShort *= aS;
            memoryLong *= aL;
        }

        grSmooth = common::smooth (grSmooth, gr, aG);
        return grSmooth;
    }
};
} // namespace

Fairchild670CompModule::Fairchild670CompModule()
    : DynamicsModule ("comp.fairchild670")
    , inputGain ("comp.fairchild670.inputGainDb")
    , acThreshold ("comp.fairchild670.acThresholdDb")
    , dcThreshold ("comp.fairchild670.dcThresholdDb")
    , timeConstant ("comp.fairchild670.timeConstant")
    , output ("comp.fairchild670.outputDb")
{
}

void Fairchild670CompModule::prepareForRate()
{
    const double fs = sampleRate;
    dc.prepare (6.0, fs);
    for (size_t p = 0; p < std::size (timeConstants); ++p)
    {
        attackCoeffs[p] = common::onePoleCoeff (timeConstants[p].attackMs * 0.001, fs);
        releaseCoeffs[p] = timeConstants[p].releaseS > 0.0 ? common::onePoleCoeff (timeConstants[p].releaseS, fs) : 0.0;
    }
    aG = common::onePoleCoeff (0.002, fs);
    aS = common::onePoleCoeff (2.0, fs);
    aL = common::onePoleCoeff (6.0, fs);
    a03 = common::onePoleCoeff (0.3, fs);
    a2 = common::onePoleCoeff (2.0, fs);
    a10 = common::onePoleCoeff (10.0, fs);
    a25 = common::onePoleCoeff (25.0, fs);
}

void Fairchild670CompModule::reset()
{
    envDb = -120.0;
    grSmoothDb = 0.0;
    programMemoryShort.reset();
    programMemoryLong.reset();
    feedback.reset();
    dc.reset();
}

bool Fairchild670CompModule::stateIsFinite() const
{
    return feedback.isFinite() && dc.isFinite()
        && std::isfinite (envDb + grSmoothDb + programMemoryShort.value + programMemoryLong.value);
}

double Fairchild670CompModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const float inputDb = inputGain.read (*this, 0.0f);
    const float outputDb = output.read (*this, 0.0f);
    if (inputDb != cachedInputDb || outputDb != cachedOutputDb)
    {
        cachedInputDb = inputDb;
        cachedOutputDb = outputDb;
        gIn = common::gainFromDb (inputDb);
        gOut = common::gainFromDb (outputDb);
    }
    const float drive = 0.5f + 0.02f * std::abs (inputDb);
    const double thresholdDb = acThreshold.read (*this, 0.0f);
    const double knee = std::clamp (4.0 - 0.33 * dcThreshold.read (*this, 0.0f), 0.5, 8.0);
    const int position = common::choiceIndex (timeConstant.read (*this, 0.0f), int (std::size (timeConstants)), 0);
    const double aAtt = attackCoeffs[position];
    const double aRel = releaseCoeffs[position];
    const ReleaseKind kind = timeConstants[position].releaseS == -5.0 ? ReleaseKind::shortMemory
        : timeConstants[position].releaseS == -6.0                    ? ReleaseKind::bothMemories
                                                                      : ReleaseKind::fixed;

    const double inputScale = gIn;
    // A product with the reciprocal rather than a quotient: the two differ by at most a unit
    // in the last place.
    const float inverseDrive = 1.0f / drive;
    auto shape = [inputScale, drive, inverseDrive] (const float* x, float* shaped, int len)
    {
        // The input gain drives the tube-like stage; dividing by the drive keeps small signals
        // at the input gain.
        for (int i = 0; i < len; ++i)
            shaped[i] = float (inputScale * x[i] * drive);
        blockmath::tanhBlock (shaped, shaped, len, inverseDrive);
    };
    VariMuRecursion recursion { envDb, grSmoothDb, programMemoryShort.value, programMemoryLong.value, kind, thresholdDb,
        knee, aAtt, aRel, aG, aS, aL, a03, a2, a10, a25 };
    dynamics::ShapedFeedbackChunk::run (io, n, shape, recursion, gOut, dc, feedback);

    envDb = recursion.env;
    grSmoothDb = recursion.grSmooth;
    programMemoryShort.value = recursion.memoryShort;
    programMemoryLong.value = recursion.memoryLong;
    return grSmoothDb;
}

} // namespace kol
