#pragma once

#include "dsp/primitives/ButterworthCascade.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace kol
{

/** The high-pass and low-pass Butterworth cascades of a filter-slot module, one of each per
    channel. Each filter is redesigned only when its frequency changes (exact comparison with the
    frequency it was last designed for), and a design restarts that filter from silence. */
class CutFilterPair
{
public:
    /** Channels a module runs: channel 0 and channel 1. */
    static constexpr int maxChannels = 2;

    /** A low-pass at or above 0.475 × the rate is left out rather than run so close to Nyquist. */
    static bool lowPassInRange (float frequency, double sampleRate) noexcept
    {
        return frequency < float (0.475 * sampleRate);
    }

    /** Designs both channels' high-pass when the frequency differs from the one designed last. */
    void designHighPass (int order, double sampleRate, float frequency) noexcept;
    /** Designs both channels' low-pass when the frequency differs from the one designed last. */
    void designLowPass (int order, double sampleRate, float frequency) noexcept;
    /** Makes the next design calls design, whatever the frequency (after a new rate). */
    void forceRedesign() noexcept;
    /** Clears every memory; coefficients and the designed frequencies stay. */
    void reset() noexcept;

    /** Runs one channel's samples in place through its high-pass and/or low-pass. */
    void process (int channel, float* samples, int numSamples, bool useHighPass, bool useLowPass) noexcept;

    /** Runs channels 0 .. min(buffer channels, numChannels) − 1 through the filters in use and
        restarts a cascade whose memory became non-finite (NaN or infinite input), so one bad
        block does not silence the channel for good. */
    void processBuffer (juce::AudioBuffer<float>& buffer, int numChannels, bool useHighPass, bool useLowPass) noexcept;

    /** The frequency the high-pass was last designed for (−1 before the first design). */
    float designedHighPass() const noexcept { return highPassHz; }
    /** The frequency the low-pass was last designed for (−1 before the first design). */
    float designedLowPass() const noexcept { return lowPassHz; }

private:
    detail::ButterworthCascade highPass[maxChannels];
    detail::ButterworthCascade lowPass[maxChannels];
    float highPassHz = -1.0f;
    float lowPassHz = -1.0f;
};

/** Channels of a block that a two-channel module processes. */
inline int channelsToProcess (const juce::AudioBuffer<float>& buffer, int preparedChannels) noexcept
{
    return juce::jmin (buffer.getNumChannels(), preparedChannels, CutFilterPair::maxChannels);
}

} // namespace kol
