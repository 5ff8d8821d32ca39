#pragma once

#include "core/BypassDelay.h"
#include "dsp/primitives/Oversampler4x.h"
#include "dsp/primitives/ParameterHandle.h"
#include "dsp/tape/TapeMachineConstants.h"
#include "dsp/tape/TapeSections.h"
#include "dsp/tape/WowFlutter.h"

#include <array>
#include <vector>

namespace kol
{

/** The tape-machine algorithm both tape modules share: four-times oversampled saturation,
    the speed-dependent tape response, wow and flutter as a modulated short delay, the blend
    with the saturated signal (delayed by the same rest delay, so the two meet in time at
    every mix) and a drive-compensated output gain. Reports the oversampler's latency plus
    the rest delay, which depends on the rate alone, and keeps it while bypassed. The models
    differ only in their constants table. */
class TapeMachineModule : public Module
{
public:
    /** The machine's constants outlive the module (they are static tables). */
    explicit TapeMachineModule (const TapeMachineConstants& machineConstants);
    ~TapeMachineModule() override;

    /** The model ID of the constants table. */
    juce::String modelId() const override;
    /** Stores the rate, sizes the oversampler for the block size and the rings for the rate's
        rest delay, clears every channel and restarts the wow and flutter phases. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the oversampler, every channel and the bypass delay; coefficients, caches and
        phases stay. */
    void reset() override;
    /** Processes channels 0 and 1 (further channels untouched), in pieces no longer than the
        prepared block size. While bypassed the output is the input delayed by the latency;
        untouched before prepare. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** latencySamplesAt the prepared rate (44.1 kHz before prepare), also while bypassed. */
    int latencySamples() const override;
    /** The oversampler's latency rounded up to whole samples plus the rest delay of the blend
        at the rate (see tape::restDelaySamples); no parameter moves it. */
    int latencySamplesAt (double sampleRate) const override;
    /** False while the bypass parameter is at 0.5 or above. */
    bool isActive() const override;

    /** The constants this machine runs on. */
    const TapeMachineConstants& constants() const noexcept { return machine; }
    /** Its wow and flutter, as deep as the control's range reaches. */
    const tape::WowFlutterShape& wowFlutter() const noexcept { return wowFlutterShape; }
    /** How many times the sections have been designed since construction. */
    int sectionDesigns() const noexcept { return designCount; }

private:
    struct Channel
    {
        TapeSections sections;
        std::vector<float> ring; ///< the tape response, read modulated
        std::vector<float> saturated; ///< the saturated signal, read at rest
        int writeIndex = 0;

        void reset() noexcept;
    };

    struct BlockSettings
    {
        double inputGain;
        float outputGain;
        float mix;
        tape::ModulatedDelay delay;
    };

    void saturate (float* const* channels, int numChannels, int numSamples, double inputGain) noexcept;
    void delayAndMix (float* const* channels, int numChannels, int numSamples, const BlockSettings& s) noexcept;
    void clearState() noexcept;
    int oversamplerLatency() const noexcept;

    const TapeMachineConstants& machine;
    const tape::WowFlutterShape wowFlutterShape;
    double sampleRate = 44100.0;
    int restDelay; ///< at the prepared rate
    int ringMask = 0; ///< ring size − 1; 0 before prepare
    Oversampler4x oversampler;
    BypassDelay bypassDelay;
    std::array<Channel, 2> channels;
    int cachedSpeed = -1;
    float cachedHeadBump = -1.0f;
    double wowPhase = 0.0;
    double flutterPhase = 0.0;
    int designCount = 0;

    ParameterHandle driveParam, outputParam, speedParam, mixParam, wowFlutterParam, headBumpParam, bypassParam;
};

} // namespace kol
