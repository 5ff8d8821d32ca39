/*
 * Runs one device's modules in series, in place on the host's buffer, and publishes peak, gain
 * reduction and transport state as atomics for the editor to read. Each block first goes dry into
 * the bypass delay, then through the modules, then to the meters. prepareToPlay has to come before
 * any module sees audio, and it gives the bypass delay the same latency that it reports to the
 * host. State and presets reach the modules through the shared parameter tree.
 */
#include "solo/KolSoloProcessor.h"

#include "core/ParamMap.h"
#include "core/ParameterRegistry.h"
#include "core/StateBlock.h"
#include "core/TreeState.h"
#include "solo/KolSoloEditor.h"
#include "solo/SoloDevice.h"
#include "solo/SoloState.h"

#include <algorithm>
#include <cmath>

namespace
{
// Applied once per block, whatever its length, so the meter falls faster with small blocks. One
// block lowers it by about 0.72 dB, and eight bring 1.0 down to about 0.51.
constexpr float outLevelDecayPerBlock = 0.92f;
} // namespace

// Static because the base class needs the result before this object's own members exist.
juce::AudioProcessor::BusesProperties KolSoloProcessor::stereoBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

KolSoloProcessor::KolSoloProcessor (int index)
    : KolSoloProcessor (index, kol::solo::createModules (index))
{
}

// The device lookup limits the index to the table, but deviceIndex keeps the value as given. An
// index of 30 thus gets the name and parameters of row 23, while the editor finds no panels for
// it.
KolSoloProcessor::KolSoloProcessor (int index, std::vector<std::unique_ptr<kol::Module>> modulesToRun)
    : KolProcessor (stereoBuses())
    , deviceIndex (index)
    , name (kol::solo::device (index).name)
    , apvts (*this, nullptr, "KolSoloParams",
          kol::createParameterLayoutFor (kol::solo::layoutPrefixesOf (kol::solo::device (index))))
    , modules (std::move (modulesToRun))
{
    // A provisional rate for the first latency report; prepareToPlay replaces it.
    context.sampleRate = 44100.0;

    // Later loops call the modules without a null check, so empty entries have to go here.
    modules.erase (std::remove (modules.begin(), modules.end(), nullptr), modules.end());
    for (auto& module : modules)
    {
        // The tree is set first so that it is there when linkParameters runs. apvts is declared
        // before modules and so outlives them.
        module->apvts = &apvts;
        module->linkParameters();
    }

    // The modules tell their latency unprepared: a host may ask before it activates.
    setLatencySamples (summedLatencyAt (context.sampleRate));
}

int KolSoloProcessor::summedLatencyAt (double sampleRate) const
{
    int latency = 0;
    for (const auto& module : modules)
        latency += module->latencySamplesAt (sampleRate);
    return latency;
}

void KolSoloProcessor::processingSetUp()
{
    const double rate = getSampleRate();
    // Until the host has set a rate, getSampleRate gives 0 and the rate in context stands in. Only
    // the report changes here; the bypass delay is sized in prepareToPlay.
    setLatencySamples (summedLatencyAt (rate > 0.0 ? rate : context.sampleRate));
}

KolSoloProcessor::~KolSoloProcessor() = default;

const juce::String KolSoloProcessor::getName() const
{
    return name;
}

void KolSoloProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    context.sampleRate = sampleRate;
    // A negative size becomes 0, which runModules treats as not prepared.
    preparedBlockSize = juce::jmax (0, maximumExpectedSamplesPerBlock);

    for (auto& module : modules)
    {
        module->prepare (sampleRate, maximumExpectedSamplesPerBlock, 2);
        module->reset();
    }

    const int latency = summedLatencyAt (sampleRate);
    bypassDelay.prepare (latency);
    setLatencySamples (latency);
}

void KolSoloProcessor::releaseResources() { }

void KolSoloProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // The modules are prepared for two channels, so a narrower buffer passes unchanged and leaves
    // the delay and the meters as they were.
    if (buffer.getNumChannels() < 2)
        return;

    context.numSamples = buffer.getNumSamples();
    context.nonRealtime = isNonRealtime();

    // Without a play head or a position, the flag keeps its last value, which is true at the
    // start.
    if (auto* head = getPlayHead())
        if (auto position = head->getPosition())
            playing.exchange (position->getIsPlaying());

    // The modules overwrite the buffer, so the dry input must be stored before they run.
    bypassDelay.feed (buffer);
    runModules (buffer);
    updateMeters (buffer, largestReduction());
}

