#pragma once

#include "dsp/primitives/ButterworthCascade.h"
#include "dsp/primitives/SectionBank.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace kol
{

/** The high-pass and low-pass Butterworth cascades of a filter-slot module, one of each per
    channel, with the rate and channel count they run at. Each filter is redesigned only when
    its frequency changes (exact comparison with the frequency it was last designed for), and a
    design restarts that filter from silence. */
class CutFilterPair
{
public:
    /** Channels a module runs: channel 0 and channel 1. */
    static constexpr int maxChannels = 2;

    /** Stores the rate and min(channel count, 2) and makes the next design calls design,
        whatever the frequency. Filter memories stay. */
    void prepare (double sampleRate, int numChannels) noexcept;
    /** Clears every memory; coefficients and the designed frequencies stay. */
    void reset() noexcept;

    /** The rate of the last prepare (44100 before it). */
    double sampleRate() const noexcept { return rate; }
    /** Channels of this block to process: at most the prepared count and two. */
    int channelsIn (const juce::AudioBuffer<float>& buffer) const noexcept;

    /** A low-pass at or above 0.475 × the rate is left out rather than run so close to Nyquist. */
    bool lowPassInRange (float frequency) const noexcept { return frequency < float (0.475 * rate); }

    /** Designs both channels' high-pass when the frequency differs from the one designed last. */
    void designHighPass (int order, float frequency) noexcept;
    /** Designs both channels' low-pass when the frequency differs from the one designed last. */
    void designLowPass (int order, float frequency) noexcept;

    /** Runs the channels to process through the filters in use, and restarts a cascade whose
        memory became non-finite (NaN or infinite input), so one bad block does not silence the
        channel for good. */
    void process (juce::AudioBuffer<float>& buffer, bool useHighPass, bool useLowPass) noexcept;

    /** A bank over the channels of this block to process (mono for one, empty for none). */
    SectionBank bankFor (juce::AudioBuffer<float>& buffer) const noexcept;
    /** Queues the filters in use on a bank, high-pass first. */
    void queue (SectionBank& bank, bool useHighPass, bool useLowPass) noexcept;
    /** After the bank has run: restarts every cascade of the first numChannels whose memory
        became non-finite. */
    void recoverBroken (int numChannels) noexcept;

private:
    /** One filter (high-pass or low-pass) on both channels. */
    struct Filter
    {
        detail::ButterworthCascade channel[maxChannels];
        float designedHz = -1.0f;

        void design (int order, double sampleRate, float frequency, bool highpass) noexcept;
    };

    Filter highPass, lowPass;
    double rate = 44100.0;
    int channels = maxChannels;
};

} // namespace kol
