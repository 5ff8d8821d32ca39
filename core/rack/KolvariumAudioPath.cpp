// The rack's audio callback: input handling, the lock-free chain pick-up and the crossfade.

#include "core/rack/KolvariumProcessor.h"

#include <cmath>

namespace
{
float blockPeak (const juce::AudioBuffer<float>& buffer, int channel)
{
    // A buffer flagged as cleared is known to be silent, so the scan is skipped. Limiting the
    // channel index makes a mono buffer report the same peak for left and right.
    if (buffer.hasBeenCleared() || buffer.getNumChannels() == 0)
        return 0.0f;
    return buffer.getMagnitude (std::min (channel, buffer.getNumChannels() - 1), 0, buffer.getNumSamples());
}

void copyBlock (juce::AudioBuffer<float>& to, const juce::AudioBuffer<float>& from, int numChannels, int n)
{
    for (int c = 0; c < numChannels; ++c)
        to.copyFrom (c, 0, from, c, 0, n);
}

bool monoInputBus (const juce::AudioProcessor& p, const juce::AudioBuffer<float>& buffer)
{
    return buffer.getNumChannels() == 2 && p.getMainBusNumInputChannels() == 1;
}
} // namespace

void KolvariumProcessor::meterDecay (std::atomic<float>& reading, float peak) noexcept
{
    // The fall is per call, not per second: after a peak of 1.0, silent blocks read 0.9, then
    // 0.81.
    reading.exchange (std::max (0.9f * reading.load(), peak));
}

bool KolvariumProcessor::blockFitsScratch (const juce::AudioBuffer<float>& buffer) const noexcept
{
    // Only dryScratch is checked, but runChain fills fadeScratch with the same channels and
    // samples, so both must be kept at the same size.
    return dryScratch.getNumChannels() >= buffer.getNumChannels()
        && dryScratch.getNumSamples() >= buffer.getNumSamples();
}

void KolvariumProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Without a play head or a position the transport counts as playing, with -1 as the position
    // and transportKnown false.
    bool isPlaying = true, positionKnown = false;
    double ppq = -1.0;
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
        {
            isPlaying = position->getIsPlaying();
            ppq = position->getPpqPosition().orFallback (-1.0);
            positionKnown = true;
        }
    playing.store (isPlaying);
    transportPpq.store (ppq);
    transportKnown.store (positionKnown);

    const int n = buffer.getNumSamples();
    // With a mono input bus the second channel carries no input of its own, so the left one is
    // copied over it before anything is metered, delayed or processed.
    if (monoInputBus (*this, buffer))
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    if (globalBypassValue->load() > 0.5f)
    {
        // The input, untrimmed, as late as the chain's reported latency: switching the bypass
        // never moves the track against the host's delay compensation.
        meterDecay (inputPeakL, blockPeak (buffer, 0));
        meterDecay (inputPeakR, blockPeak (buffer, 1));
        // The last argument is false because a mono input was already copied to the right channel
        // above; processBlockBypassed makes no such copy and passes the bus check instead.
        bypassDelay.process (buffer, getLatencySamples(), false);
        meterDecay (outputPeakL, blockPeak (buffer, 0));
        meterDecay (outputPeakR, blockPeak (buffer, 1));
        outLevel.store (std::max (outputPeakL.load(), outputPeakR.load()));
        writeOutputMeters (buffer, true, nullptr);
        return;
    }
    // Fed before the trim and the chain change the buffer, so that the delay holds the raw input
    // when the bypass is switched on.
    bypassDelay.feed (buffer);

    const float trimDb = inputTrimValue->load();
    // Trims within 0.01 dB count as unity, and a NaN trim fails the comparison, so neither touches
    // the samples.
    if (std::abs (trimDb) > 0.01f && !buffer.hasBeenCleared())
        buffer.applyGain (juce::Decibels::decibelsToGain (trimDb));

    meterDecay (inputPeakL, blockPeak (buffer, 0));
    meterDecay (inputPeakR, blockPeak (buffer, 1));

    kol::ProcessContext context;
    context.sampleRate = getSampleRate();
    context.numSamples = n;
    const float mode = stereoModeValue->load();
    // Converting a non-finite float to int is undefined, so such a value becomes 0, which selects
    // neither dual mono nor mid/side.
    const int stereoMode = std::isfinite (mode) ? int (mode) : 0;
    context.midSide = stereoMode == 2;
    context.dualMono = stereoMode == 1;
    context.nonRealtime = isNonRealtime();

    runChain (buffer, context);

    meterDecay (outputPeakL, blockPeak (buffer, 0));
    meterDecay (outputPeakR, blockPeak (buffer, 1));
    outLevel.store (std::max (outputPeakL.load(), outputPeakR.load()));
    writeOutputMeters (buffer, false, liveSnapshot.get());
}

