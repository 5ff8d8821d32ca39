#include "dsp/dynamics/NeveDiodeBridgeModule.h"

#include "dsp/dynamics/FastLog1p.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/SmallExponential.h"
#include "dsp/dynamics/SplitLevel.h"
#include "dsp/primitives/FastTanh.h"
#include "dsp/primitives/TanhLanes.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <iterator>
#include <type_traits>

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
    , settings (std::make_unique<Settings>())
{
}

void NeveDiodeBridgeModule::prepareForRate()
{
    settingsCurrent = false;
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

NeveDiodeBridgeModule::~NeveDiodeBridgeModule() = default;

const NeveDiodeBridgeModule::Settings& NeveDiodeBridgeModule::currentSettings() noexcept
{
    // A missing parameter reads 0: both sections out and the first entry of every choice.
    const Controls controls { compIn.read (*this, 0.0f), compThreshold.read (*this, 0.0f), compRatio.read (*this, 0.0f),
        compRecovery.read (*this, 0.0f), compMakeup.read (*this, 0.0f), limIn.read (*this, 0.0f),
        limThreshold.read (*this, 0.0f), table.hasLimiterAttack ? limAttack.read (*this, 0.0f) : 0.0f,
        limRecovery.read (*this, 0.0f) };
    if (!settingsCurrent || controls != designedFor)
    {
        *settings = design (controls);
        designedFor = controls;
        settingsCurrent = true;
    }
    return *settings;
}

NeveDiodeBridgeModule::Settings NeveDiodeBridgeModule::design (const Controls& c) const noexcept
{
    const double fs = sampleRate;
    const auto choice = [] (float raw, int numChoices) { return common::choiceIndex (raw, numChoices, 0); };
    Settings s;

    s.comp.on = common::switchOn (c[0]);
    s.compThresholdDb = c[1] + compressorThresholdOffsetDb;
    const double u = 1.0 - 1.0 / ratios[choice (c[2], int (std::size (ratios)))];
    s.k = u / std::max (0.05, 1.0 - u);
    s.makeup = common::gainFromDb (c[4]);
    s.comp.attack = msCoeff (table.compressorAttackMs, fs);
    s.comp.setRecovery (compressorRecoveriesMs[choice (c[3], int (std::size (compressorRecoveriesMs)))],
        table.compressorA1, table.compressorA2, fs);

    s.lim.on = common::switchOn (c[5]);
    s.limThresholdDb = c[6];
    const double limAttackMs = table.hasLimiterAttack
        ? limiterAttacksMs[choice (c[7], int (std::size (limiterAttacksMs)))]
        : table.fixedLimiterAttackMs;
    s.lim.attack = msCoeff (limAttackMs, fs);
    s.lim.setRecovery (limiterRecoveriesMs[choice (c[8], int (std::size (limiterRecoveriesMs)))], table.limiterA1,
        table.limiterA2, fs);

    s.aGr = msCoeff (3.0, fs);
    s.aMem = common::onePoleCoeff (0.5, fs);
    s.aMs = msCoeff (50.0, fs);
    s.highPass = table.detectorHighPass ? common::DcBlocker::coefficient (40.0, fs) : 0.0;
    return s;
}

namespace
{
/** The per-sample state of the loop, held in locals while a block runs. */
struct LoopState
{
    double envDb, limEnvDb, grSmoothDb, grLinSmooth, memory;
    double fbSample[2], detectorHp[2], lastOut[2], meanSquare[2];
};

/** Which parts of the loop a block runs; fixed per block, so each shape is its own loop. */
template <bool compOn, bool limOn, bool senseOutput, bool highPass, bool linearSmoothing> struct Shape
{
    static constexpr bool comp = compOn, lim = limOn, output = senseOutput, hp = highPass, linear = linearSmoothing;
    /** The compressor section alone, the models' default: its envelope takes the shortest path
        from the detector to the knee's quotient. */
    static constexpr bool compressorAlone = comp && !lim;
    /** The same on the dB smoothing, whose gain step splits around that quotient. */
    static constexpr bool compressorOnly = compressorAlone && !linear;
};

/** The level of the larger of two magnitudes, by the shared level rule; the offset keeps
    silence finite and the floor catches what lies below it. */
inline double levelOfLarger (double a, double b) noexcept
{
    const double level = dynamics::fastDecibels (std::max (std::abs (a), std::abs (b)) + 1.0e-9);
    return level > -120.0 ? level : -120.0;
}

/** 10^(-r/20) below 100 dB (of the reduction as a float, as the shared gain rule reads it),
    else 0. */
inline double gainFromReduction (double reductionDb) noexcept
{
    return float (reductionDb) < 100.0f ? std::exp (reductionDb * -lnTenOver20) : 0.0;
}

/** One pair of the clipper, o = ceiling·tanh(o / ceiling) on both lanes by fastTanh's own
    evaluation, written as floats (channel 0 alone for a one-channel block). */
inline lanes::Double2 clipPair (
    const lanes::Double2& blocked, const lanes::Double2& ceiling, float& left, float& right, bool mono) noexcept
{
    const lanes::Double2 x = blocked / ceiling;
    lanes::Double2 clipped;
    if (std::abs (x[0]) < 0.5 && std::abs (x[1]) < 0.5)
        clipped = fastTanhSmall<lanes::Double2, double> (x);
    else
        clipped = lanes::Double2 { fastTanh (x[0]), fastTanh (x[1]) };
    clipped *= ceiling;
    left = float (clipped[0]);
    if (!mono)
        right = float (clipped[1]);
    return clipped;
}

/** The output clipper over a stretch of samples, both channels side by side:
    o = ceiling·tanh(o / ceiling) for the DC blocker's outputs and their ceilings, written as
    floats (channel 0 alone for a one-channel block). It runs after the loop that produced its
    inputs, since nothing in that loop waits for it. Every lane takes fastTanh's small-argument
    polynomial in the same order, so each lane's result is fastTanh's own; four frames whose
    lanes all lie within it go through it together, any other frame pair by pair, a lane beyond
    it through fastTanh itself. Returns the last clipped pair. */
lanes::Double2 clipStretch (const lanes::Double2* blocked, const lanes::Double2* ceilings, int count, float* left,
    float* right, bool mono) noexcept
{
    lanes::Double2 clipped {};
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        lanes::Double2 x[4];
        for (int k = 0; k < 4; ++k)
            x[k] = blocked[i + k] / ceilings[i + k];
        // |x| < 0.5 in every lane (false for NaN), by the pairs' own comparisons.
        const __m128d signless = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffff)), half = _mm_set1_pd (0.5);
        __m128d inside = _mm_cmplt_pd (_mm_and_pd (x[0], signless), half);
        for (int k = 1; k < 4; ++k)
            inside = _mm_and_pd (inside, _mm_cmplt_pd (_mm_and_pd (x[k], signless), half));
        if (_mm_movemask_pd (inside) == 3)
        {
            for (int k = 0; k < 4; ++k)
            {
                clipped = fastTanhSmall<lanes::Double2, double> (x[k]) * ceilings[i + k];
                left[i + k] = float (clipped[0]);
                if (!mono)
                    right[i + k] = float (clipped[1]);
            }
        }
        else
        {
            for (int k = i; k < i + 4; ++k)
                clipped = clipPair (blocked[k], ceilings[k], left[k], right[k], mono);
        }
    }
    for (; i < count; ++i)
        clipped = clipPair (blocked[i], ceilings[i], left[i], right[i], mono);
    return clipped;
}

