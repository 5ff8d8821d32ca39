/*
 * Builds float test signals, plays them through a module in blocks and measures what comes out.
 * The usual path is a signal vector, then stereo for the buffer, runModule to process it in place,
 * and a measurement on the result. runModule neither prepares nor resets the module, so the caller
 * does that first; impulseResponse does both itself, and its result can go straight to responseDb.
 */
#include "support/DspHarness.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kol::test
{

namespace signal
{
std::vector<float> dc (int n, float level)
{
    return std::vector<float> (size_t (n), level);
}

std::vector<float> sine (int n, double frequency, double sampleRate, float amplitude, double phase)
{
    std::vector<float> s (static_cast<size_t> (n));
    for (int i = 0; i < n; ++i)
        s[size_t (i)]
            = amplitude * float (std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate + phase));
    return s;
}

std::vector<float> impulse (int n, float height)
{
    std::vector<float> s (size_t (n), 0.0f);
    if (n > 0)
        s[0] = height;
    return s;
}

std::vector<float> noise (int n, float amplitude, std::uint32_t seed)
{
    std::vector<float> s (static_cast<size_t> (n));
    std::uint32_t state = seed;
    for (auto& x : s)
    {
        // The state wraps modulo 2^32 by unsigned arithmetic, so a given seed repeats the same
        // sequence everywhere.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^23 and subtracting 1 maps 0 to -1,
        // 8388608 to 0 and the largest value to just under 1.
        x = amplitude * (float (state >> 8) / float (1u << 23) - 1.0f);
    }
    return s;
}
} // namespace signal

juce::AudioBuffer<float> stereo (const std::vector<float>& left, const std::vector<float>& right)
{
    // The length comes from the left signal and the samples start uninitialised, so both signals
    // must have the same length.
    juce::AudioBuffer<float> b (2, int (left.size()));
    b.copyFrom (0, 0, left.data(), int (left.size()));
    b.copyFrom (1, 0, right.data(), int (right.size()));
    return b;
}

juce::AudioBuffer<float> stereo (const std::vector<float>& both)
{
    return stereo (both, both);
}

void runModule (Module& module, juce::AudioBuffer<float>& buffer, double sampleRate, int blockSize)
{
    const int total = buffer.getNumSamples();
    for (int start = 0; start < total; start += blockSize)
    {
        // The last block takes the remainder: 1200 samples at 512 run as 512, 512 and 176.
        // blockSize must be positive or the loop would not advance.
        const int n = std::min (blockSize, total - start);
        // The view refers to the caller's samples without copying, so the module's output lands in
        // buffer itself.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        ProcessContext context;
        context.sampleRate = sampleRate;
        context.numSamples = n;
        module.processBlock (view, context);
    }
}

double responseDb (const std::vector<float>& ir, double frequency, double sampleRate)
{
    double re = 0.0, im = 0.0;
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
    for (size_t i = 0; i < ir.size(); ++i)
    {
        re += ir[i] * std::cos (w * double (i));
        im -= ir[i] * std::sin (w * double (i));
    }
    // The tiny offset keeps the logarithm finite: a response of zero reads as -6000 dB.
    return 20.0 * std::log10 (std::sqrt (re * re + im * im) + 1e-300);
}

std::vector<float> impulseResponse (Module& module, double sampleRate, int length, float height)
{
    // The block size here must cover runModule's default, which is used below.
    module.prepare (sampleRate, 512, 2);
    module.reset();
    auto buffer = stereo (signal::impulse (length, height));
    runModule (module, buffer, sampleRate);
    std::vector<float> ir (static_cast<size_t> (length));
    // Dividing by the height scales the result back to a unit impulse, so the height must not be
    // zero.
    for (int i = 0; i < length; ++i)
        ir[size_t (i)] = buffer.getSample (0, i) / height;
    return ir;
}

float peakAbs (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = buffer.getSample (c, i);
            // Tested explicitly because std::max with NaN as its second argument keeps the old
            // peak and would hide it.
            if (!std::isfinite (x))
                return std::numeric_limits<float>::infinity();
            peak = std::max (peak, std::abs (x));
        }
    return peak;
}

double rms (const float* samples, int from, int end)
{
    double sum = 0.0;
    for (int i = from; i < end; ++i)
        sum += double (samples[i]) * samples[i];
    return end > from ? std::sqrt (sum / (end - from)) : 0.0;
}

bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    // Comparing bytes tells 0.0 from -0.0 and accepts equal NaN patterns, which == on floats would
    // not do.
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * size_t (a.getNumSamples())) != 0)
            return false;
    return true;
}

} // namespace kol::test
