/*
 * Turns host buffers of any length into loudness and true-peak readings. Samples are filtered and
 * squared in short runs, summed into the pending block, and each full block is averaged into the
 * ring. Closing a block derives momentary and short-term loudness from the ring and feeds the
 * momentary value to the gating histogram. The true peak bypasses the weighting and is published
 * once per process call. The pending block, ring and histogram carry over between calls, so
 * prepare must come first to match the filters and block length to the rate.
 */
#include "core/metering/LoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace kol::metering
{

LoudnessMeter::LoudnessMeter (LoudnessReadings readings, ShortTermListener* shortTermListener) noexcept
    : out (readings)
    , listener (shortTermListener)
{
}

int LoudnessMeter::blockLengthFor (double sampleRate) noexcept
{
    const double samples = 0.1 * sampleRate;

    // The comparisons keep rates that no host sends (NaN, negative, absurdly high) away from
    // the integer conversion.
    if (!(samples >= 1.0))
        return 1;
    if (samples >= 1.0e9)
        return 1000000000;
    // 44100 Hz gives 4410 samples; 11025 Hz gives 1102.5, which rounds to 1103.
    return static_cast<int> (std::lround (samples));
}

void LoudnessMeter::prepare (double sampleRate) noexcept
{
    const auto design = KWeightingDesign::forSampleRate (sampleRate);
    for (auto& filter : filters)
        filter.setDesign (design);

    // The clear below must follow a new length: it zeroes blockCount, which could otherwise exceed
    // a shorter block and make the next run negative.
    samplesPerBlock = blockLengthFor (sampleRate);
    truePeak.clearHistory();
    clear();
}

void LoudnessMeter::restartIntegrated() noexcept
{
    gating.clear();
    truePeak.clearMaximum();
    out.integrated.exchange (loudnessFloorLufs);
    out.truePeakDb.exchange (truePeakFloorDb);
}

void LoudnessMeter::clear() noexcept
{
    blockSum = 0.0;
    blockCount = 0;
    std::fill (std::begin (ring), std::end (ring), 0.0);
    ringWrite = 0;
    ringFilled = 0;
    out.momentary.exchange (loudnessFloorLufs);
    out.shortTerm.exchange (loudnessFloorLufs);
    restartIntegrated();
}

void LoudnessMeter::process (const juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    process (buffer.getArrayOfReadPointers(), std::min (numChannels, buffer.getNumChannels()), buffer.getNumSamples());
}

void LoudnessMeter::process (const float* const* channels, int numChannels, int numSamples) noexcept
{
    // Exchange reads and resets the flag in one step, so a request arriving just afterwards is
    // kept for the next call.
    if (restartRequested.exchange (false))
        restartIntegrated();

    const juce::ScopedNoDenormals noDenormals;

    switch (std::clamp (numChannels, 0, maxChannels))
    {
    case 2:
        measure<2> (channels, numSamples);
        break;
    case 1:
        measure<1> (channels, numSamples);
        break;
    default:
        measure<0> (channels, numSamples);
        break;
    }

    publishTruePeak();
}

template <int numMeasured> void LoudnessMeter::measure (const float* const* channels, int numSamples) noexcept
{
    for (int start = 0; start < numSamples;)
    {
        // A run never crosses a block end or overfills powers. With 4410-sample blocks and 4096
        // samples pending, a 512-sample buffer splits into 256 and 58, which close the block, then
        // 198 for the next one.
        const int run = std::min ({ numSamples - start, samplesPerBlock - blockCount, runLength });

        for (int ch = 0; ch < numMeasured; ++ch)
        {
            filters[ch].weighPowers (channels[ch] + start, powers[ch], run);
            truePeak.pushBlock (ch, channels[ch] + start, run);
        }
        addToBlock<numMeasured> (run);

        start += run;
        blockCount += run;
        if (blockCount >= samplesPerBlock)
            closeBlock();
    }
}

template <int numMeasured> void LoudnessMeter::addToBlock (int numSamples) noexcept
{
    // One sum per sample across the channels, then into the block, in sample order: the block
    // energy is the same double as when every sample was added on its own. With no channel
    // measured every sample adds 0, which leaves the sum as it is.
    if constexpr (numMeasured == 2)
    {
        for (int i = 0; i < numSamples; ++i)
            blockSum += powers[0][i] + powers[1][i];
    }
    else if constexpr (numMeasured == 1)
    {
        for (int i = 0; i < numSamples; ++i)
            blockSum += powers[0][i];
    }
    else
    {
        juce::ignoreUnused (numSamples);
    }
}

void LoudnessMeter::closeBlock() noexcept
{
    ring[ringWrite] = blockSum / blockCount;
    blockSum = 0.0;
    blockCount = 0;
    ringWrite = (ringWrite + 1) % ringSize;
    ringFilled = std::min (ringFilled + 1, ringSize);

    const int momentaryCount = std::min (ringFilled, momentaryBlocks);
    double sum = 0.0, momentaryMean = 0.0;
    for (int age = 0; age < ringFilled; ++age)
    {
        // ringWrite has already moved on, so the newest block sits just behind it; adding ringSize
        // keeps the index from going negative (ringWrite 0, age 0 gives 29). Walking from newest
        // to oldest lets the momentary mean be taken from the same sum on the way.
        sum += ring[(ringWrite - 1 - age + ringSize) % ringSize];
        if (age + 1 == momentaryCount)
            momentaryMean = sum / momentaryCount;
    }

    const auto momentary = static_cast<float> (loudnessOf (momentaryMean));
    const auto shortTerm = static_cast<float> (loudnessOf (sum / ringFilled));
    out.momentary.exchange (momentary);
    out.shortTerm.exchange (shortTerm);

    // Gating blocks are 400 ms long, so the first one exists once four blocks have closed.
    if (ringFilled > momentaryBlocks - 1 && momentary >= histogramFloorLufs)
    {
        gating.add (momentary, momentaryMean);

        float integrated = 0.0f;
        if (gating.integrated (integrated))
            out.integrated.exchange (integrated);
    }

    if (listener != nullptr)
        listener->shortTermMeasured (shortTerm, ringFilled);
}

void LoudnessMeter::publishTruePeak() noexcept
{
    const float peak = truePeak.maximum();
    // 1e-6 is exactly -120 dB, so the reading meets its floor without a step and the logarithm
    // never sees zero.
    out.truePeakDb.exchange (double (peak) > 1.0e-6 ? 20.0f * std::log10 (peak) : truePeakFloorDb);
}

} // namespace kol::metering