void KolSoloProcessor::runModules (juce::AudioBuffer<float>& buffer)
{
    const int total = buffer.getNumSamples();

    // Before the first prepare the modules hold no buffers: the audio passes untouched.
    if (preparedBlockSize <= 0 || modules.empty())
        return;

    if (total <= preparedBlockSize)
    {
        for (auto& module : modules)
            module->processBlock (buffer, context);
        return;
    }

    // Hosts may send more than they announced; no module is handed more than it was prepared
    // for, so the block runs in consecutive pieces.
    for (int start = 0; start < total; start += preparedBlockSize)
    {
        // With 512 samples prepared and 1200 received, the pieces are 512, 512 and 176 long.
        const int length = juce::jmin (preparedBlockSize, total - start);
        // piece only points into the host's buffer, so the modules' output lands in place and
        // nothing is copied back.
        piece.setDataToReferTo (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        context.numSamples = length;
        for (auto& module : modules)
            module->processBlock (piece, context);
    }
    context.numSamples = total;
}

// Takes the largest reading, not the sum: 3 dB and 5 dB give 5. Modules without a meter and
// non-finite readings are skipped, and the result is never below 0.
float KolSoloProcessor::largestReduction() const
{
    float reduction = 0.0f;
    for (const auto& module : modules)
        if (const auto* meter = module->grMeter())
        {
            const float reading = meter->load (std::memory_order_relaxed);
            if (std::isfinite (reading))
                reduction = juce::jmax (reduction, reading);
        }
    return reduction;
}

void KolSoloProcessor::updateMeters (const juce::AudioBuffer<float>& buffer, float gainReduction)
{
    float peak = buffer.getMagnitude (0, buffer.getNumSamples());
    // A non-finite sample must not freeze the meter for the rest of the session.
    if (!std::isfinite (peak))
        peak = 0.0f;

    const float decayed = outLevel.load (std::memory_order_relaxed) * outLevelDecayPerBlock;
    // A higher peak shows at once, while a lower one lets the old value sink: after 1.0, a peak of
    // 0.5 gives 0.92.
    outLevel.exchange (juce::jmax (decayed, peak));
    grLevel.exchange (gainReduction);
}

void KolSoloProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The framework's bypass would drop the modules' delay and misalign a bypassed track.
    bypassDelay.process (buffer, getLatencySamples(), false);
}

double KolSoloProcessor::getTailLengthSeconds() const
{
    return 2.0;
}
bool KolSoloProcessor::acceptsMidi() const
{
    return false;
}
bool KolSoloProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* KolSoloProcessor::createEditor()
{
    // The host takes ownership of the new editor and deletes it.
    return new KolSoloEditor (*this);
}
bool KolSoloProcessor::hasEditor() const
{
    return true;
}

int KolSoloProcessor::getNumPrograms()
{
    return 1;
}
int KolSoloProcessor::getCurrentProgram()
{
    return 0;
}
void KolSoloProcessor::setCurrentProgram (int) { }
const juce::String KolSoloProcessor::getProgramName (int)
{
    return {};
}
void KolSoloProcessor::changeProgramName (int, const juce::String&) { }

void KolSoloProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    kol::state::writeTree (apvts, destData);
}

// Both checks come before the replacement, so a block that fails either leaves the current
// parameters as they are.
void KolSoloProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = kol::state::readStateBlock (data, sizeInBytes);
    if (xml == nullptr)
        return;

    if (kol::solo::restorableState (*xml, apvts))
        kol::state::replaceParameterState (apvts, *xml);
}

// Makes the same two checks as setStateInformation without applying anything; a change to one
// belongs in the other.
bool KolSoloProcessor::acceptsState (const void* data, int sizeInBytes)
{
    const auto xml = kol::state::readStateBlock (data, sizeInBytes);
    return xml != nullptr && kol::solo::restorableState (*xml, apvts);
}

bool KolSoloProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto stereo = juce::AudioChannelSet::stereo();
    return layouts.getMainInputChannelSet() == stereo && layouts.getMainOutputChannelSet() == stereo;
}

juce::AudioProcessorValueTreeState& KolSoloProcessor::apvtsRef()
{
    return apvts;
}

void KolSoloProcessor::applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst)
{
    // The reset comes first so that the entries win over the defaults. Without it, parameters that
    // no entry names keep their values. Defaults are set in normalised form, while entries carry
    // plain values.
    if (resetFirst)
        for (auto* p : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                ranged->setValueNotifyingHost (ranged->getDefaultValue());

    // Entries with a null or unknown id are skipped, so the rest of the preset still applies.
    for (const auto& entry : entries)
        if (entry.id != nullptr)
            if (auto* p = apvts.getParameter (entry.id))
                kol::state::setPlainNotifying (*p, entry.value);
}
