#pragma once

#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ModuleCommon.h"
#include "dsp/primitives/SectionBlocks.h"

#include <array>
#include <cmath>

namespace kol
{

/** One channel of a shelved preamp (Neve 1073, API 312): a low-shelf pre-emphasis before the
    curve and a de-emphasis after it, then a one-pole smoothing low-pass and a DC blocker. */
struct PreampChannel
{
    Biquad preEmphasis; ///< before the curve
    Biquad deEmphasis;  ///< after the curve
    double smoothing = 0.0;  ///< one-pole low-pass state
    double weight = 0.0;     ///< low-frequency weight state (API 312 only)
    common::DcBlocker dc;    ///< output DC blocker

    /** The smoothing low-pass and the DC blocker on the gained sample z. */
    float finish (float z, double smoothingCoeff, double dcCoeff) noexcept
    {
        smoothing += (double (z) - smoothing) * smoothingCoeff;
        return dc.process (static_cast<float> (smoothing), dcCoeff);
    }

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
            || ! std::isfinite (smoothing + weight + dc.in + dc.out))
            reset();
    }
};

/** The two channels of a shelved preamp with the cache of the shelf gain they were designed for. */
struct PreampChannels
{
    std::array<PreampChannel, 2> channels;
    bool dirty = true;         ///< shelves must be redesigned on the next block
    float cachedShelfDb = -999.0f; ///< pre-emphasis gain of the last design

    /** Designs both channels' shelves when dirty or when the pre-emphasis gain changed. */
    void updateShelves (double sampleRate, double cornerHz, float preDb, float deDb) noexcept
    {
        if (! dirty && preDb == cachedShelfDb)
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
        outputStep (channel, sample) per sample. The curve is memoryless, so the passes give
        what the stages give sample by sample; each pass runs both channels side by side so
        that their recursions overlap. Broken memories are cleared at the end. */
    template <typename Curve, typename OutputStep>
    void process (float* left, float* right, int n, Curve&& curve, OutputStep&& outputStep) noexcept
    {
        if (right == nullptr)
        {
            processInPlace (channels[0].preEmphasis, left, n);
            curve (left, n);
            // A local copy keeps the memories in registers for the loop.
            PreampChannel a = channels[0];
            for (int i = 0; i < n; ++i)
                left[i] = outputStep (a, left[i]);
            channels[0] = a;
            channels[0].recoverIfBroken();
            return;
        }

        processInPlace (channels[0].preEmphasis, channels[1].preEmphasis, left, right, n);
        curve (left, n);
        curve (right, n);
        PreampChannel a = channels[0], b = channels[1];
        for (int i = 0; i < n; ++i)
        {
            left[i] = outputStep (a, left[i]);
            right[i] = outputStep (b, right[i]);
        }
        channels[0] = a;
        channels[1] = b;
        for (auto& ch : channels)
            ch.recoverIfBroken();
    }

    /** Both preamps' shelves use this cookbook slope. */
    static constexpr double shelfSlope = 0.9;
};

/** Rate-dependent coefficients of a preamp's output stage. */
struct PreampRateCoefficients
{
    double dc = 0.999;        ///< pole of the 3 Hz DC blocker
    double smoothing = 0.1;   ///< step of the output smoothing low-pass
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
