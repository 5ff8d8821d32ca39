/*
 * Turns one gain setting into the whole character of the preamp: shelf gains, curve shape,
 * low-frequency weight and make-up gain are all derived from it at the start of each block.
 * PreampChannels then runs pre-emphasis, curve and output step in place, and the peak of the
 * finished samples goes to the level meter. The filter memories live in that state between blocks,
 * while the level is an atomic that other code can read.
 */
#include "dsp/preamps/Api312PreampModule.h"

#include "dsp/primitives/BlockSaturationCurves.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr double shelfHz = 150.0;
// At 48 kHz this gives a smoothing step of 1 − exp(−7.85) ≈ 0.9996, so the low-pass follows its
// input almost at once.
constexpr double smoothingHz = 60000.0;

/** The largest |x| of a block, skipping NaN as std::fmax does (0 for an empty block). */
float peakMagnitude (const float* samples, int n) noexcept
{
    // Clearing the sign bit gives the absolute value of four floats at a time.
    const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 peak = _mm_setzero_ps();
    int i = 0;
    // max_ps answers its second operand when the first is NaN, so NaN samples leave the peak.
    for (; i + 4 <= n; i += 4)
        peak = _mm_max_ps (_mm_and_ps (_mm_loadu_ps (samples + i), magnitudeMask), peak);
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, peak);
    float result = std::fmax (std::fmax (lanes[0], lanes[1]), std::fmax (lanes[2], lanes[3]));
    // Takes the samples left over from the groups of four: with n = 10 the vector loop covers 0 to
    // 7 and this one 8 and 9.
    for (; i < n; ++i)
        result = std::fmax (result, std::abs (samples[i]));
    return result;
}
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

juce::String Api312PreampModule::modelId() const
{
    return "preamp.api312";
}

void Api312PreampModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    coefficients = PreampRateCoefficients::make (sampleRate, smoothingHz);
    // Besides clearing the memories, this marks the shelves dirty. They depend on the rate, but
    // their cache compares just the gain.
    reset();
}

void Api312PreampModule::reset()
{
    state.reset();
    outputLevelDb.store (levelFloorDb);
}

bool Api312PreampModule::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

void Api312PreampModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
    {
        // Bypass drops the meter to the floor at once instead of letting it fall block by block.
        outputLevelDb.exchange (levelFloorDb);
        return;
    }

    const float g = gainParam.read (*this, 0.0f);
    // Pad (−20 dB) and polarity act ahead of the saturation, so they change what the curve sees.
    // The tap and the output trim go into finalGain after it and leave the saturation alone.
    const float pad = padParam.read (*this, 0.0f) > 0.5f ? 0.1f : 1.0f;
    const float sign = polarityParam.read (*this, 0.0f) > 0.5f ? -1.0f : 1.0f;
    const float tap = ratioParam.read (*this, 0.0f) > 0.5f ? 0.33f : 1.0f;
    const float o = common::gainFromDb (outputParam.read (*this, 0.0f));
    const float G = common::gainFromDb (g);

    // A gain of 60 gives +3 dB before the curve and −2.04 dB after it. The cache tests the
    // pre-emphasis gain alone, which is enough because both values are fixed multiples of g; a
    // de-emphasis that varied on its own would go stale.
    state.updateShelves (sampleRate, shelfHz, 0.05f * g, -0.034f * g);

    // For g = 40, a is 2.25 and the last two arguments are 2.5 and 0.1. The last one stops growing
    // at g = 60, where it reaches 0.15.
    const float a = 0.45f + 0.045f * g;
    const auto curve = saturation::BiasedTanh::make (
        pad * sign * G * 0.35f * a, a, 0.3f + 0.055f * g, std::fmin (0.0025f * g, 0.15f));
    const float weightAmount = (1.0f + 0.008f * g) - 1.0f;
    // The gain drives the curve by G·0.35 and restores level by G^0.35 / 0.35 after it.
    const float finalGain = tap * o * (std::pow (G, 0.35f) * 2.857143f);
    const __m128d pole = _mm_set1_pd (coefficients.weightPole), rest = _mm_set1_pd (1.0 - coefficients.weightPole);
    const __m128 weightGain = _mm_set1_ps (weightAmount), gain = _mm_set1_ps (finalGain);
    const __m128d smoothingCoeff = _mm_set1_pd (coefficients.smoothing), dcCoeff = _mm_set1_pd (coefficients.dc);
    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    const int n = buffer.getNumSamples();

    float peak = 0.0f;
    if (numChannels > 0)
    {
        float* left = buffer.getWritePointer (0);
        float* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;
        state.process (
            left, right, n,
            [&curve] (float* samples, int count) { saturation::apiCurveInPlace (samples, count, curve); },
            [=] (PreampLanes& ch, __m128 v)
            {
                // A one-pole low-pass with unity gain at DC, kept in double precision. Its output,
                // scaled by weightAmount (0.4 at g = 50), is added back to the curve's output
                // before the de-emphasis.
                ch.weight = _mm_add_pd (_mm_mul_pd (ch.weight, pole), _mm_mul_pd (_mm_cvtps_pd (v), rest));
                const __m128 y = _mm_add_ps (_mm_mul_ps (_mm_cvtpd_ps (ch.weight), weightGain), v);
                const __m128 z = _mm_mul_ps (_mm_cvtpd_ps (ch.deEmphasis.process (_mm_cvtps_pd (y))), gain);
                return ch.finish (z, smoothingCoeff, dcCoeff);
            });
        // Measured after processing, so the reading includes the output trim and the tap.
        peak = peakMagnitude (left, n);
        if (right != nullptr)
            peak = std::fmax (peak, peakMagnitude (right, n));
    }

    publishLevel (peak);
}

void Api312PreampModule::publishLevel (float peak) noexcept
{
    // A non-finite peak (non-finite input) reads as the floor rather than poisoning the meter.
    const float level
        = std::isfinite (peak) ? std::fmax (levelFloorDb, 20.0f * std::log10 (peak + 1.0e-9f)) : levelFloorDb;
    const float current = outputLevelDb.load();
    // A louder block shows immediately; a quieter one moves a tenth of the way. From 0 dB, silence
    // reads −6 and then −11.4 dB, so the fall time depends on the block length.
    outputLevelDb.exchange (level > current ? level : 0.1f * level + 0.9f * current);
}

} // namespace kol
