#pragma once

#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/BiquadPair.h"
#include "dsp/primitives/ModuleCommon.h"

#include <array>
#include <cmath>

namespace kol
{

/** One channel of a shelved preamp (Neve 1073, API 312): a low-shelf pre-emphasis before the
    curve and a de-emphasis after it, then a one-pole smoothing low-pass and a DC blocker. */
struct PreampChannel
{
    Biquad preEmphasis; ///< before the curve
    Biquad deEmphasis; ///< after the curve
    double smoothing = 0.0; ///< one-pole low-pass state
    double weight = 0.0; ///< low-frequency weight state (API 312 only)
    common::DcBlocker dc; ///< output DC blocker

    /** Clears every memory; coefficients stay. */
    void reset() noexcept
    {
        preEmphasis.reset();
        deEmphasis.reset();
        smoothing = weight = 0.0;
        dc.reset();
    }

    /** Non-finite input leaves the recursive memories non-finite for ever: clear them so the
        next block starts from silence. */
    void recoverIfBroken() noexcept
    {
        if (preEmphasis.stateIsBroken() || deEmphasis.stateIsBroken()
            || !std::isfinite (smoothing + weight + dc.in + dc.out))
            reset();
    }
};

/** The output-stage memories of both channels of a shelved preamp, one per lane, for a block. */
struct PreampLanes
{
    BiquadPair deEmphasis; ///< after the curve
    __m128d smoothing, weight, dcIn, dcOut;

    /** Takes the two channels' memories. */
    PreampLanes (const PreampChannel& l, const PreampChannel& r) noexcept
        : deEmphasis (l.deEmphasis, r.deEmphasis)
        , smoothing (lanes::pairOf (l.smoothing, r.smoothing))
        , weight (lanes::pairOf (l.weight, r.weight))
        , dcIn (lanes::pairOf (l.dc.in, r.dc.in))
        , dcOut (lanes::pairOf (l.dc.out, r.dc.out))
    {
    }

    /** The smoothing low-pass and the DC blocker on the gained samples z (floats in the two
        low lanes, as is the result). */
    __m128 finish (__m128 z, __m128d smoothingCoeff, __m128d dcCoeff) noexcept
    {
        smoothing = _mm_add_pd (smoothing, _mm_mul_pd (_mm_sub_pd (_mm_cvtps_pd (z), smoothing), smoothingCoeff));
        const __m128d q = _mm_cvtps_pd (_mm_cvtpd_ps (smoothing));
        const __m128d y = _mm_add_pd (_mm_sub_pd (q, dcIn), _mm_mul_pd (dcCoeff, dcOut));
        dcIn = q;
        dcOut = y;
        return _mm_cvtpd_ps (y);
    }

    /** Hands one lane's memories (0 low, 1 high) back to its channel. */
    void store (PreampChannel& channel, int lane) const noexcept
    {
        deEmphasis.store (channel.deEmphasis, lane);
        channel.smoothing = lanes::get (smoothing, lane);
        channel.weight = lanes::get (weight, lane);
        channel.dc.in = lanes::get (dcIn, lane);
        channel.dc.out = lanes::get (dcOut, lane);
    }
};

/** The two channels of a shelved preamp with the cache of the shelf gain they were designed for. */
struct PreampChannels
{
    std::array<PreampChannel, 2> channels;
    bool dirty = true; ///< shelves must be redesigned on the next block
    float cachedShelfDb = -999.0f; ///< pre-emphasis gain of the last design

    /** Designs both channels' shelves when dirty or when the pre-emphasis gain changed. */
    void updateShelves (double sampleRate, double cornerHz, float preDb, float deDb) noexcept
    {
        if (!dirty && preDb == cachedShelfDb)
            return;

        dirty = false;
        cachedShelfDb = preDb;
        for (auto& ch : channels)
        {
            ch.preEmphasis.lowShelf (sampleRate, cornerHz, preDb, shelfSlope);
            ch.deEmphasis.lowShelf (sampleRate, cornerHz, deDb, shelfSlope);
        }
    }

    /** Clears every channel and forces a redesign. */
    void reset() noexcept
    {
        for (auto& ch : channels)
            ch.reset();
        dirty = true;
    }

    /** Runs a block through channel 0 and, when right is not null, channel 1, in place and in
        three passes: the pre-emphasis shelves, then curve (samples, n) on each channel, then
        outputStep (lanes, v) per frame, on a PreampLanes and the curve's outputs in the two
        low float lanes, returning the frame's outputs the same way. The curve is memoryless,
        so the passes give what the stages give sample by sample. Broken memories are cleared
        at the end. */
    template <typename Curve, typename OutputStep>
    void process (float* left, float* right, int n, Curve&& curve, OutputStep&& outputStep) noexcept
    {
        if (right == nullptr)
            runPasses<false> (left, left, n, curve, outputStep);
        else
            runPasses<true> (left, right, n, curve, outputStep);
    }

    /** Both preamps' shelves use this cookbook slope. */
    static constexpr double shelfSlope = 0.9;

private:
    // A mono block runs channel 0 in both lanes and keeps the low lane only.
    template <bool stereo, typename Curve, typename OutputStep>
    void runPasses (float* left, float* right, int n, Curve& curve, OutputStep& outputStep) noexcept
    {
        PreampChannel& l = channels[0];
        PreampChannel& r = channels[stereo ? 1 : 0];

        BiquadPair preEmphasis (l.preEmphasis, r.preEmphasis);
        for (int i = 0; i < n; ++i)
            storeFrame<stereo> (_mm_cvtpd_ps (preEmphasis.process (lanes::load (left[i], right[i]))), left, right, i);
        preEmphasis.store (l.preEmphasis, 0);
        if constexpr (stereo)
            preEmphasis.store (r.preEmphasis, 1);

        curve (left, n);
        if constexpr (stereo)
            curve (right, n);

        PreampLanes output (l, r);
        for (int i = 0; i < n; ++i)
            storeFrame<stereo> (outputStep (output, _mm_setr_ps (left[i], right[i], 0.0f, 0.0f)), left, right, i);
        output.store (l, 0);
        l.recoverIfBroken();
        if constexpr (stereo)
        {
            output.store (r, 1);
            r.recoverIfBroken();
        }
    }

    template <bool stereo> static void storeFrame (__m128 frame, float* left, float* right, int i) noexcept
    {
        if constexpr (stereo)
            lanes::store (frame, left[i], right[i]);
        else
            left[i] = _mm_cvtss_f32 (frame);
    }
};

/** Rate-dependent coefficients of a preamp's output stage. */
struct PreampRateCoefficients
{
    double dc = 0.999; ///< pole of the 3 Hz DC blocker
    double smoothing = 0.1; ///< step of the output smoothing low-pass
    double weightPole = 0.995; ///< pole of the low-frequency weight (API 312 only)

    /** exp(−2π·3/fs), 1 − exp(−2π·smoothingHz/fs), exp(−2π·120/fs). */
    static PreampRateCoefficients make (double sampleRate, double smoothingHz) noexcept
    {
        constexpr double twoPi = 6.283185307179586476925286766559;
        return { std::exp (-twoPi * 3.0 / sampleRate), 1.0 - std::exp (-twoPi * smoothingHz / sampleRate),
            std::exp (-twoPi * 120.0 / sampleRate) };
    }
};

} // namespace kol
