#pragma once

#include "dsp/exciter/HarmonicGenerator.h"
#include "dsp/exciter/TrapezoidalSvf.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/Oversampler4x.h"
#include "dsp/primitives/ParameterHandle.h"

#include <array>
#include <vector>

namespace kol
{

/** Exciter slot, modelled on the Aphex 204 aural exciter: a four-times oversampled harmonic
    generator above the tune and a saturated, resonant big-bottom band, both added to the
    input delayed by the oversampler's latency. The latency is kept while bypassed, so the
    chain's timing never changes; bypassed by default. */
class Aphex204ExciterModule final : public Module
{
public:
    Aphex204ExciterModule();
    ~Aphex204ExciterModule() override;

    /** "exciter.aphex204". */
    juce::String modelId() const override;
    /** Sizes the oversampler and the dry rings for the block size plus the latency, takes the
        tune without smoothing, then resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the oversampler, rings, filters and envelopes and reloads the mix ramps. */
    void reset() override;
    /** Processes channels 0 and 1 in pieces no longer than the prepared block size; untouched
        before prepare. While bypassed the output is the input delayed by the latency. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** The oversampler's latency rounded to whole samples, fixed from construction on. */
    int latencySamples() const override;
    /** True only when the bypass parameter exists and is below 0.5. */
    bool isActive() const override;

private:
    struct Channel
    {
        HarmonicGenerator harmonics;
        TrapezoidalSvf bigBottomLowPass;
        Biquad bigBottomPeak;
        std::vector<float> dryRing;
        std::vector<float> bigBottomOut; ///< the big-bottom band of the current piece
    };

    /** Gains of one piece: each ramps linearly from its start value to its end value. */
    struct MixRamps
    {
        float m0, m1, b0, b1;
    };

    void processPiece (float* const* io, int numChannels, int numSamples) noexcept;
    void captureDry (float* samples, std::vector<float>& ring, int blockStart, int numSamples) noexcept;
    void runHarmonics (float* const* io, int numChannels, int numSamples, float harmonicsPercent) noexcept;
    void runBigBottom (int numChannels, int numSamples, int readStart, float driveGain) noexcept;
    template <bool withHarmonics, bool withBigBottom>
    void mixChannel (float* samples, const Channel& ch, int readStart, int numSamples, MixRamps ramps) const noexcept;
    void updateBigBottomDesign (float tuneHz) noexcept;

    double sampleRate = 44100.0;
    Oversampler4x oversampler;
    std::array<Channel, 2> channels;
    std::vector<double> bigBottomStage; ///< both channels' big-bottom samples between its stages
    int ringSize = 1;
    int ringMask = 0;
    int writeIndex = 0;
    int latency = 0;
    int preparedBlockSize = 0;
    double smoothedTune = 3500.0;
    double designedTune = -1.0;
    float mix = 0.05f;
    float bigBottomMix = 0.0f;
    float bigBottomTune = -1.0f;

    ParameterHandle tuneParam, harmonicsParam, mixParam, bbTuneParam, bbDriveParam, bbMixParam, bypassParam;
};

} // namespace kol
