/*
 * Derives shelf gains, curve shape and optional level compensation from a single drive amount,
 * then passes the block through PreampChannels, which keeps the filter memories between blocks.
 * The output gain is applied after the de-emphasis, so the trim changes level without changing the
 * saturation.
 */
#include "dsp/preamps/Neve1073Module.h"

#include "dsp/primitives/BlockSaturationCurves.h"

namespace kol
{

namespace
{
constexpr double shelfHz = 140.0;
constexpr double smoothingHz = 45000.0;
} // namespace

Neve1073Module::Neve1073Module()
    : driveParam ("preamp.neve1073.drive")
    , outputParam ("preamp.neve1073.output")
    , autoGainParam ("preamp.neve1073.autoGain")
    , bypassParam ("preamp.neve1073.bypass")
{
}

Neve1073Module::~Neve1073Module() = default;

juce::String Neve1073Module::modelId() const
{
    return "preamp.neve1073";
}

void Neve1073Module::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    coefficients = PreampRateCoefficients::make (sampleRate, smoothingHz);
    // Also marks the shelves dirty, so the next active block designs them for the new rate.
    reset();
}

void Neve1073Module::reset()
{
    state.reset();
}

bool Neve1073Module::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

void Neve1073Module::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    const float outputDb = outputParam.read (*this, 0.0f);
    // Scales the drive so that 100 becomes 1; the formulas below are written for that range.
    const float d = driveParam.read (*this, 0.0f) * 0.01f;
    const float g = common::gainFromDb (outputDb);
    // At full drive this is 1 / 2.6 ≈ 0.385, about −8.3 dB.
    const float compensation = autoGainParam.read (*this, 0.0f) > 0.5f ? 1.0f / (1.0f + 1.6f * d) : 1.0f;

    // Both gains follow d, so the cache's test of the first one covers the second as well.
    state.updateShelves (sampleRate, shelfHz, 5.0f * d, -3.4f * d);

    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    if (numChannels < 1)
        return;

    // At d = 0.5, k is 6.5 and a is 1.175, so the curve gets 7.6375, 1.175, 1.25 and 0.11. With no
    // drive the last argument is 0.
    const float k = 1.0f + 11.0f * d;
    const float a = 0.35f + 1.65f * d;
    const auto curve = saturation::BiasedTanh::make (k * a, a, 0.5f + 1.5f * d, 0.22f * d);

    const __m128 gain = _mm_set1_ps (compensation * g);
    const __m128d smoothingCoeff = _mm_set1_pd (coefficients.smoothing), dcCoeff = _mm_set1_pd (coefficients.dc);

    state.process (
        buffer.getWritePointer (0), numChannels > 1 ? buffer.getWritePointer (1) : nullptr, buffer.getNumSamples(),
        [&curve] (float* samples, int n) { saturation::neveCurveInPlace (samples, n, curve); },
        [=] (PreampLanes& ch, __m128 v)
        {
            const __m128 w = _mm_cvtpd_ps (ch.deEmphasis.process (_mm_cvtps_pd (v)));
            return ch.finish (_mm_mul_ps (w, gain), smoothingCoeff, dcCoeff);
        });
}

} // namespace kol
