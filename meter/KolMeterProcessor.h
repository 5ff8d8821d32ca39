#pragma once

#include "core/KolProcessor.h"
#include "core/StateGateExtension.h"
#include "core/metering/LoudnessMeter.h"
#include "meter/LoudnessRange.h"

#include <atomic>

/** The meter bridge: passes its audio through untouched and measures it. Publishes momentary,
    short-term and integrated loudness, loudness range, true peak and the decaying sample peaks
    of the first two channels as atomics for the panel, and owns the "meter.bridge." settings.
    "meter.bridge.reset" is a request: raised by the panel or the host, consumed and lowered
    again by the audio thread at the start of its next block. */
class KolMeterProcessor : public KolProcessor, public kol::StateGateExtension
{
public:
    KolMeterProcessor();
    ~KolMeterProcessor() override;

    /** The parameter tree (type "KolMeterParams"). */
    juce::AudioProcessorValueTreeState apvts;

    std::atomic<float> lufsMomentary { kol::metering::LoudnessMeter::loudnessFloorLufs }; ///< LUFS, 400 ms
    std::atomic<float> lufsShortTerm { kol::metering::LoudnessMeter::loudnessFloorLufs }; ///< LUFS, 3 s
    std::atomic<float> lufsIntegrated {
        kol::metering::LoudnessMeter::loudnessFloorLufs
    }; ///< gated LUFS since the last reset
    std::atomic<float> loudnessRange { 0.0f }; ///< LU since the last reset
    std::atomic<float> truePeakDb {
        kol::metering::LoudnessMeter::truePeakFloorDb
    }; ///< dBTP maximum since the last reset
    std::atomic<float> samplePeakL { 0.0f }; ///< linear, decaying per host block
    std::atomic<float> samplePeakR { 0.0f }; ///< linear, decaying per host block

    /** Clears every reading and the loudness history (the filters keep their memories). Audio
        thread, or while no audio is processed. */
    void resetMeters() noexcept;

    /** Samples per 100 ms loudness block at the prepared rate (4800 before any prepare). */
    int loudnessBlockLength() const noexcept { return loudness.blockLength(); }

    /** The K-weighting coefficients in use. */
    const kol::metering::KWeightingDesign& weighting() const noexcept { return loudness.weighting(); }

    /** "KOL DovorOzivez". */
    const juce::String getName() const override;
    /** Designs the K-weighting for the rate and clears every reading; the block size is unused. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    /** Nothing to release. */
    void releaseResources() override;
    /** Takes a raised reset request, then measures the block; audio and MIDI stay untouched. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using KolProcessor::processBlock;

    /** No tail. */
    double getTailLengthSeconds() const override;
    /** No MIDI in. */
    bool acceptsMidi() const override;
    /** No MIDI out. */
    bool producesMidi() const override;
    /** The meter window exists. */
    bool hasEditor() const override;
    /** The meter window on this processor. */
    juce::AudioProcessorEditor* createEditor() override;

    /** One unnamed program. */
    int getNumPrograms() override;
    /** Always program 0. */
    int getCurrentProgram() override;
    /** Nothing to switch. */
    void setCurrentProgram (int index) override;
    /** Programs have no names. */
    const juce::String getProgramName (int index) override;
    /** Programs have no names. */
    void changeProgramName (int index, const juce::String& newName) override;

    /** The parameter tree as XML in the framework's binary container. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Restores a block of ours; anything else (untrusted) changes nothing. */
    void setStateInformation (const void* data, int sizeInBytes) override;
    /** Whether setStateInformation would take the block. */
    bool acceptsState (const void* data, int sizeInBytes) override;

    /** The parameter tree. */
    juce::AudioProcessorValueTreeState& apvtsRef() override;
    /** Applies preset entries on the message thread (shared contract of every processor). */
    void applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst) override;

private:
    static BusesProperties defaultBuses();
    void takeResetRequest() noexcept;

    kol::meter::LoudnessRange range { loudnessRange };
    kol::metering::LoudnessMeter loudness { { lufsMomentary, lufsShortTerm, lufsIntegrated, truePeakDb }, &range };

    // Resolved once; the tree never changes, so the pointer lives as long as the processor.
    juce::RangedAudioParameter* const resetRequest;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolMeterProcessor)
};
