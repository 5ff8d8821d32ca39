/*
 * Delays two channels by a fixed number of samples, using one ring buffer per channel that is
 * exactly as long as the delay. feed only writes input, while process also reads the old samples
 * out; both advance the shared writePos, so calls can alternate without a gap. prepare must size
 * the rings first.
 */
#include "solo/BypassDelay.h"

namespace kol::solo
{

void BypassDelay::prepare (int latencySamples)
{
    delay = juce::jmax (0, latencySamples);
    writePos = 0;
    for (auto& line : lines)
        line.assign ((size_t) delay, 0.0f);
}

void BypassDelay::feed (const juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    if (delay == 0 || n <= 0)
        return;

    // Only the newest `delay` samples can still come out of the line.
    const int first = juce::jmax (0, n - delay);
    const int channels = juce::jmin (maxChannels, buffer.getNumChannels());
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* in = buffer.getReadPointer (ch);
        auto& line = lines[(size_t) ch];
        // With delay 100, writePos 30 and n 250, first is 150 and writing starts at slot (30 +
        // 150) % 100 = 80.
        int pos = (writePos + first) % delay;
        for (int i = first; i < n; ++i)
        {
            line[(size_t) pos] = in[i];
            pos = pos + 1 == delay ? 0 : pos + 1;
        }
    }
    writePos = (int) ((writePos + (juce::int64) n) % delay);
}

void BypassDelay::process (juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    if (delay == 0 || n <= 0)
        return;

    const int channels = juce::jmin (maxChannels, buffer.getNumChannels());
    for (int ch = 0; ch < channels; ++ch)
    {
        float* io = buffer.getWritePointer (ch);
        auto& line = lines[(size_t) ch];
        int pos = writePos;
        for (int i = 0; i < n; ++i)
        {
            // This slot holds the sample written exactly delay samples ago, so it is read before
            // being overwritten.
            const float delayed = line[(size_t) pos];
            line[(size_t) pos] = io[i];
            io[i] = delayed;
            pos = pos + 1 == delay ? 0 : pos + 1;
        }
    }
    writePos = (int) ((writePos + (juce::int64) n) % delay);
}

} // namespace kol::solo
