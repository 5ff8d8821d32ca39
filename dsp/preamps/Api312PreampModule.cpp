#include "dsp/preamps/Api312PreampModule.h"

#include "dsp/primitives/SaturationCurves.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr double shelfHz = 150.0;
constexpr double smoothingHz = 60000.0;
} // namespace

Api312PreampModule::Api312PreampModule()
    : gainParam ("preamp.api312.gain")
    , padParam ("preamp.api312.pad")
    , polarityParam ("preamp.api312.polarity")
    , ratioParam ("preamp.api312.ratio31")
    , outputParam ("preamp.api312.output")
    , bypassParam ("preamp.api312.bypass")
{
}

Api312PreampModule::~Api312PreampModule() = default;

juce::String Api312PreampModule::modelId() const { return "preamp.api312"; }

void Api312PreampModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    coefficients = PreampRateCoefficients::make (sampleRate, smoothingHz);
    reset();
}

void Api312PreampModule::reset()
{
    state.reset();
    outputLevelDb.store (levelFloorDb);
}

bool Api312PreampModule::isActive() const { return bypassParam.read (*this, 0.0f) < 0.5f; }

void Api312PreampModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! isActive())
    {
        outputLevelDb.exchange (levelFloorDb);
        return;
    }

    const float g = gainParam.read (*this, 0.0f);
    const float pad = padParam.read (*this, 0.0f) > 0.5f ? 0.1f : 1.0f;
    const float sign = polarityParam.read (*this, 0.0f) > 0.5f ? -1.0f : 1.0f;
    const float tap = ratioParam.read (*this, 0.0f) > 0.5f ? 0.33f : 1.0f;
    const float o = common::gainFromDb (outputParam.read (*this, 0.0f));
    const float G = common::gainFromDb (g);

    state.updateShelves (sampleRate, shelfHz, 0.05f * g, -0.034f * g);

    const float a = 0.45f + 0.045f * g;
    const auto curve = saturation::BiasedTanh::make (pad * sign * G * 0.35f * a, a, 0.3f + 0.055f * g,
                                                     std::fmin (0.0025f * g, 0.15f));
    const float weightAmount = (1.0f + 0.008f * g) - 1.0f;
    // The gain drives the curve by G·0.35 and restores level by G^0.35 / 0.35 after it.
    const float finalGain = tap * o * (std::pow (G, 0.35f) * 2.857143f);
    const double pole = coefficients.weightPole;

    float peak = 0.0f;
    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);

    for (int c = 0; c < numChannels; ++c)
    {
        auto& ch = state.channels[(size_t) c];
        float* samples = buffer.getWritePointer (c);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float v = saturation::apiCurve (ch.preEmphasis.process (samples[i]), curve);
            ch.weight = ch.weight * pole + double (v) * (1.0 - pole);
            const float y = static_cast<float> (ch.weight) * weightAmount + v;
            const float out = ch.finish (ch.deEmphasis.process (y) * finalGain, coefficients.smoothing,
                                         coefficients.dc);
            samples[i] = out;
            peak = std::fmax (peak, std::abs (out));
        }

        ch.recoverIfBroken();
    }

    publishLevel (peak);
}

void Api312PreampModule::publishLevel (float peak) noexcept
{
    // A non-finite peak (non-finite input) reads as the floor rather than poisoning the meter.
    const float level = std::isfinite (peak) ? std::fmax (levelFloorDb, 20.0f * std::log10 (peak + 1.0e-9f))
                                             : levelFloorDb;
    const float current = outputLevelDb.load();
    outputLevelDb.exchange (level > current ? level : 0.1f * level + 0.9f * current);
}

} // namespace kol
