#pragma once

#include "core/metering/LoudnessMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

// A small rig shared by the measuring-core and meter-bridge tests.

namespace kol::test
{

/** A measuring core with its own readings, as a processor would own them. */
struct MeterRig
{
    std::atomic<float> momentary { metering::LoudnessMeter::loudnessFloorLufs };
    std::atomic<float> shortTerm { metering::LoudnessMeter::loudnessFloorLufs };
    std::atomic<float> integrated { metering::LoudnessMeter::loudnessFloorLufs };
    std::atomic<float> truePeakDb { metering::LoudnessMeter::truePeakFloorDb };
    metering::LoudnessMeter meter;

    explicit MeterRig (metering::ShortTermListener* listener = nullptr)
        : meter ({ momentary, shortTerm, integrated, truePeakDb }, listener)
    {
    }

    /** Measures the channels (all of one length) in host buffers of hostBlock samples. */
    void feed (const std::vector<std::vector<float>>& channels, int hostBlock = 512)
    {
        const int total = channels.empty() ? 0 : int (channels[0].size());
        std::vector<const float*> pointers (channels.size());
        for (int start = 0; start < total; start += hostBlock)
        {
            for (size_t c = 0; c < channels.size(); ++c)
                pointers[c] = channels[c].data() + start;
            meter.process (pointers.data(), int (channels.size()), std::min (hostBlock, total - start));
        }
    }
};

/** The loudness of a mean square as the meters define it (LUFS). */
inline double lufsOf (double meanSquare)
{
    return 10.0 * std::log10 (meanSquare + 1e-12) - 0.691;
}

/** The mean square that reads a loudness (LUFS), the inverse of lufsOf. */
inline double meanSquareOf (double lufs)
{
    return std::pow (10.0, (lufs + 0.691) / 10.0);
}

} // namespace kol::test
