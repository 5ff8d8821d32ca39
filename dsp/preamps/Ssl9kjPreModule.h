#pragma once

#include "dsp/primitives/ParameterHandle.h"

namespace kol
{

/** Preamp slot, modelled on the SSL 9000 J mic preamp: a clean gain referenced to 45 dB, with
    pad, polarity and a faint level-dependent curvature above the reference. Stateless; the
    only module that processes every channel of the buffer. */
class Ssl9kjPreModule final : public Module
{
public:
    Ssl9kjPreModule();
    ~Ssl9kjPreModule() override;

    /** "preamp.ssl9kj". */
    juce::String modelId() const override;
    /** Nothing to prepare. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Nothing to clear. */
    void reset() override;
    /** Applies the gain and curvature to every channel. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while the bypass parameter is at 0.5 or above. */
    bool isActive() const override;

    /** The gain at which the preamp is an exact pass-through. */
    static constexpr float referenceGainDb = 45.0f;

private:
    ParameterHandle gainParam, padParam, polarityParam, bypassParam;
};

} // namespace kol
