#pragma once

#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/EvenHarmonicTerm.h"
#include "dsp/dynamics/ReleaseMemory.h"
#include "dsp/dynamics/StereoDcBlocker.h"

#include <array>
#include <memory>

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

/** The Neve diode-bridge compressor/limiter: compressor and limiter sections on one linked
    feedback detector, program-dependent automatic recovery, a gain-dependent even-harmonic
    term and a 4 Hz DC blocker. The models differ only by their table. */
class NeveDiodeBridgeModule : public DynamicsModule
{
public:
    /** Out of line, where the block settings are a complete type. */
    ~NeveDiodeBridgeModule() override;

    /** Envelopes back to -120 dB, every other state value to 0. */
    void reset() override;

protected:
    explicit NeveDiodeBridgeModule (const NeveModelTable& modelTable);

private:
    struct Section;
    struct Settings;

    void prepareForRate() override;
    double processActive (common::StereoPointers io, int n, const ProcessContext& context) override;
    bool stateIsFinite() const override;
    /** The raw control values a block's settings are designed from, in reading order. */
    using Controls = std::array<float, 9>;

    /** The block's settings, designed again only when a control or the rate changed. */
    const Settings& currentSettings() noexcept;
    /** Coefficients and constants for a set of control values at the current rate. */
    Settings design (const Controls& controls) const noexcept;
    /** The per-sample loop of one block, in the shape its settings call for. */
    template <typename Shape> void runLoop (common::StereoPointers io, int n, const Settings& s) noexcept;

    const NeveModelTable& table;
    ParameterHandle compIn, compThreshold, compRatio, compRecovery, compMakeup;
    ParameterHandle limIn, limThreshold, limAttack, limRecovery;
    std::unique_ptr<Settings> settings; // made with the module, so designing never allocates
    Controls designedFor {};
    bool settingsCurrent = false;

    double envDb = -120.0;
    double limEnvDb = -120.0;
    double grSmoothDb = 0.0;
    double grLinSmooth = 0.0;
    dynamics::ReleaseMemory recoveryMemory;
    double fbSample[2] {};
    double detectorHp[2] {};
    double lastOut[2] {};
    dynamics::EvenHarmonicTerm harmonic[2];
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
