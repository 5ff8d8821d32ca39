/*
 * Keeps the last samples of two channels in a ring, so a bypassed signal can be played back late
 * by a given delay. Delaying and feeding run the same per-channel loop, and both channels share
 * one write position. Because feeding stores audio without changing it, the history is already
 * full when a bypass begins.
 */
#include "core/BypassDelay.h"

namespace kol
{

void BypassDelay::prepare (int maximumDelaySamples)
{
    // Each sample is stored before the delayed one is read, so a delay of D needs D + 1 slots.
    ring.setSize (2, std::max (1, maximumDelaySamples + 1));
    clear();
}

void BypassDelay::clear() noexcept
{
    ring.clear();
    writePosition = 0;
}

void BypassDelay::process (juce::AudioBuffer<float>& buffer, int delaySamples, bool monoInput) noexcept
{
    const int n = buffer.getNumSamples();
    if (monoInput && buffer.getNumChannels() >= 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    const int channels = std::min (buffer.getNumChannels(), 2);
    for (int c = 0; c < channels; ++c)
    {
        float* data = buffer.getWritePointer (c);
        // At zero delay the block is only stored and stays untouched.
        runChannel (c, data, delaySamples > 0 ? data : nullptr, n, delaySamples);
    }
    // Moved once after both channels, since each must start from the same position.
    advance (n);
}

void BypassDelay::feed (const juce::AudioBuffer<float>& buffer) noexcept
{
    const int n = buffer.getNumSamples();
    const int channels = std::min (buffer.getNumChannels(), 2);
    for (int c = 0; c < channels; ++c)
        runChannel (c, buffer.getReadPointer (c), nullptr, n, 0);
    advance (n);
}

void BypassDelay::runChannel (
    int channel, const float* input, float* delayed, int numSamples, int delaySamples) noexcept
{
    const int size = ring.getNumSamples();
    if (size < 2)
        return;
    const int delay = std::min (delaySamples, size - 1);

    float* store = ring.getWritePointer (channel);
    int w = writePosition;
    for (int i = 0; i < numSamples; ++i)
    {
        store[w] = input[i];
        if (delayed != nullptr)
        {
            // With 5 slots, w = 1 and a delay of 3, r is -2 and wraps to 3.
            int r = w - delay;
            if (r < 0)
                r += size;
            delayed[i] = store[r];
        }
        if (++w == size)
            w = 0;
    }
}

void BypassDelay::advance (int numSamples) noexcept
{
    const int size = ring.getNumSamples();
    if (size >= 2 && numSamples > 0)
        writePosition = (writePosition + numSamples) % size;
}

} // namespace kol