void KolvariumProcessor::runChain (juce::AudioBuffer<float>& buffer, const kol::ProcessContext& context) noexcept
{
    const int n = buffer.getNumSamples();
    const bool fits = blockFitsScratch (buffer);

    // Starts as the current chain, so when nothing is fetched the comparison fails and the live
    // chain simply plays on.
    kol::ModuleGraph::SnapshotPtr fetched = liveSnapshot;
    if (graph.tryFetch (fetched) && fetched != liveSnapshot)
    {
        // A fade needs an old chain, a new chain and scratch room for this block; otherwise the
        // new chain takes over at once.
        if (liveSnapshot != nullptr && fetched != nullptr && fits)
        {
            fadeSnapshot = liveSnapshot;
            fading = true;
            fadePosition = 0;
            // 20 ms, or 960 samples at 48 kHz; at least 1 because the ramp divides by it.
            fadeLength = std::max (1, int (std::lround (0.02 * getSampleRate())));
        }
        else
        {
            fadeSnapshot = nullptr;
            fading = false;
        }
        liveSnapshot = fetched;
    }

    auto* live = liveSnapshot.get();
    if (live == nullptr || live->modules.empty())
        return;

    if (!(fading && fadeSnapshot != nullptr && fits))
    {
        kol::ModuleGraph::processSnapshot (*live, buffer, context);
        return;
    }

    const int channels = buffer.getNumChannels();
    // Chains process in place, so the input is saved first, the old chain's result is set aside in
    // fadeScratch, and the input is restored for the new chain. Both hear the same signal, and the
    // new chain's output ends up in the buffer, where the mix expects it.
    copyBlock (dryScratch, buffer, channels, n);
    kol::ModuleGraph::processSnapshot (*fadeSnapshot, buffer, context);
    copyBlock (fadeScratch, buffer, channels, n);
    copyBlock (buffer, dryScratch, channels, n);
    kol::ModuleGraph::processSnapshot (*live, buffer, context);

    const float length = float (fadeLength);
    for (int c = 0; c < channels; ++c)
    {
        float* out = buffer.getWritePointer (c);
        const float* old = fadeScratch.getReadPointer (c);
        for (int i = 0; i < n; ++i)
        {
            // The weights add up to 1, so where both chains agree the level holds. With a length
            // of 960 and 512-sample blocks, the second block starts at 512 / 960 = 0.53 and
            // reaches 1 at sample 448; the limit keeps the rest purely on the new chain.
            const float w = juce::jlimit (0.0f, 1.0f, float (fadePosition + i) / length);
            out[i] = w * out[i] + (1.0f - w) * old[i];
        }
    }

    fadePosition += n;
    if (fadePosition >= fadeLength)
    {
        fading = false;
        fadeSnapshot = nullptr;
    }
}

void KolvariumProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The host's own bypass: the input, mono spread to both sides, delayed by the latency the
    // host compensates for, so a bypassed track stays aligned.
    juce::ScopedNoDenormals noDenormals;
    bypassDelay.process (buffer, getLatencySamples(), monoInputBus (*this, buffer));
}
