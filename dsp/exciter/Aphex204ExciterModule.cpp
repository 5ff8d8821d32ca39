#include "dsp/exciter/Aphex204ExciterModule.h"

#include "dsp/primitives/FastTanh.h"
#include "dsp/primitives/SubBlocks.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr float silentMix = 0.0000001f;
constexpr double tuneSmoothingMs = 20.0;
constexpr double tuneSnapHz = 0.25;
constexpr double tuneRedesignHz = 0.01;
} // namespace

Aphex204ExciterModule::Aphex204ExciterModule()
    : tuneParam ("exciter.aphex204.tuneHz")
    , harmonicsParam ("exciter.aphex204.harmonics")
    , mixParam ("exciter.aphex204.mix")
    , bbTuneParam ("exciter.aphex204.bbTuneHz")
    , bbDriveParam ("exciter.aphex204.bbDrive")
    , bbMixParam ("exciter.aphex204.bbMix")
    , bypassParam ("exciter.aphex204.bypass")
{
}

Aphex204ExciterModule::~Aphex204ExciterModule() = default;

juce::String Aphex204ExciterModule::modelId() const { return "exciter.aphex204"; }

void Aphex204ExciterModule::prepare (double newSampleRate, int maximumBlockSize, int)
{
    sampleRate = newSampleRate;
    preparedBlockSize = juce::jmax (0, maximumBlockSize);
    oversampler.prepare (preparedBlockSize);
    latency = (int) std::lround (oversampler.latencySamples());

    ringSize = juce::nextPowerOfTwo (preparedBlockSize + latency + 8);
    ringMask = ringSize - 1;
    for (auto& ch : channels)
        ch.dryRing.assign ((size_t) ringSize, 0.0f);

    smoothedTune = tuneParam.read (*this, 3500.0f);
    designedTune = -1.0;
    reset();
}

void Aphex204ExciterModule::reset()
{
    oversampler.reset();
    for (auto& ch : channels)
    {
        std::fill (ch.dryRing.begin(), ch.dryRing.end(), 0.0f);
        ch.harmonics.reset();
        ch.bigBottomLowPass.reset();
        ch.bigBottomPeak.reset();
    }
    writeIndex = 0;
    mix = mixParam.read (*this, 5.0f) / 100.0f;
    bigBottomMix = bbMixParam.read (*this, 0.0f) / 100.0f;
    bigBottomTune = -1.0f;
}

int Aphex204ExciterModule::latencySamples() const { return latency; }

bool Aphex204ExciterModule::isActive() const { return bypassParam.exists (*this) && bypassParam.read (*this, 1.0f) < 0.5f; }

void Aphex204ExciterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    if (buffer.getNumSamples() < 1 || numChannels < 1 || ringSize < 2)
        return;

    // The rings hold one prepared block plus the latency: longer host blocks run in pieces.
    float* const* io = buffer.getArrayOfWritePointers();
    forEachSubBlock (buffer.getNumSamples(), preparedBlockSize, [&] (int start, int length) {
        float* piece[2] = { io[0] + start, numChannels > 1 ? io[1] + start : nullptr };
        processPiece (piece, numChannels, length);
    });
}

