#pragma once

#include "dsp/primitives/ModuleCommon.h"

namespace kol
{

/** Feed-forward compressor engine of the limiter-slot models: detector, envelope, soft-knee
    gain computer with an optional downward expander, gain smoothing, output gain and two
    colouring terms. It holds state only; the settings arrive every block. */
class LimiterCore
{
public:
    /** The settings of one block. */
    struct P
    {
        float thresholdDb = 0.0f; ///< threshold, dBFS
        float slope = 0.0f; ///< dB of reduction per dB over threshold (1 - 1/ratio)
        float kneeDb = 0.0f; ///< half width of the soft knee, dB
        float attackMs = 0.0f; ///< attack time constant (used as at least 0.05 ms)
        float releaseMs = 0.0f; ///< release time constant (used as at least 1 ms)
        float outputGainDb = 0.0f; ///< output gain, dB
        float drive = 0.0f; ///< amount of a fixed x·|x| term after the gain stage
        bool rmsDetect = false; ///< detect the RMS value instead of the peak
        bool programAttack = false; ///< attack time shortens the further the envelope is over
        float releaseRateDbPerSec = 0.0f; ///< above 0: linear release at this rate
        float maxGrDb = 0.0f; ///< ceiling of the gain reduction, dB
        float grShape2 = 0.0f; ///< x·|x| colour that grows with gain reduction
        float grShape3 = 0.0f; ///< x³ colour that grows with gain reduction
        float gateThresholdDb = 0.0f; ///< expander threshold, dBFS
        float gateRangeDb = 0.0f; ///< most expander reduction, dB; 0 = expander off
    };

    /** Sets the rate and resets. */
    void prepare (double newSampleRate) noexcept;
    /** Envelope back to -120 dB, everything else to 0; the rate stays. */
    void reset() noexcept;
    /** Processes channel 0 and, when present, channel 1 in place (n samples) and returns the
        smoothed gain reduction after the last sample. */
    float run (common::StereoPointers io, int n, const P& p) noexcept;
    /** True while the state holds finite values. */
    bool isFinite() const noexcept;

private:
    /** Everything run needs that stays fixed for a block, worked out once. */
    struct BlockConstants
    {
        double aAtt, oneMinusAtt; ///< fixed attack coefficient and its complement
        double aRel, oneMinusRel; ///< exponential release coefficient and its complement
        double aGr, oneMinusGr; ///< gain smoothing
        double aRms, oneMinusRms; ///< RMS averaging
        double aSlowAttack, oneMinusSlowAttack; ///< program attack while p is at most 10 (15 ms)
        double aFastAttack, oneMinusFastAttack; ///< program attack once p is over 30 (3 ms)
        double ms, quarterMs, msSquared48th; ///< one sample in ms, and the rational step's terms of it
        double steepShift, gentleShift; ///< attack ms + ms/4 at envelope 0 dB on the 25 - p and 9 - p/5 segments
        bool rationalAttack; ///< every program attack step is small enough for the rational step
        double g0; ///< output gain
        double threshold, slope, kneeDb; ///< gain computer
        double releaseStep; ///< linear release per sample, dB (0: exponential release)
        double gateThreshold, gateRange, maxGr; ///< expander and ceiling
        double drive, shape2, shape3; ///< the colouring terms
        bool programAttack, rmsDetect, gate, colour;
    };

    /** The constants of a record, reworked only when a setting or the rate changed. */
    const BlockConstants& constantsFor (const P& p) noexcept;
    /** Works the constants of a record out from scratch. */
    BlockConstants computeConstants (const P& p) const noexcept;
    /** The envelope after one level. */
    template <bool programAttack, bool linearRelease>
    double envelopeStep (double env, double level, const BlockConstants& k) const noexcept;
    /** The detector's value for one peak, advancing the mean square. */
    static float detectorValue (float peak, const BlockConstants& k, double& power) noexcept;
    /** The envelope, gain computer and smoothing over n levels, storing each smoothed reduction;
        turns the next chunk's nextCount peaks into detector values on the way. */
    template <bool programAttack, bool linearRelease>
    void reductions (
        const float* levels, int n, const BlockConstants& k, double* smoothed, float* next, int nextCount) noexcept;

    double sampleRate = 44100.0;
    double envDb = -120.0;
    double grSmoothDb = 0.0;
    double rmsPower = 0.0;

    BlockConstants constants {}; ///< of constantsSettings at sampleRate, while constantsValid
    P constantsSettings;
    bool constantsValid = false;
};

} // namespace kol
