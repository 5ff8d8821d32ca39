#pragma once

namespace kol
{

/** The constants that make one model of the Neve diode-bridge family. */
struct NeveModelTable
{
    /** Fast and slow time constants (s) of an automatic recovery. */
    struct AutoPair
    {
        double fastSeconds, slowSeconds;
    };

    const char* modelId; ///< model ID and parameter prefix
    const char* limiterThresholdName; ///< parameter name of the limiter threshold
    bool hasLimiterAttack; ///< reads "limAttackMs" (else the fixed limiter attack)
    double compressorAttackMs; ///< compressor attack time constant
    double fixedLimiterAttackMs; ///< limiter attack without the parameter
    AutoPair compressorA1, compressorA2; ///< compressor automatic recoveries
    AutoPair limiterA1, limiterA2; ///< limiter automatic recoveries
    bool detectorHighPass; ///< both sections sense through a 40 Hz high-pass
    bool limiterSensesOutput; ///< the limiter senses the final output, after makeup
    double harmonicFactor; ///< even-harmonic amount per dB of gain reduction
    bool linearGainSmoothing; ///< smooth the linear factor (with a 40 dB ceiling)
    bool outputClipper; ///< a soft clipper after the DC blocker
};

} // namespace kol