/** One envelope step as the shared envelope rule, less the section's threshold, with the step
    factors 1 - coefficient prepared: env + c·(level - env) - threshold is formed as
    c·level + (env - c·env - threshold) for both candidates, so the new level passes one product
    and one sum and the choice between them. */
inline double overAfterStep (double env, double level, double attackStep, double releaseStep, double threshold) noexcept
{
    const double overAttack = attackStep * level + ((env - attackStep * env) - threshold);
    const double overRelease = releaseStep * level + ((env - releaseStep * env) - threshold);
    return level > env ? overAttack : overRelease;
}
} // namespace

double NeveDiodeBridgeModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    const Settings& s = currentSettings();
    const bool senseOutput = table.limiterSensesOutput && s.lim.on;
    const bool hp = table.detectorHighPass;
    const bool linear = table.linearGainSmoothing;

    // Each block runs one loop shape, so the loop carries no per-sample tests of settings.
    const auto run = [&] (auto shape) { runLoop<decltype (shape)> (io, n, s); };
    const auto withModel = [&] (auto comp, auto lim)
    {
        constexpr bool c = decltype (comp)::value, l = decltype (lim)::value;
        if (hp || linear)
            run (Shape<c, l, false, true, true>());
        else if (senseOutput)
            run (Shape<c, l, l, false, false>());
        else
            run (Shape<c, l, false, false, false>());
    };
    using on = std::true_type;
    using off = std::false_type;
    if (s.comp.on)
        s.lim.on ? withModel (on(), on()) : withModel (on(), off());
    else
        s.lim.on ? withModel (off(), on()) : withModel (off(), off());

    return grSmoothDb;
}

