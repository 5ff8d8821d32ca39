#pragma once

#include "dsp/primitives/SubBlocks.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace kol
{

/** The four-times oversampler of the tape machines and the exciter: the framework's
    oversampler with two channels, two half-band polyphase IIR stages at maximum quality and
    integer latency. It runs a shaping function on the oversampled signal and never hands the
    framework more samples than it was prepared for (longer blocks run in pieces), and a
    one-channel block runs with a silent second channel so both stages always see two. */
class Oversampler4x
{
public:
    /** Channels the oversampler always holds. */
    static constexpr int numChannels = 2;
    /** Oversampling factor. */
    static constexpr int factor = 4;

    /** Builds the stages (designs the half-band filters); nothing is processed before prepare. */
    Oversampler4x();

    /** Sizes the stage buffers for blocks of up to maximumBlockSize samples and clears them. */
    void prepare (int maximumBlockSize);
    /** Clears the stages and the compensating delay line (does nothing harmful unprepared). */
    void reset() noexcept;
    /** True once prepare has run with a positive block size. */
    bool isPrepared() const noexcept { return preparedBlockSize > 0; }
    /** The largest block handed to the framework at once. */
    int maximumBlockSize() const noexcept { return preparedBlockSize; }
    /** The framework's latency in base-rate samples (integer valued with integer latency on).
        The half-band filters fix it, whatever the rate or block size, so it is known from
        construction on. */
    double latencySamples() const noexcept { return latency; }

    /** Up-samples the first numChannelsInUse (1 or 2) channels, calls
        shape (oversampledChannels, numChannelsInUse, numOversampledSamples) once per piece and
        down-samples back in place. Does nothing before prepare. */
    template <typename Shape>
    void process (float* const* channels, int numChannelsInUse, int numSamples, Shape&& shape) noexcept
    {
        if (!isPrepared() || numChannelsInUse < 1)
            return;

        const bool mono = numChannelsInUse < 2;
        forEachSubBlock (numSamples, preparedBlockSize,
            [&] (int start, int length)
            {
                float* piece[numChannels] = { channels[0] + start, mono ? silentChannel.data() : channels[1] + start };
                if (mono)
                    std::fill_n (silentChannel.data(), length, 0.0f);

                juce::dsp::AudioBlock<float> block (piece, numChannels, (size_t)length);
                auto up = oversampling.processSamplesUp (block);
                float* oversampled[numChannels] = { up.getChannelPointer (0), up.getChannelPointer (1) };
                shape (oversampled, mono ? 1 : numChannels, (int)up.getNumSamples());
                oversampling.processSamplesDown (block);
            });
    }

private:
    juce::dsp::Oversampling<float> oversampling;
    double latency;
    std::vector<float> silentChannel;
    int preparedBlockSize = 0;
};

} // namespace kol
