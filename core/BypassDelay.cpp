#include "core/BypassDelay.h"

namespace kol
{

void BypassDelay::prepare (int maximumDelaySamples)
{
    ring.setSize (2, std::max (1, maximumDelaySamples + 1));
    ring.clear();
    writePosition = 0;
}

void BypassDelay::process (juce::AudioBuffer<float>& buffer, int delaySamples, bool monoInput) noexcept
{
    const int n = buffer.getNumSamples();
    const int channels = std::min (buffer.getNumChannels(), 2);
    if (monoInput && buffer.getNumChannels() >= 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    const int size = ring.getNumSamples();
    if (size < 2 || channels == 0 || delaySamples <= 0)
        return;
    const int delay = std::min (delaySamples, size - 1);

    for (int c = 0; c < channels; ++c)
    {
        float* data = buffer.getWritePointer (c);
        float* store = ring.getWritePointer (c);
        int w = writePosition;
        for (int i = 0; i < n; ++i)
        {
            store[w] = data[i];
            int r = w - delay;
            if (r < 0)
                r += size;
            data[i] = store[r];
            if (++w == size)
                w = 0;
        }
    }
    writePosition = (writePosition + n) % size;
}

} // namespace kol
