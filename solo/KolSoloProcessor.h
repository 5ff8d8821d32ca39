#pragma once

#include "core/BypassDelay.h"
#include "core/KolProcessor.h"
#include "core/Module.h"
#include "core/StateGateExtension.h"

#include <atomic>
#include <memory>
#include <vector>

/** The processor of the twenty-four solo plug-ins: the modules of one device, run in a fixed
    order, with the meter readings its panels show. The device is fixed at construction. */
class KolSoloProcessor final : public KolProcessor, public kol::StateGateExtension
{
public:
    /** A ready processor for the device at the index (see kol::solo::device), reporting its
        modules' summed latency at 44.1 kHz already (at the host's rate after its setup). */
    explicit KolSoloProcessor (int deviceIndex);
    /** The device's name and parameters, but running the given modules (test stand-ins). */
    KolSoloProcessor (int deviceIndex, std::vector<std::unique_ptr<kol::Module>> modulesToRun);
    ~KolSoloProcessor() override;

    /** The bare device name ("Neve 1073"). */
    const juce::String getName() const override;
    /** Prepares and resets every module for two channels and reports their summed latency. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    /** Nothing to release: the modules keep their buffers until destruction. */
    void releaseResources() override;
    /** Runs the modules in order and updates the meter readings. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    /** The host's bypass: the input delayed by the reported latency, so the track stays aligned. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using KolProcessor::processBlock;
    using KolProcessor::processBlockBypassed;

    /** 2 s for every device. */
    double getTailLengthSeconds() const override;
    /** No MIDI in. */
    bool acceptsMidi() const override;
    /** No MIDI out. */
    bool producesMidi() const override;
    /** The device's window. */
    juce::AudioProcessorEditor* createEditor() override;
    /** Always true. */
    bool hasEditor() const override;
    /** One unnamed program. */
    int getNumPrograms() override;
    /** Always 0. */
    int getCurrentProgram() override;
    /** Does nothing. */
    void setCurrentProgram (int index) override;
    /** The empty string. */
    const juce::String getProgramName (int index) override;
    /** Does nothing. */
    void changeProgramName (int index, const juce::String& newName) override;
    /** The parameter tree in the framework's binary XML container. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Restores a state of this plug-in; anything else changes nothing. */
    void setStateInformation (const void* data, int sizeInBytes) override;
    /** Whether setStateInformation would take the block. */
    bool acceptsState (const void* data, int sizeInBytes) override;
    /** Reports the modules' summed latency at the rate the host has set up. */
    void processingSetUp() override;
    /** Stereo in and stereo out only. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The parameter tree. */
    juce::AudioProcessorValueTreeState& apvtsRef() override;
    /** Applies preset entries (plain values) to this plug-in's parameters, notifying the host. */
    void applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst) override;

    /** The modules in processing order. */
    const std::vector<std::unique_ptr<kol::Module>>& deviceModules() const { return modules; }
    /** The record handed to every module (sample rate as last prepared). */
    const kol::ProcessContext& processContext() const { return context; }

    const int deviceIndex; ///< row of the device table, as constructed
    const juce::String name; ///< the row's device name
    juce::AudioProcessorValueTreeState apvts; ///< parameters and saved state ("KolSoloParams")
    std::atomic<float> outLevel { 0.0f }; ///< linear output peak, decaying by 0.92 per block
    std::atomic<float> grLevel { 0.0f }; ///< largest module gain reduction of the last block (dB)
    std::atomic<bool> playing { true }; ///< the host transport's playing flag as last reported

private:
    static BusesProperties stereoBuses();
    /** The modules' summed latency once prepared at the rate (they need not be prepared). */
    int summedLatencyAt (double sampleRate) const;
    void runModules (juce::AudioBuffer<float>& buffer);
    void updateMeters (const juce::AudioBuffer<float>& buffer, float gainReduction);
    float largestReduction() const;

    std::vector<std::unique_ptr<kol::Module>> modules;
    kol::ProcessContext context;
    int preparedBlockSize = 0; // 0 until prepared: modules never see audio before
    juce::AudioBuffer<float> piece; // refers into the host buffer, never owns samples
    kol::BypassDelay bypassDelay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolSoloProcessor)
};
