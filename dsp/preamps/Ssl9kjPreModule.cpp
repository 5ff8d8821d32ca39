/*
 * Applies a memoryless gain to each sample, plus a small squared term once the gain is above the
 * reference. Everything is worked out from the parameters at the start of the block, so prepare()
 * and reset() have no work to do.
 */
#include "dsp/preamps/Ssl9kjPreModule.h"

#include "dsp/primitives/ModuleCommon.h"

#include <cmath>

namespace kol
{

Ssl9kjPreModule::Ssl9kjPreModule()
    : gainParam ("preamp.ssl9kj.gain")
    , padParam ("preamp.ssl9kj.pad")
    , polarityParam ("preamp.ssl9kj.polarity")
    , bypassParam ("preamp.ssl9kj.bypass")
{
}

Ssl9kjPreModule::~Ssl9kjPreModule() = default;

juce::String Ssl9kjPreModule::modelId() const
{
    return "preamp.ssl9kj";
}

void Ssl9kjPreModule::prepare (double, int, int) { }

void Ssl9kjPreModule::reset() { }

bool Ssl9kjPreModule::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

void Ssl9kjPreModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    float offsetDb = gainParam.read (*this, referenceGainDb) - referenceGainDb;
    // The pad lowers the offset before the curvature is derived from it: a gain of 60 with the pad
    // in gives −5 dB and therefore no curvature.
    if (padParam.read (*this, 0.0f) > 0.5f)
        offsetDb -= 20.0f;

    float k = common::gainFromDb (offsetDb);
    if (polarityParam.read (*this, 0.0f) > 0.5f)
        k = -k;
    // Zero at or below the reference, 0.002 at 10 dB above it.
    const float curvature = 0.002f * std::fmax (offsetDb, 0.0f) / 10.0f;

    // Unity gain without curvature leaves every sample as it is.
    if (k == 1.0f && curvature == 0.0f)
        return;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float* samples = buffer.getWritePointer (c);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float y = samples[i] * k;
            // Multiplying by |y| keeps the sign, so both half-waves bend alike: with curvature
            // 0.002, ±0.5 becomes ±0.5005.
            samples[i] = curvature * y * std::abs (y) + y;
        }
    }
}

} // namespace kol
