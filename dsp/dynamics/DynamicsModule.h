#pragma once

#include "dsp/primitives/ModuleCommon.h"
#include "dsp/primitives/ParameterHandle.h"

#include <atomic>

namespace kol
{

/** The frame every compressor and limiter shares: model ID, bypass, the gain-reduction reading
    and recovery from a processing state that became non-finite. A model adds its parameters,
    its state and its per-sample loop. */
class DynamicsModule : public Module
{
public:
    /** The model ID, which is also the parameter prefix. */
    juce::String modelId() const override { return id; }
    /** Stores the rate, computes the rate-only coefficients and resets. */
    void prepare (double newSampleRate, int maximumBlockSize, int numChannels) override;
    /** Bypass test, the model's loop on channels 0 and 1, then one exchange into grDb. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) final;
    /** The gain-reduction reading in dB. */
    const std::atomic<float>* grMeter() const override { return &grDb; }
    /** True while "<model ID>.bypass" is below 0.5 (and without a tree). */
    bool isActive() const override;

protected:
    explicit DynamicsModule (const char* modelIdentifier);

    /** Coefficients that depend on the sample rate alone (called by prepare before reset). */
    virtual void prepareForRate() { }
    /** Runs an active block of n samples (n is 0 for a buffer without channels) and returns
        the smoothed gain reduction after its last sample. */
    virtual double processActive (common::StereoPointers io, int n, const ProcessContext& context) = 0;
    /** True while every processing state value is finite. */
    virtual bool stateIsFinite() const = 0;

    /** Rate of the last prepare. */
    double sampleRate = 44100.0;
    /** Current gain reduction in dB for the meters; written once per block. */
    std::atomic<float> grDb { 0.0f };

private:
    juce::String id;
    ParameterHandle bypass;
};

} // namespace kol
