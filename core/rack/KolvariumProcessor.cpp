#include "core/rack/KolvariumProcessor.h"

#include "core/ParamIds.h"
#include "core/ParameterRegistry.h"
#include "core/rack/ChainBuildThread.h"

#include <cmath>

juce::AudioProcessor::BusesProperties KolvariumProcessor::rackBuses()
{
    return juce::AudioProcessor::BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

namespace
{
/** Longest delay the bypass paths can give; far above any chain's latency. */
constexpr int maxBypassDelay = 16384;
} // namespace

const juce::StringArray& KolvariumProcessor::chainShapingParameters()
{
    static const juce::StringArray ids { kol::id::routingPreampModel, kol::id::routingEqModel,
        kol::id::routingCompModel, kol::id::routingTapeModel, kol::id::routingExciterModel, kol::id::routingFilterModel,
        kol::id::routingLimiterModel, kol::id::routingEqCompSwap, kol::id::routingOrder };
    return ids;
}

KolvariumProcessor::KolvariumProcessor (kol::RackParts rackParts)
    : KolProcessor (rackBuses())
    , apvts (*this, nullptr, "KolvariumParams", kol::createParameterLayoutFor ({}))
    , parts (rackParts)
{
    globalBypassValue = apvts.getRawParameterValue (kol::id::globalBypass);
    inputTrimValue = apvts.getRawParameterValue (kol::id::inputTrim);
    stereoModeValue = apvts.getRawParameterValue (kol::id::routingStereoMode);
    analyzerBuffer.clear();
    bypassDelay.prepare (maxBypassDelay);

    for (const auto& id : chainShapingParameters())
        apvts.addParameterListener (id, this);

    // A host may ask for the latency before it activates the plug-in, and no chain is built
    // before that.
    setLatencySamples (chosenChainLatency (latencyRate()));

    buildThread = std::make_unique<ChainBuildThread> (*this);
    buildThread->startThread();
}

KolvariumProcessor::~KolvariumProcessor()
{
    for (const auto& id : chainShapingParameters())
        apvts.removeParameterListener (id, this);

    // Wake the thread so it sees the exit request at once instead of after its poll.
    buildThread->signalThreadShouldExit();
    buildEvent.signal();
    buildThread->stopThread (2000);
    buildThread.reset();

    liveSnapshot.reset();
    fadeSnapshot.reset();
}

bool KolvariumProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    const auto in = layouts.getMainInputChannelSet();
    return out == juce::AudioChannelSet::stereo() && (in == out || in == juce::AudioChannelSet::mono());
}

juce::AudioProcessorEditor* KolvariumProcessor::createEditor()
{
    return parts.makeEditor != nullptr ? parts.makeEditor (*this) : nullptr;
}

void KolvariumProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    preparedSampleRate.store (sampleRate);
    hostSampleRate.store (sampleRate);
    preparedBlockSize.store (samplesPerBlock);

    const int n = std::max (1, samplesPerBlock);
    for (auto* scratch : { &dryScratch, &fadeScratch })
        if (scratch->getNumChannels() != 2 || scratch->getNumSamples() != n)
            scratch->setSize (2, n);
    dryScratch.clear();
    fadeScratch.clear();
    bypassDelay.prepare (maxBypassDelay);

    {
        const juce::ScopedLock sl (buildLock);
        rebuildAndPublish (sampleRate, samplesPerBlock);
    }
    prepareMeters (sampleRate);
}

void KolvariumProcessor::rebuildAndPublish (double sampleRate, int maxBlock)
{
    graph.publish (buildChainSnapshot (sampleRate, maxBlock));

    const auto published = graph.current();
    int latency = published != nullptr ? published->latencySamples : 0;
    // A host that has set up another rate since the last prepare runs the chain at that rate
    // next: the latency it reads before it activates is the one for that rate.
    if (sampleRate != latencyRate())
        latency = chosenChainLatency (latencyRate());
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

void KolvariumProcessor::processingSetUp()
{
    hostSampleRate.store (getSampleRate());
    reportChosenLatency();
}

double KolvariumProcessor::latencyRate() const noexcept
{
    const double rate = hostSampleRate.load();
    return rate > 0.0 && std::isfinite (rate) ? rate : 44100.0;
}

void KolvariumProcessor::parameterChanged (const juce::String& parameterID, float)
{
    if (chainShapingParameters().contains (parameterID))
    {
        rebuildRequested.exchange (true);
        buildEvent.signal();
    }
}
