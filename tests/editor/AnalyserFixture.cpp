/*
 * Makes test signals and pushes them into the processor's analyser FIFO, so the analyser can be
 * tested without running audio. The sine and noise generators build two channels of equal length
 * and hand them to feed, which copies them into the ring buffer for the analyser's next update().
 */
#include "AnalyserFixture.h"

#include <algorithm>
#include <cmath>

namespace kol::test
{

AnalyserTest::AnalyserTest()
{
    setRate (48000.0);
    analyser = std::make_unique<CrtAnalyzerComponent> (rack.processor);
}

void AnalyserTest::setRate (double newRate)
{
    rate = newRate;
    rack.processor.setRateAndBufferSizeDetails (newRate, 512);
}

void AnalyserTest::feed (const std::vector<float>& left, const std::vector<float>& right)
{
    auto& fifo = rack.processor.analyzerFifo;
    auto& buffer = rack.processor.analyzerBuffer;
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // The ring may wrap, so the write comes as two runs. If space is short they hold fewer frames
    // than were given and the tail is dropped.
    fifo.prepareToWrite ((int)left.size(), start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
    {
        buffer.setSample (0, start1 + i, left[(size_t)i]);
        buffer.setSample (1, start1 + i, right[(size_t)i]);
    }
    for (int i = 0; i < size2; ++i)
    {
        buffer.setSample (0, start2 + i, left[(size_t)(size1 + i)]);
        buffer.setSample (1, start2 + i, right[(size_t)(size1 + i)]);
    }
    fifo.finishedWrite (size1 + size2);
}

void AnalyserTest::feedSine (int bin, float amplitude, int frames, bool leftOnly)
{
    // Makes `bin` whole cycles per FFT length, whatever the sample rate: bin 64 of 2048 repeats
    // every 32 samples.
    const double step = 2.0 * juce::MathConstants<double>::pi * bin / CrtAnalyzerComponent::fftSize;
    std::vector<float> left ((size_t)frames), right ((size_t)frames, 0.0f);
    for (int i = 0; i < frames; ++i)
    {
        left[(size_t)i] = amplitude * (float)std::sin (sinePhase);
        if (!leftOnly)
            right[(size_t)i] = left[(size_t)i];
        sinePhase += step;
    }
    feed (left, right);
}

void AnalyserTest::feedNoise (float amplitude, int frames)
{
    std::vector<float> left ((size_t)frames), right ((size_t)frames);
    for (int i = 0; i < frames; ++i)
    {
        left[(size_t)i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
        right[(size_t)i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
    feed (left, right);
}

double curveLevelDb (double magnitude)
{
    // The offset keeps the logarithm finite: magnitude 0 gives -180 dB, raised to -100.
    return std::max (-100.0, 20.0 * std::log10 (magnitude + 1.0e-9));
}

} // namespace kol::test
