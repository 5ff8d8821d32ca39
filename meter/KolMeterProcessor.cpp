/*
 * Measures the audio passing through the plug-in and leaves the results in atomics that the
 * display can read from another thread. A block first honours a pending reset, then silences
 * outputs without an input, feeds the loudness meter and last updates the two decaying sample
 * peaks. The loudness meter is built with the range histogram as its listener, so short-term
 * values go on to it without a call here. Settings, saved state and presets all go through the one
 * parameter tree.
 */
#include "meter/KolMeterProcessor.h"

#include "core/ParameterRegistry.h"
#include "core/PresetApplier.h"
#include "core/TreeState.h"
#include "core/metering/PeakDecay.h"
#include "meter/KolMeterEditor.h"

#include <algorithm>

namespace
{
// Applied once per block whatever its length, so short blocks make the peaks fall faster in time.
// One step is about 1.4 dB: a peak of 1.0 followed by silence stands near 0.20 after ten blocks.
constexpr float samplePeakDecayPerBlock = 0.85f;
} // namespace

juce::AudioProcessor::BusesProperties KolMeterProcessor::defaultBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

// The tree must exist before the lookup that follows it, which the order of the members in the
// class ensures. getParameter gives null for an unknown ID, hence the null test in
// takeResetRequest.
KolMeterProcessor::KolMeterProcessor()
    : KolProcessor (defaultBuses())
    , apvts (*this, nullptr, "KolMeterParams", kol::createParameterLayoutFor ({ "meter.bridge." }))
    , resetRequest (apvts.getParameter ("meter.bridge.reset"))
{
}

KolMeterProcessor::~KolMeterProcessor() = default;

const juce::String KolMeterProcessor::getName() const
{
    return "KOL DovorOzivez";
}

void KolMeterProcessor::prepareToPlay (double sampleRate, int)
{
    loudness.prepare (sampleRate);
    resetMeters();
}

void KolMeterProcessor::releaseResources() { }

void KolMeterProcessor::resetMeters() noexcept
{
    // The meter and the histogram are cleared together; otherwise a range from before the reset
    // would stand beside a newly started integrated loudness.
    loudness.clear();
    range.clear();
    samplePeakL.exchange (0.0f);
    samplePeakR.exchange (0.0f);
}

void KolMeterProcessor::takeResetRequest() noexcept
{
    // Without the parameter there is nothing to consume; the measurement goes on.
    if (resetRequest == nullptr || resetRequest->getValue() <= 0.5f)
        return;

    resetMeters();
    // Lowering the request makes it count once; left raised, it would empty the meters at every
    // block.
    resetRequest->setValueNotifyingHost (0.0f);
}

void KolMeterProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    takeResetRequest();

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();

    // Output channels that no input feeds (a layout with more outputs than inputs) hold
    // whatever the host's scratch memory held; everything that has an input passes untouched.
    for (int ch = getTotalNumInputChannels(); ch < std::min (getTotalNumOutputChannels(), numChannels); ++ch)
        buffer.clear (ch, 0, numSamples);
    // A channel the buffer lacks reads as silence, so a mono buffer gives a right peak of 0.0 and
    // getReadPointer never gets an index past the end.
    const auto peakOf = [&] (int channel)
    { return channel < numChannels ? kol::metering::blockPeakOf (buffer.getReadPointer (channel), numSamples) : 0.0f; };

    const float peakL = peakOf (0);
    const float peakR = peakOf (1);

    loudness.process (buffer, kol::metering::LoudnessMeter::maxChannels);

    kol::metering::decayPeak (samplePeakL, samplePeakDecayPerBlock, peakL);
    kol::metering::decayPeak (samplePeakR, samplePeakDecayPerBlock, peakR);
}

double KolMeterProcessor::getTailLengthSeconds() const
{
    return 0.0;
}
bool KolMeterProcessor::acceptsMidi() const
{
    return false;
}
bool KolMeterProcessor::producesMidi() const
{
    return false;
}
bool KolMeterProcessor::hasEditor() const
{
    return true;
}
juce::AudioProcessorEditor* KolMeterProcessor::createEditor()
{
    return new KolMeterEditor (*this);
}

int KolMeterProcessor::getNumPrograms()
{
    return 1;
}
int KolMeterProcessor::getCurrentProgram()
{
    return 0;
}
void KolMeterProcessor::setCurrentProgram (int) { }
const juce::String KolMeterProcessor::getProgramName (int)
{
    return {};
}
void KolMeterProcessor::changeProgramName (int, const juce::String&) { }

void KolMeterProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    kol::state::writeTree (apvts, destData);
}

void KolMeterProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    kol::state::readTree (apvts, data, sizeInBytes);
}

bool KolMeterProcessor::acceptsState (const void* data, int sizeInBytes)
{
    return kol::state::isTreeState (apvts, data, sizeInBytes);
}

juce::AudioProcessorValueTreeState& KolMeterProcessor::apvtsRef()
{
    return apvts;
}

void KolMeterProcessor::applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst)
{
    kol::applyPresetEntries (apvts, entries, resetFirst);
}
