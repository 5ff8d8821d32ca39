#pragma once

#include "dsp/dynamics/DetectorLevel.h"
#include "dsp/dynamics/FeedbackDetector.h"
#include "dsp/dynamics/StereoDcBlocker.h"
#include "dsp/primitives/BlockMath.h"
#include "dsp/primitives/ModuleCommon.h"

#include <cmath>

namespace kol::dynamics
{

/** What the detector senses, as a level in dB less a reduction in dB. The recursions take the
    two apart so that the reduction, the last value their loop produces, enters as late as it
    can. */
struct SensedLevel
{
    double levelDb;
    double lessDb;

    /** The sensed level itself. */
    double value() const noexcept { return levelDb - lessDb; }

    /** True when the sensed level is above the envelope (the envelope attacks). */
    bool isAbove (double envelopeDb) const noexcept { return levelDb - envelopeDb > lessDb; }

    /** One step of a one-pole envelope towards the sensed level, the step being the share
        `towards` = 1 - c of the distance, less `offsetDb`: envelope + (1 - c)·(level - envelope)
        - offset, arranged so that lessDb, which the recursion produces last, costs one product
        and one difference. */
    double stepEnvelope (double envelopeDb, double towards, double offsetDb) const noexcept
    {
        return ((envelopeDb - offsetDb) + towards * (levelDb - envelopeDb)) - towards * lessDb;
    }
};

/** A stretch of samples of a linked feedback design whose output is an input-only shaping
    stage times one gain for both channels, y = s(x)·g, run in three passes so that no
    logarithm or exponential sits in the per-sample recursion:
    1. the model's shaping stage writes s(x) for the chunk into shaped(), and measure() takes
       the larger magnitude per sample and its level in dB, four samples at a time;
    2. the model's envelope, gain computer and smoothing run sample by sample, reading the
       detector's level through levelAfter() and storing each smoothed reduction;
    3. finish() turns the reductions into gains in one vector pass, writes y·outputGain
       through the DC blocker and leaves the last y in the detector.
    The level of s·g in dB is the level of s less the reduction, which the recursion already
    holds. run() drives the three passes over a block. */
class ShapedFeedbackChunk
{
public:
    /** Samples per chunk; the arrays live on the audio thread's stack. */
    static constexpr int maxSize = 128;

    /** Runs n samples of io in chunks. shape (input, shaped, len) writes the shaping stage's
        output for len input samples of one channel; recursion (SensedLevel) advances the model's
        state by one sample for the detector's level and returns the smoothed reduction
        after it. The output goes through the DC blocker after outputGain. */
    template <typename Shape, typename Recursion>
    static void run (common::StereoPointers io, int n, const Shape& shape, Recursion& recursion, double outputGain,
        StereoDcBlocker& dc, FeedbackDetector& feedback) noexcept
    {
        // A copy the compiler can keep in registers for the whole block: the caller's object
        // is reachable from outside and would be stored and reloaded every sample.
        Recursion step = recursion;
        const bool mono = io.mono;
        float* const channels[2] = { io.left, io.right };
        ShapedFeedbackChunk chunk;

        for (int start = 0; start < n; start += maxSize)
        {
            const int len = n - start < maxSize ? n - start : maxSize;
            for (int c = 0; c < (mono ? 1 : 2); ++c)
                shape (static_cast<const float*> (channels[c] + start), chunk.shaped (c), len);
            chunk.measure (len, mono);

            // The chunk's first sample senses the previous chunk's last output as it is.
            double reduction = step (SensedLevel { double (levelDb (float (feedback.magnitude (mono)))), 0.0 });
            chunk.setReduction (0, reduction);
            for (int i = 1; i < len; ++i)
            {
                reduction = step (chunk.levelAfter (i - 1, reduction));
                chunk.setReduction (i, reduction);
            }

            float* const out[2] = { channels[0] + start, channels[1] + start };
            chunk.finish (len, mono, out, outputGain, dc, feedback);
        }
        recursion = step;
    }

    /** The shaped samples of channel c (0 or 1), filled by the model before measure(). */
    float* shaped (int c) noexcept { return shapedSamples[c]; }

    /** The larger shaped magnitude of each of the first n samples (channel 0 alone for a
        one-channel block) and its level in dB. */
    void measure (int n, bool mono) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const float left = std::abs (shapedSamples[0][i]);
            const float right = mono ? left : std::abs (shapedSamples[1][i]);
            peaks[i] = left > right ? left : right;
        }
        blockmath::levelDbBlock (peaks, peakLevels, n);
    }

    /** The level the detector senses at sample i + 1 of the chunk: that of shaped sample i
        times the gain of `reductionDb`, the smoothed reduction after sample i.
        Subtracting the reduction from the shaped level leaves out only the 1e-9 offset of the
        level rule against the gain, under a float unit of the result from -50 dB up. Below,
        the product is measured as it is; from -121 dB down (and for a gain of 0, from
        100 dB of reduction) the rule's -120 dB floor holds exactly. */
    SensedLevel levelAfter (int i, double reductionDb) const noexcept
    {
        const double shaped = peakLevels[i];
        if (shaped - reductionDb >= -50.0)
            return { shaped, reductionDb };
        const float r = float (reductionDb);
        if (shaped - reductionDb < -121.0 || !(r < 100.0f))
            return { -120.0, 0.0 };
        return { double (levelDb (float (double (peaks[i]) * double (common::gainFromReduction (r))))), 0.0 };
    }

    /** Keeps the smoothed reduction after sample i. */
    void setReduction (int i, double reductionDb) noexcept { gains[i] = float (reductionDb); }

    /** Converts the n kept reductions to gains, writes y·outputGain through the DC blocker to
        out[c] for each channel (channel 0 alone when mono) and leaves the last y of each
        channel in the detector. */
    void finish (int n, bool mono, float* const out[2], double outputGain, StereoDcBlocker& dc,
        FeedbackDetector& feedback) noexcept
    {
        if (n <= 0)
            return;
        blockmath::gainFromReductionBlock (gains, gains, n);

        const double lastGain = gains[n - 1];
        feedback.sample[0] = double (shapedSamples[0][n - 1]) * lastGain;
        if (!mono)
            feedback.sample[1] = double (shapedSamples[1][n - 1]) * lastGain;

        // The gains first, over whole arrays the compiler can vectorise; then the blockers,
        // both channels side by side.
        const int channels = mono ? 1 : 2;
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                shapedSamples[c][i] = float (double (shapedSamples[c][i]) * double (gains[i]) * outputGain);

        const float* const produced[2] = { shapedSamples[0], shapedSamples[1] };
        dc.processBlock (produced, out, n, mono);
    }

private:
    alignas (16) float shapedSamples[2][maxSize];
    alignas (16) float peaks[maxSize];
    alignas (16) float peakLevels[maxSize];
    alignas (16) float gains[maxSize]; // reductions until finish() converts them
};

} // namespace kol::dynamics
