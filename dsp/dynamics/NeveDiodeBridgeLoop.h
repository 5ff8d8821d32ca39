#pragma once

#include "dsp/dynamics/BlockChunks.h"
#include "dsp/dynamics/GainComputers.h"
#include "dsp/dynamics/LinearReductionSmoothing.h"
#include "dsp/dynamics/NeveBlockDesign.h"
#include "dsp/dynamics/NeveDiodeBridgeModule.h"
#include "dsp/dynamics/NeveLoopState.h"
#include "dsp/dynamics/NeveOutputClipper.h"
#include "dsp/dynamics/SmoothedReduction.h"
#include "dsp/dynamics/SplitLevel.h"
#include "dsp/dynamics/StereoDcBlocker.h"
#include "dsp/primitives/ModuleCommon.h"

#include <algorithm>
#include <type_traits>

namespace kol::neve
{

/** The compressor's knee, dB. */
constexpr double compressorKneeDb = 0.7;
/** The limiter's reduction per dB over its threshold. */
constexpr double limiterReductionPerDb = 60.0;
/** The gain reduction above which the recovery memory charges, dB. */
constexpr double memoryChargeAboveDb = 1.5;

/** The smoothing of the models that smooth in dB. */
struct SmoothingInDb
{
    dynamics::SmoothedReduction smoothing;

    SmoothingInDb (const LoopState& st, const BlockDesign& d) noexcept
        : smoothing (st.grSmoothDb, d.aGr)
    {
    }
    dynamics::GainFactors step (const dynamics::ReductionParts& gr) noexcept { return smoothing.towards (gr); }
    double reductionDb() const noexcept { return smoothing.reductionDb; }
    void keep (LoopState& st) const noexcept { st.grSmoothDb = smoothing.reductionDb; }
};

/** The smoothing of the models that smooth the linear factor. */
struct SmoothingOfTheFactor
{
    dynamics::LinearReductionSmoothing smoothing;

