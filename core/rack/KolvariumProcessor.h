#pragma once

#include "core/BypassDelay.h"
#include "core/KolProcessor.h"
#include "core/ModelFactory.h"
#include "core/ModuleGraph.h"
#include "core/StateGateExtension.h"
#include "core/WakeSignal.h"
#include "core/metering/LoudnessMeter.h"

#include <atomic>
#include <map>
#include <vector>

class KolvariumProcessor;

namespace kol
{
/** What the rack deliverable plugs into its processor: the module classes and the editor. */
struct RackParts
{
    const ModelFactory& models;
    /** Builds the rack window; null gives no window (tests). */
    juce::AudioProcessorEditor* (*makeEditor) (KolvariumProcessor&) = nullptr;
};
} // namespace kol

/** The rack: a chain of up to seven modules, rebuilt on its own thread when a chain-shaping
    routing parameter changes, crossfaded in on the audio thread, with meters and A/B. */
class KolvariumProcessor : public KolProcessor,
                           public kol::StateGateExtension,
                           private juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit KolvariumProcessor (kol::RackParts parts);
    ~KolvariumProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override { }
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    const juce::String getName() const override { return "Kolvarium"; }
    double getTailLengthSeconds() const override { return 2.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override { }
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override { }

    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Restores a rack state or a bare parameter tree; any other block (another plug-in's, a
        newer schema, one that does not read) changes nothing. */
    void setStateInformation (const void* data, int sizeInBytes) override;
    /** Whether setStateInformation would take the block. */
    bool acceptsState (const void* data, int sizeInBytes) override;
    /** Reports the latency of the chain the routing parameters select at the rate the host has
        set up, without building it. */
    void processingSetUp() override;

    juce::AudioProcessorValueTreeState& apvtsRef() override { return apvts; }
    void applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst) override;

    /** Captures every ranged parameter's plain value into an A/B slot. */
    void captureAb (std::map<juce::String, float>& slot, bool& valid);

    //==============================================================================
    /** A new prepared snapshot for the current routing parameters (never on the audio thread). */
    kol::ModuleGraph::SnapshotPtr buildChainSnapshot (double sampleRate, int maxBlock);

    /** max(0.9 × reading, blockPeak), stored with one atomic exchange. */
    static void meterDecay (std::atomic<float>& reading, float blockPeak) noexcept;

    /** Loudness, true peak, gain-reduction and level readings and the analyser feed. */
    void writeOutputMeters (
        const juce::AudioBuffer<float>& buffer, bool bypassed, const kol::ModuleGraph::Snapshot* snapshot) noexcept;

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;

    std::atomic<float> inputPeakL { 0.0f }, inputPeakR { 0.0f }, outputPeakL { 0.0f }, outputPeakR { 0.0f };
    std::atomic<float> outLevel { 0.0f };
    std::atomic<float> grLevel { 0.0f }, limiterGrLevel { 0.0f };
    std::atomic<float> eqInputLevel { -60.0f }, preampOutputLevel { -60.0f };
    std::atomic<bool> playing { true };
    /** The host's position as the last block saw it, for the editor (which may not ask the play
        head itself): whether the play head gave a position, and its place in quarter notes (-1
        when it gave none). Stored after playing, so a reader that loads transportKnown first sees
        the playing flag and place of that block or a later one. */
    std::atomic<bool> transportKnown { false };
    std::atomic<double> transportPpq { -1.0 };
    std::atomic<float> lufsMomentary { -90.0f }, lufsShortTerm { -90.0f }, lufsIntegrated { -90.0f };
    std::atomic<float> truePeakDb { -120.0f };
    std::atomic<bool> meterResetRequest { false };

    /** Loudness and true peak of the output, written into the readings above. */
    kol::metering::LoudnessMeter loudness { { lufsMomentary, lufsShortTerm, lufsIntegrated, truePeakDb } };

    static constexpr int analyzerCapacity = 16384;
    juce::AbstractFifo analyzerFifo { analyzerCapacity };
    juce::AudioBuffer<float> analyzerBuffer { 2, analyzerCapacity };

    std::atomic<int> uiPresetIdA { 1 }, uiPresetIdB { 1 };
    std::atomic<int> uiLoudnessTarget { 0 }, uiLedStyle { 0 };
    juce::uint32 seed = 0x5eed1234u;

    std::map<juce::String, float> abSlotA, abSlotB;
    bool abSlotAValid = false, abSlotBValid = false;
    std::atomic<bool> abActive { false };

    /** The graph the chains are published to. */
    kol::ModuleGraph graph;

    /** The name of the chain-building thread. */
    juce::String chainBuilderName() const;

    /** The nine routing parameters that shape the chain, in registration order. */
    static const juce::StringArray& chainShapingParameters();

private:
    class ChainBuildThread;

    /** What a saved state's top element is to the rack. */
    enum class StateKind
    {
        refused,
        rackState,
        parameterTree
    };
    StateKind stateKindOf (const juce::XmlElement& xml) const;

    /** A stage of the chain and the model its routing parameter selects. */
    struct StageChoice
    {
        kol::ChainStage stage;
        int model;
    };

    static BusesProperties rackBuses();
    /** The stages the routing parameters put into the chain, in processing order (a stage
        whose model builds no module included). */
    std::vector<StageChoice> chosenStages() const;
    /** The latency of the chain the routing parameters select, once prepared at the rate,
        without building it. */
    int chosenChainLatency (double sampleRate) const;
    /** The rate the reported latency is for: the host's last setup or prepare, 44.1 kHz before
        either. */
    double latencyRate() const noexcept;
    /** Reports chosenChainLatency() at latencyRate() to the host, serialised with the chain
        builds. */
    void reportChosenLatency();
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    /** Builds, publishes and reports the latency; the caller holds buildLock. */
    void rebuildAndPublish (double sampleRate, int maxBlock);
    void prepareMeters (double sampleRate);
    /** The module of a stage's model, neither linked nor prepared; null for "Empty". */
    std::unique_ptr<kol::Module> createStageModule (kol::ChainStage stage, int model) const;
    std::unique_ptr<kol::Module> makeStageModule (
        kol::ChainStage stage, int model, kol::ModuleGraph::Snapshot& snapshot, double sampleRate, int maxBlock);
    bool blockFitsScratch (const juce::AudioBuffer<float>& buffer) const noexcept;
    void runChain (juce::AudioBuffer<float>& buffer, const kol::ProcessContext& context) noexcept;

    kol::RackParts parts;

    // Audio path (audio thread only).
    kol::ModuleGraph::SnapshotPtr liveSnapshot, fadeSnapshot;
    bool fading = false;
    int fadePosition = 0, fadeLength = 1;
    juce::AudioBuffer<float> dryScratch, fadeScratch;
    kol::BypassDelay bypassDelay;

    // Chain building.
    std::unique_ptr<ChainBuildThread> buildThread;
    kol::WakeSignal buildEvent;
    std::atomic<bool> rebuildRequested { false };
    std::atomic<double> preparedSampleRate { 0.0 };
    std::atomic<double> hostSampleRate { 0.0 }; // set up or prepared last; 0 before either
    std::atomic<int> preparedBlockSize { 0 };
    juce::CriticalSection buildLock;

    // Parameters the audio path reads every block, resolved once.
    std::atomic<float>* globalBypassValue = nullptr;
    std::atomic<float>* inputTrimValue = nullptr;
    std::atomic<float>* stereoModeValue = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolvariumProcessor)
};
