#pragma once

#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/LimiterCore.h"

namespace kol
{

/** What distinguishes one limiter-core model from another: its fixed core settings and how its
    panel parameters map onto the core's record. */
struct LimiterModelTable
{
    const char* modelId; ///< model ID and parameter prefix
    LimiterCore::P fixed; ///< the fields the panel does not set
    const float* ratios; ///< ratio of each "ratio" choice (1e9 = infinite)
    int numRatios; ///< entries in ratios
    int fallbackRatio; ///< index used when the parameter is missing
    float infiniteRatioSlope; ///< slope of ratios of 1e8 and more
    float thresholdOffsetDb; ///< added to the "threshold" control
    float thresholdMinDb; ///< lower clamp of the resulting threshold
    float thresholdMaxDb; ///< upper clamp of the resulting threshold
    float thresholdFallback; ///< control value used when the parameter is missing
    bool hasOutputGain; ///< reads "outputGain" (dB) into the record
    float overEasyKneeDb; ///< above 0: the "overEasy" switch (on when missing) selects this knee
    const float* decaysMs; ///< non-null: the "decay" choice selects the release time
    int numDecays; ///< entries in decaysMs
    int fallbackDecay; ///< index used when the parameter is missing
    bool hasGate; ///< reads "gateOn" and "gateThreshold" into the expander
    float gateOffsetDb; ///< added to the "gateThreshold" control
    float gateThresholdFallback; ///< control value used when the parameter is missing
    float gateRangeDb; ///< expander range while the gate is on
};

/** A limiter-slot model built on one LimiterCore; the model is entirely its table. */
class LimiterCoreModule : public DynamicsModule
{
public:
    /** Clears the core's state. */
    void reset() override;

protected:
    explicit LimiterCoreModule (const LimiterModelTable& modelTable);

private:
    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;
    LimiterCore::P record() const noexcept;

    const LimiterModelTable& table;
    LimiterCore core;
    ParameterHandle threshold, ratio, outputGain, overEasy, decay, gateOn, gateThreshold;
};

} // namespace kol