    SmoothingOfTheFactor (const LoopState& st, const BlockDesign& d) noexcept
        : smoothing (st.grLinSmooth, d.aGr)
    {
    }
    dynamics::GainFactors step (const dynamics::ReductionParts& gr) noexcept
    {
        return { 1.0, smoothing.step (gr.total()) };
    }
    double reductionDb() const noexcept { return smoothing.reductionDb; }
    void keep (LoopState& st) const noexcept
    {
        st.grLinSmooth = smoothing.linear;
        st.grSmoothDb = smoothing.reductionDb;
    }
};

/** The per-sample loop of a block of a model, for the sections that are in: detector levels,
    section envelopes, gain computer, recovery memory, smoothing and gain, then each channel's
    gain stage, harmonic term, makeup, DC blocker and clipper. The model's table is a constant,
    so each of its parts is in the loop exactly when the table names it.

    A one-channel block computes the second channel's gain stage from the same input and copies
    the first channel's state to it before the block and after each sample, so the channel
    stands for both sides of the detector and of the clipper. */
template <const NeveModelTable& model, bool compressorIn, bool limiterIn>
void runLoop (
    const BlockDesign& d, LoopState& state, dynamics::StereoDcBlocker& dc, common::StereoPointers io, int n) noexcept
{
    using Smoothing = std::conditional_t<model.linearGainSmoothing, SmoothingOfTheFactor, SmoothingInDb>;
    constexpr bool limiterSensesOutput = limiterIn && model.limiterSensesOutput;

    // Locals for the block, so that nothing on the loop's path waits on a store to memory.
    LoopState st = state;
    dynamics::StereoDcBlocker blocker = dc;
    const bool mono = io.mono;
    if (mono)
        st.copyFirstChannel();
    float* const audio[2] = { io.left, io.right };
    const auto colour = dynamics::EvenHarmonicTerm::Design::of (d.aMs, model.harmonicFactor);

    for (int start = 0; start < n; start += dynamics::chunkSize)
    {
        const int end = std::min (n, start + dynamics::chunkSize);
        Smoothing smoothing (st, d);
        for (int i = start; i < end; ++i)
        {
            // 1. Detector levels.
            double sensed[2] = { st.fbSample[0], st.fbSample[1] };
            if constexpr (model.detectorHighPass)
            {
                for (int c = 0; c < 2; ++c)
                {
                    // hp' = h·hp + (1 - h)·fb, so fb - hp' = h·(fb - hp).
                    sensed[c] = d.highPass * (st.fbSample[c] - st.detectorHp[c]);
                    st.detectorHp[c] = st.fbSample[c] - sensed[c];
                }
            }
            const auto level = dynamics::SplitLevel::ofLarger (sensed[0], sensed[1]);

            // 2.-4. Section envelopes and the gain computer.
            const double memory = st.recoveryMemory.value;
            dynamics::ReductionParts gr;
            if constexpr (compressorIn)
            {
                const dynamics::EnvelopeStep env (st.envDb, level, d.compressor.attack, d.compressor.recovery (memory));
                st.envDb = env.value();
                gr = dynamics::ratioKneeReductionParts (env.less (d.compressorThresholdDb),
                    env.less (d.compressorThresholdDb - compressorKneeDb), d.k, compressorKneeDb);
            }
            if constexpr (limiterIn)
            {
                const auto limiterLevel
                    = limiterSensesOutput ? dynamics::SplitLevel::ofLarger (st.lastOut[0], st.lastOut[1]) : level;
                const dynamics::EnvelopeStep env (
                    st.limEnvDb, limiterLevel, d.limiter.attack, d.limiter.recovery (memory));
                st.limEnvDb = env.value();
                const double over = env.less (d.limiterThresholdDb);
                if constexpr (compressorIn)
                    gr = dynamics::ReductionParts::of (
                        std::max (gr.total(), over > 0.0 ? limiterReductionPerDb * over : 0.0));
                else if (over > 0.0)
                    gr = dynamics::ReductionParts::line (limiterReductionPerDb, over);
            }

            // 5. Recovery memory.
            st.recoveryMemory.update (gr.exceeds (memoryChargeAboveDb), d.aMem);

            // 6.-7. Smoothing and gain.
            const dynamics::GainFactors g = smoothing.step (gr);
            const double reductionDb = smoothing.reductionDb();

            // 8. Each channel's gain stage and harmonic term, makeup and DC blocker, then the
            // clipper, whose ceiling for the left channel takes the right channel's mean square
            // of the sample before.
            const double rightMeanSquareBefore = st.harmonic[1].meanSquare;
            for (int c = 0; c < 2; ++c)
                st.fbSample[c] = st.harmonic[c].process (double (audio[c][i]) * g.early, g.late, colour, reductionDb);
            lanes::Double2 o;
            o[0] = blocker.process (0, float (st.fbSample[0] * d.makeup));
            o[1] = mono ? o[0] : double (blocker.process (1, float (st.fbSample[1] * d.makeup)));
            if constexpr (model.outputClipper)
            {
                const double left = st.harmonic[0].meanSquare;
                o = OutputClipper::clip (
                    o, lanes::Double2 { left + rightMeanSquareBefore, left + st.harmonic[1].meanSquare });
            }
            st.lastOut[0] = float (o[0]);
            st.lastOut[1] = float (o[1]);
            audio[0][i] = float (o[0]);
            if (mono)
                st.copyFirstChannel();
            else
                audio[1][i] = float (o[1]);
        }
        smoothing.keep (st);
    }

    state = st;
    dc = blocker;
}

/** One block of a model: the loop for the sections that are in. */
template <const NeveModelTable& model>
void runBlock (
    const BlockDesign& d, LoopState& state, dynamics::StereoDcBlocker& dc, common::StereoPointers io, int n) noexcept
{
    if (d.compressor.in && d.limiter.in)
        runLoop<model, true, true> (d, state, dc, io, n);
    else if (d.compressor.in)
        runLoop<model, true, false> (d, state, dc, io, n);
    else if (d.limiter.in)
        runLoop<model, false, true> (d, state, dc, io, n);
    else
        runLoop<model, false, false> (d, state, dc, io, n);
}

} // namespace kol::neve

namespace kol
{

template <const NeveModelTable& model>
double NeveDiodeBridgeModule::runBlock (common::StereoPointers io, int n) noexcept
{
    jassert (&model == &table);
    neve::runBlock<model> (currentDesign(), state, dc, io, n);
    return state.grSmoothDb;
}

} // namespace kol
