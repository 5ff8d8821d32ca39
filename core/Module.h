#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace kol
{

/** Per-block record handed to every module. */
struct ProcessContext
{
    double sampleRate = 0.0; ///< the processor's current sample rate in Hz
    int numSamples = 0; ///< samples in this block
    bool midSide = false; ///< the chain runs on mid/side signals
    bool dualMono = false; ///< the two channels are independent mono signals
    bool nonRealtime = false; ///< the host renders offline
};

/** One modelled device stage. Prepared off the audio thread, processed on it. */
class Module
{
public:
    virtual ~Module() = default;

    /** Family and model joined by a dot ("eq.neve1073"); also the parameter prefix. */
    virtual juce::String modelId() const = 0;
    /** Stores the rate, sizes what depends on it and, as a rule, resets. Never on the audio thread. */
    virtual void prepare (double sampleRate, int maximumBlockSize, int numChannels) = 0;
    /** Clears the processing state without touching parameters. */
    virtual void reset() = 0;
    /** Processes the buffer in place; handles its own bypass; never allocates, locks or waits. */
    virtual void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) = 0;
    /** Processing delay in samples at the prepared rate. */
    virtual int latencySamples() const { return 0; }
    /** The processing delay the module will have once prepared at the rate; known before
        prepare, so a host can be told before it activates. Most modules' delay is fixed by
        their design. */
    virtual int latencySamplesAt (double sampleRate) const
    {
        juce::ignoreUnused (sampleRate);
        return latencySamples();
    }
    /** The module's gain-reduction reading in dB, or null. */
    virtual const std::atomic<float>* grMeter() const { return nullptr; }
    /** Whether the module processes audio. */
    virtual bool isActive() const = 0;
    /** Called once by the rack's chain builder after apvts is set and before prepare. */
    virtual void linkParameters() { }

    /** The parameter's current plain value, or the fallback without a tree or for an unknown ID.
        Lock-free and allocation-free. */
    float value (const juce::String& parameterId, float fallback) const;

    /** The owner's parameter tree; null until the owner sets it. Outlives the module. */
    juce::AudioProcessorValueTreeState* apvts = nullptr;
};

} // namespace kol