template <typename S> void NeveDiodeBridgeModule::runLoop (common::StereoPointers io, int n, const Settings& s) noexcept
{
    LoopState st { envDb, limEnvDb, grSmoothDb, grLinSmooth, recoveryMemory.value, { fbSample[0], fbSample[1] },
        { detectorHp[0], detectorHp[1] }, { lastOut[0], lastOut[1] },
        { harmonic[0].meanSquare, harmonic[1].meanSquare } };

    const double attackStep = 1.0 - s.comp.attack;
    const double limAttackStep = 1.0 - s.lim.attack;
    // A fixed recovery is an automatic one whose fast and slow ends coincide.
    const double compFast = s.comp.automatic ? s.comp.fast : s.comp.release;
    const double compSpan = s.comp.automatic ? s.comp.slow - s.comp.fast : 0.0;
    const double limFast = s.lim.automatic ? s.lim.fast : s.lim.release;
    const double limSpan = s.lim.automatic ? s.lim.slow - s.lim.fast : 0.0;
    const double memoryCharge = 1.0 - s.aMem;
    const double grStep = 1.0 - s.aGr;
    const double gainStepPerDb = -lnTenOver20 * grStep;
    const double msStep = 1.0 - s.aMs;
    const double h = s.highPass;
    // The compressor alone: k·over²/(over + knee) = k·(over - knee) + k·knee²/(over + knee),
    // taken in the unit of the gain's per-sample step; the knee's denominator is formed beside
    // the envelope itself, so the quotient waits for neither. The gain reduction is above the
    // memory's 1.5 dB exactly when its step t plus the held part is below 1.5 dB's step.
    const double stepSlope = gainStepPerDb * s.k;
    const double stepOffset = stepSlope * compressorKneeDb;
    const double stepTail = stepOffset * compressorKneeDb;
    // The linear smoothing takes the reduction itself, in the same form.
    const double kneeTail = s.k * compressorKneeDb * compressorKneeDb;
    const double chargeStep = gainStepPerDb * memoryChargeAboveDb;
    constexpr double reductionPerNeper = -twentyOverLnTen;
    const dynamics::SplitLevel::Scaled attackShare { attackStep };
    // The harmonic term against the previous mean square: x + (x² - ms') · a equals
    // x + aMs · (x² - ms) · a, which needs the new sample only once.
    const double harmonicPerDb = s.aMs * table.harmonicFactor;
    const double makeup = s.makeup;
    // A mono block lets its one channel stand for both sides: the second channel's loop state
    // runs along but is never sensed and is replaced by the first's at the end.
    const bool mono = io.mono;
    double monoRightMeanSquare = st.meanSquare[1];
    float* const out[2] = { io.left, io.right };
    // The DC blockers' memories live in a copy over the block, so they stay in registers.
    dynamics::StereoDcBlocker outputDc = dc;

    constexpr int chunk = 64;
    // The clipper's inputs over a chunk, for the pass after it.
    lanes::Double2 blocked[chunk], ceilings[chunk];

    for (int start = 0; start < n; start += chunk)
    {
        const int end = std::min (n, start + chunk);
        // Each chunk starts from exact conversions; within it, gain and reduction follow their
        // per-sample changes.
        double gain = 0.0, linearGain = 0.0, targetDb = 0.0, targetFactor = 1.0;
        if constexpr (S::linear)
        {
            linearGain = 1.0 / (1.0 + st.grLinSmooth);
            st.grSmoothDb = st.grLinSmooth != 0.0 ? dynamics::fastLog1p (st.grLinSmooth) * twentyOverLnTen : 0.0;
        }
        else
        {
            gain = gainFromReduction (st.grSmoothDb);
        }
        for (int i = start; i < end; ++i)
        {
            const double in0 = io.left[i], in1 = io.right[i];

            double sensed0 = st.fbSample[0], sensed1 = st.fbSample[1];
            if constexpr (S::hp)
            {
                // hp' = h·hp + (1 - h)·fb, so fb - hp' = h·(fb - hp).
                sensed0 = h * (st.fbSample[0] - st.detectorHp[0]);
                sensed1 = h * (st.fbSample[1] - st.detectorHp[1]);
                st.detectorHp[0] = st.fbSample[0] - sensed0;
                st.detectorHp[1] = st.fbSample[1] - sensed1;
            }
            // The gain of this sample is gain·leadFactor·factor: the lead factor, where a loop
            // has one, is known before the factor and meets the input first.
            double gr = 0.0, t = 0.0, leadFactor = 1.0, factor = 1.0;
            double compOver = 0.0, compOverPlusKnee = 0.0;
            if constexpr (S::compressorAlone)
            {
                // Both envelope candidates and their knee sums take their share of the level
                // straight from the logarithm's parts.
                const double m = std::max (std::abs (sensed0), std::abs (mono ? sensed0 : sensed1));
                const double releaseStep = 1.0 - (compFast + st.memory * compSpan);
                const double keepAttack = (st.envDb - attackStep * st.envDb) - s.compThresholdDb;
                const double keepRelease = (st.envDb - releaseStep * st.envDb) - s.compThresholdDb;
                // The envelope releases far more often than it attacks; a branch lets the
                // release path run ahead of the comparison.
                if (dynamics::SplitLevel::serves (m))
                {
                    const dynamics::SplitLevel split (m);
                    if (__builtin_expect (split.value() > st.envDb, 0))
                    {
                        const double from = attackStep * split.base + keepAttack;
                        compOver = split.stepFrom (from, attackShare);
                        compOverPlusKnee = split.stepFrom (from + compressorKneeDb, attackShare);
                    }
                    else
                    {
                        const dynamics::SplitLevel::Scaled releaseShare { releaseStep };
                        const double from = releaseStep * split.base + keepRelease;
                        compOver = split.stepFrom (from, releaseShare);
                        compOverPlusKnee = split.stepFrom (from + compressorKneeDb, releaseShare);
                    }
                }
                else
                {
                    const double level = levelOfLarger (sensed0, mono ? sensed0 : sensed1);
                    compOver = (level > st.envDb ? attackStep : releaseStep) * level
                        + (level > st.envDb ? keepAttack : keepRelease);
                    compOverPlusKnee = compOver + compressorKneeDb;
                }
                st.envDb = compOver + s.compThresholdDb;
            }
            if constexpr (S::compressorAlone && S::linear)
                gr = compOver > 0.0 ? s.k * (compOver - compressorKneeDb) + kneeTail / compOverPlusKnee : 0.0;
            if constexpr (S::compressorOnly)
            {
                // The step splits into the part before the quotient and the quotient's own,
                // which is small: over + knee is at least the knee, so it stays within the step
                // of k·knee dB. The gain takes e^(part) while the quotient runs and the short
                // series of the quotient's share after it; a quotient step too large for that
                // series (low rates, steep ratios) takes the exact conversion.
                const double held = gainStepPerDb * st.grSmoothDb;
                double before = -held, quotientStep = 0.0;
                if (compOver > 0.0)
                {
                    before = stepSlope * compOver - (stepOffset + held);
                    quotientStep = stepTail / compOverPlusKnee;
                }
                t = before + quotientStep;
                st.memory = s.aMem * st.memory + (t + held < chargeStep ? memoryCharge : 0.0);
                st.grSmoothDb += reductionPerNeper * t;
                if (before < dynamics::expSmallLimit && before > -dynamics::expSmallLimit
                    && quotientStep < dynamics::expCubicLimit && quotientStep > -dynamics::expCubicLimit && gain > 0.0
                    && float (st.grSmoothDb) < 100.0f)
                {
                    leadFactor = dynamics::expSmall (before);
                    factor = dynamics::expCubic (quotientStep);
                }
                else
                {
                    gain = gainFromReduction (st.grSmoothDb);
                }
            }
            const double level = S::compressorAlone ? 0.0 : levelOfLarger (sensed0, mono ? sensed0 : sensed1);
            if constexpr (S::comp && !S::compressorAlone)
            {
                const double releaseStep = 1.0 - (compFast + st.memory * compSpan);
                const double over = overAfterStep (st.envDb, level, attackStep, releaseStep, s.compThresholdDb);
                st.envDb = over + s.compThresholdDb;
                // k·over²/(over + knee) with the division started from over alone; the gain's
                // exponent takes its own product of the quotient.
                const double quotient = over / (over + compressorKneeDb);
                gr = over > 0.0 ? (s.k * over) * quotient : 0.0;
                if constexpr (!S::lim)
                    t = (over > 0.0 ? ((gainStepPerDb * s.k) * over) * quotient : 0.0) - gainStepPerDb * st.grSmoothDb;
            }
            if constexpr (S::lim)
            {
                const double limLevel
                    = S::output ? levelOfLarger (st.lastOut[0], mono ? st.lastOut[0] : st.lastOut[1]) : level;
                const double releaseStep = 1.0 - (limFast + st.memory * limSpan);
                const double over = overAfterStep (st.limEnvDb, limLevel, limAttackStep, releaseStep, s.limThresholdDb);
                st.limEnvDb = over + s.limThresholdDb;
                const double limGr = over > 0.0 ? limiterReductionPerDb * over : 0.0;
                gr = limGr > gr ? limGr : gr;
            }

            if constexpr (!S::compressorOnly)
                st.memory = s.aMem * st.memory + (gr > memoryChargeAboveDb ? memoryCharge : 0.0);

            double x0, x1, sq0, sq1, y0, y1;
            if constexpr (S::linear)
            {
                // Smoothing the linear factor makes the release even in amplitude rather than in
                // dB; the gain is the smoothed factor's reciprocal, 10^(-grSmoothDb/20).
                gr = gr < linearSmoothingCeilingDb ? gr : linearSmoothingCeilingDb;
                // 10^(gr/20) follows the reduction by the factor of its change while that is
                // small, as the gain does in the dB-smoothing models.
                const double riseStep = (gr - targetDb) * lnTenOver20;
                if (gr > 0.0 && targetDb > 0.0 && riseStep < dynamics::expSmallLimit
                    && riseStep > -dynamics::expSmallLimit)
                    targetFactor *= dynamics::expSmall (riseStep);
                else
                    targetFactor = gr > 0.0 ? std::exp (gr * lnTenOver20) : 1.0;
                targetDb = gr;
                // targetFactor is exactly 1 without reduction, so the target is exactly 0.
                const double smoothed = s.aGr * st.grLinSmooth + grStep * (targetFactor - 1.0);
                // The reduction in dB follows the factor's relative change, ln(1 + δ) with
                // δ = (smoothed - previous) / (1 + previous), which is small from sample to
                // sample; a large step and the start of every chunk convert the factor itself.
                // δ, 1 + smoothed and the harmonic amount are formed so that each waits for the
                // new target with one product and one sum. The sum of the steps is the meter's
                // reduction and the colour's amount, both read to float precision, so the
                // series stops at δ³ (within 1e-6 dB over a chunk).
                const double delta = (grStep * linearGain) * targetFactor - grStep;
                const double onePlusSmoothed = (1.0 + (s.aGr * st.grLinSmooth - grStep)) + grStep * targetFactor;
                double b;
                if (delta < 0.0078125 && delta > -0.0078125 && smoothed != 0.0 && st.grLinSmooth != 0.0)
                {
                    const double step = dynamics::detail::log1pCubic (delta);
                    b = harmonicPerDb * st.grSmoothDb + (harmonicPerDb * twentyOverLnTen) * step;
                    st.grSmoothDb += twentyOverLnTen * step;
                }
                else
                {
                    st.grSmoothDb = smoothed != 0.0 ? dynamics::fastLog1p (smoothed) * twentyOverLnTen : 0.0;
                    b = harmonicPerDb * st.grSmoothDb;
                }
                st.grLinSmooth = smoothed;
                const double g = 1.0 / onePlusSmoothed;
                linearGain = g;
                const double g2 = g * g;
                x0 = in0 * g;
                x1 = in1 * g;
                sq0 = x0 * x0;
                sq1 = x1 * x1;
                y0 = (x0 - b * st.meanSquare[0]) + (b * (in0 * in0)) * g2;
                y1 = (x1 - b * st.meanSquare[1]) + (b * (in1 * in1)) * g2;
            }
            else
            {
                // The gain follows the smoothed reduction by the factor of its change, which is
                // small from sample to sample: e^t with t = -(ln 10 / 20)·(1 - aGr)·(gr - grSmoothDb).
                // A large step, the 100 dB cut-off and the start of every chunk take the
                // exponential itself, so rounding cannot build up.
                if constexpr (!S::compressorOnly)
                {
                    if constexpr (S::lim || !S::comp)
                        t = gainStepPerDb * gr - gainStepPerDb * st.grSmoothDb;
                    st.grSmoothDb = s.aGr * st.grSmoothDb + grStep * gr;
                    if (t < dynamics::expSmallLimit && t > -dynamics::expSmallLimit && gain > 0.0
                        && float (st.grSmoothDb) < 100.0f)
                        factor = dynamics::expSmall (t);
                    else
                        gain = gainFromReduction (st.grSmoothDb);
                }
                // x = in·gain·factor; the terms that do not wait for the factor are formed first.
                const double b = harmonicPerDb * st.grSmoothDb;
                const double in0Gain = (in0 * gain) * leadFactor, in1Gain = (in1 * gain) * leadFactor;
                const double factor2 = factor * factor;
                x0 = in0Gain * factor;
                x1 = in1Gain * factor;
                sq0 = (in0Gain * in0Gain) * factor2;
                sq1 = (in1Gain * in1Gain) * factor2;
                y0 = (x0 - b * st.meanSquare[0]) + (b * (in0Gain * in0Gain)) * factor2;
                y1 = (x1 - b * st.meanSquare[1]) + (b * (in1Gain * in1Gain)) * factor2;
                gain = (gain * leadFactor) * factor;
            }

            const double rightMeanSquareBefore = mono ? monoRightMeanSquare : st.meanSquare[1];
            st.meanSquare[0] = s.aMs * st.meanSquare[0] + msStep * sq0;
            st.meanSquare[1] = s.aMs * st.meanSquare[1] + msStep * sq1;
            st.fbSample[0] = y0;
            st.fbSample[1] = y1;
            monoRightMeanSquare = st.meanSquare[0];

            double o0 = outputDc.process (0, float (y0 * makeup));
            double o1 = mono ? o0 : double (outputDc.process (1, float (y1 * makeup)));
            if constexpr (S::linear)
            {
                // The clipper's ceiling sags with the programme's mean square; the left channel
                // sees the right one's from the sample before.
                const double top0 = 2.5 * (1.0 - 0.04 * std::min (1.0, st.meanSquare[0] + rightMeanSquareBefore));
                const double top1 = 2.5 * (1.0 - 0.04 * std::min (1.0, st.meanSquare[0] + st.meanSquare[1]));
                blocked[i - start] = lanes::Double2 { o0, o1 };
                ceilings[i - start] = lanes::Double2 { top0, top1 };
            }
            else
            {
                st.lastOut[0] = float (o0);
                st.lastOut[1] = float (o1);
                out[0][i] = float (o0);
                if (!mono)
                    out[1][i] = float (o1);
            }
        }
        if constexpr (S::linear)
        {
            const lanes::Double2 last
                = clipStretch (blocked, ceilings, end - start, out[0] + start, out[1] + start, mono);
            st.lastOut[0] = float (last[0]);
            st.lastOut[1] = float (last[1]);
        }
    }

    if (mono)
    {
        st.fbSample[1] = st.fbSample[0];
        st.detectorHp[1] = st.detectorHp[0];
        st.lastOut[1] = st.lastOut[0];
        st.meanSquare[1] = st.meanSquare[0];
    }

    dc = outputDc;
    envDb = st.envDb;
    limEnvDb = st.limEnvDb;
    grSmoothDb = st.grSmoothDb;
    grLinSmooth = st.grLinSmooth;
    recoveryMemory.value = st.memory;
    for (int c = 0; c < 2; ++c)
    {
        fbSample[c] = st.fbSample[c];
        detectorHp[c] = st.detectorHp[c];
        lastOut[c] = st.lastOut[c];
        harmonic[c].meanSquare = st.meanSquare[c];
    }
}

} // namespace kol