void Aphex204ExciterModule::processPiece (float* const* io, int numChannels, int numSamples) noexcept
{
    const int blockStart = writeIndex;
    for (int c = 0; c < numChannels; ++c)
    {
        auto& ring = channels[(size_t) c].dryRing;
        for (int i = 0; i < numSamples; ++i)
        {
            if (! std::isfinite (io[c][i]))
                io[c][i] = 0.0f;
            ring[(size_t) ((blockStart + i) & ringMask)] = io[c][i];
        }
    }
    writeIndex = (blockStart + numSamples) & ringMask;

    const bool bypassed = bypassParam.read (*this, 1.0f) >= 0.5f;
    const float harmonicsPercent = harmonicsParam.read (*this, 15.0f);
    const float m0 = mix;
    const float m1 = mixParam.read (*this, 5.0f) / 100.0f;
    mix = m1;

    const bool harmonicsRan = ! bypassed && (m0 > silentMix || m1 > silentMix);
    if (harmonicsRan)
        runHarmonics (io, numChannels, numSamples, harmonicsPercent);

    const float bbTune = bbTuneParam.read (*this, 100.0f);
    const float bbDrive = bbDriveParam.read (*this, 0.0f) / 100.0f;
    const float b0 = bigBottomMix;
    const float b1 = bbMixParam.read (*this, 0.0f) / 100.0f;
    bigBottomMix = b1;
    const bool bigBottomOn = ! bypassed && (b0 > silentMix || b1 > silentMix);
    updateBigBottomDesign (bbTune);

    const float bbDriveGain = 1.0f + 9.0f * bbDrive;
    for (int c = 0; c < numChannels; ++c)
    {
        auto& ch = channels[(size_t) c];
        float* samples = io[c];

        for (int i = 0; i < numSamples; ++i)
        {
            const float dry = ch.dryRing[(size_t) ((blockStart + ringSize + i - latency) & ringMask)];
            const float r = float (i + 1) / float (numSamples);
            const float harmonicGain = 0.15f * (m0 + (m1 - m0) * r);
            const float bigBottomGain = 0.4f * (b0 + (b1 - b0) * r);
            const float harm = harmonicsRan ? samples[i] : 0.0f;

            float bb = 0.0f;
            if (bigBottomOn)
            {
                const double v = ch.bigBottomLowPass.lowPass (dry);
                const auto s = static_cast<float> (fastTanh (bbDriveGain * v));
                bb = fastTanh (ch.bigBottomPeak.process (s));
            }

            samples[i] = harm * harmonicGain + dry + bb * bigBottomGain;
        }
    }
}

void Aphex204ExciterModule::runHarmonics (float* const* io, int numChannels, int numSamples,
                                          float harmonicsPercent) noexcept
{
    const double target = tuneParam.read (*this, 3500.0f);
    if (designedTune < 0.0)
    {
        smoothedTune = target;
    }
    else
    {
        const double blockMs = 1000.0 * numSamples / sampleRate;
        smoothedTune = target + (smoothedTune - target) * std::exp (-blockMs / tuneSmoothingMs);
        if (std::abs (smoothedTune - target) <= tuneSnapHz)
            smoothedTune = target;
    }

    if (designedTune < 0.0 || std::abs (smoothedTune - designedTune) > tuneRedesignHz)
    {
        for (auto& ch : channels)
            ch.harmonics.design (smoothedTune, Oversampler4x::factor * sampleRate);
        designedTune = smoothedTune;
    }

    const double base = HarmonicGenerator::baseShare (harmonicsPercent);
    // Both channels run in the two lanes of one vector; a single channel runs beside a copy
    // of itself, so the second channel's generator stays untouched.
    oversampler.process (io, numChannels, numSamples, [this, base] (float* const* up, int channelsInUse, int count) {
        auto& left = channels[0].harmonics;
        if (channelsInUse > 1)
        {
            HarmonicGenerator::processPair (left, channels[1].harmonics, up[0], up[1], count, base);
        }
        else
        {
            HarmonicGenerator twin = left;
            HarmonicGenerator::processPair (left, twin, up[0], up[0], count, base);
        }
    });
}

void Aphex204ExciterModule::updateBigBottomDesign (float tuneHz) noexcept
{
    if (tuneHz == bigBottomTune)
        return;

    bigBottomTune = tuneHz;
    for (auto& ch : channels)
    {
        ch.bigBottomLowPass.design (tuneHz, sampleRate);
        ch.bigBottomPeak.peaking (sampleRate, 0.72 * tuneHz, 3.5, 9.0);
    }
}

} // namespace kol
