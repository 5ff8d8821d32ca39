#pragma once

#include "core/metering/GatingHistogram.h"
#include "core/metering/KWeighting.h"
#include "core/metering/TruePeakDetector.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace kol::metering
{

/** Where a LoudnessMeter publishes its readings: atomics owned by the processor, which the
    editors and panels poll. The meter writes them by exchange on the audio thread (and in
    prepare), never reads them. */
struct LoudnessReadings
{
    std::atomic<float>& momentary; ///< LUFS over the last 400 ms, at every 100 ms block end
    std::atomic<float>& shortTerm; ///< LUFS over the last 3 s, at every 100 ms block end
    std::atomic<float>& integrated; ///< gated integrated LUFS, at block ends from the fourth block on
    std::atomic<float>& truePeakDb; ///< running true-peak maximum in dBTP, at the end of every process call
};

/** Told of every short-term value; lets a meter add measures of its own (a loudness range)
    without a second copy of the block accumulator. Called on the audio thread. */
class ShortTermListener
{
public:
    virtual ~ShortTermListener() = default;

    /** A 100 ms block has closed: the short-term loudness as published and the number of
        blocks it averages (1..30). */
    virtual void shortTermMeasured (float shortTermLufs, int blocksAveraged) noexcept = 0;
};

/** The loudness and true-peak measuring core shared by the rack and the meter bridge:
    K-weighting, 100 ms blocks that close across host buffers, a 30-block ring for momentary
    (4 blocks) and short-term (30 blocks) loudness, gated integrated loudness from a histogram
    of momentary values, and a 4x interpolated true peak of the raw input.

    Threads: prepare runs while no audio is processed; process, clear and restartIntegrated
    on the audio thread; requestRestart on any thread. Nothing allocates or locks after
    construction. */
class LoudnessMeter
{
public:
    static constexpr int maxChannels = TruePeakDetector::maxChannels;
    static constexpr int ringSize = 30; ///< blocks of the short-term window
    static constexpr int momentaryBlocks = 4; ///< blocks of the momentary window
    static constexpr int unpreparedBlockLength = 4800;
    static constexpr float loudnessFloorLufs = -90.0f; ///< what the loudness readings show with nothing measured
    static constexpr float truePeakFloorDb = -120.0f; ///< what the true-peak reading shows at or below 1e-6

    /** A meter that writes into the given readings and tells the listener (may be null) of
        every short-term value. The readings keep the values their owner gave them until the
        first prepare or block end; the listener must outlive the meter. */
    explicit LoudnessMeter (LoudnessReadings readings, ShortTermListener* listener = nullptr) noexcept;

    /** Designs the K-weighting for the rate, clears every filter memory and sample history,
        sets the block length (0.1 s, at least one sample) and clears all measurement. */
    void prepare (double sampleRate) noexcept;

    /** Asks the audio thread to restart integrated loudness and the true peak at the start of
        its next process call; several requests before that give one restart. Any thread. */
    void requestRestart() noexcept { restartRequested.store (true); }

    /** Restarts integrated loudness (-90) and the true peak (-120) at once; momentary and
        short-term carry on without a gap. Audio thread. */
    void restartIntegrated() noexcept;

    /** Clears all measurement: the pending block, the ring, the gating histogram and the true
        peak; every reading goes back to its floor. The K-weighting memories, the true-peak
        sample histories and the block length stay. Audio thread. */
    void clear() noexcept;

    /** Measures the first min(numChannels, 2, buffer channels) channels of a host buffer of any
        length (a buffer without measured channels still advances the blocks with zero power),
        after taking a pending restart request. The buffer is only read. */
    void process (const juce::AudioBuffer<float>& buffer, int numChannels) noexcept;

    /** The same on raw channel pointers (numChannels limited to 0..2). */
    void process (const float* const* channels, int numChannels, int numSamples) noexcept;

    /** Samples per 100 ms block: 4800 until prepared. */
    int blockLength() const noexcept { return samplesPerBlock; }

    /** Samples counted in the block that has not closed yet. */
    int pendingSamples() const noexcept { return blockCount; }

    /** The running true-peak maximum (linear). */
    float truePeakLinear() const noexcept { return truePeak.maximum(); }

    /** The K-weighting coefficients in use. */
    const KWeightingDesign& weighting() const noexcept { return filters[0].currentDesign(); }

    /** Samples per block for a sample rate: 0.1 x rate rounded half away from zero, at least 1. */
    static int blockLengthFor (double sampleRate) noexcept;

private:
    /** Samples measured per pass: each channel runs through its filter and true-peak
        detector on its own, then the powers are summed in sample order. */
    static constexpr int runLength = 256;

    template <int numMeasured> void measure (const float* const* channels, int numSamples) noexcept;
    template <int numMeasured> void addToBlock (int numSamples) noexcept;
    void closeBlock() noexcept;
    void publishTruePeak() noexcept;

    LoudnessReadings out;
    ShortTermListener* const listener;
    std::atomic<bool> restartRequested { false };

    KWeightingFilter filters[maxChannels];
    TruePeakDetector truePeak;
    GatingHistogram gating;

    double powers[maxChannels][runLength] = {};
    double blockSum = 0.0;
    int blockCount = 0;
    int samplesPerBlock = unpreparedBlockLength;
    double ring[ringSize] = {};
    int ringWrite = 0;
    int ringFilled = 0;
};

} // namespace kol::metering
