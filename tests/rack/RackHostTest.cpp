// The rack as a host sees it: the built Kolvarium.vst3 loaded through the framework's VST3
// hosting, not a direct call into the processor.

#include "core/ParamIds.h"
#include "core/ParameterRegistry.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::test;

// Loads a fresh plugin instance for each test, so no settings carry over. When loading fails, the
// fatal assertion in SetUp keeps the test body from running with a null pointer.
struct HostedRack : ::testing::Test
{
    void SetUp() override
    {
        juce::String error;
        plugin = loadPlugin ("Kolvarium", 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void prepare (const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo())
    {
        auto layout = plugin->getBusesLayout();
        layout.inputBuses.getReference (0) = input;
        // The layout has to be set before prepareToPlay, since JUCE does not change buses on a
        // running processor.
        ASSERT_TRUE (plugin->setBusesLayout (layout));
        plugin->prepareToPlay (48000.0, 512);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
    }

    void emptyChain()
    {
        // These are the same indices that RackFixture::emptyChain uses, and the two lists have to
        // be kept in step.
        const std::pair<const juce::String*, float> empty[] = {
            { &kol::id::routingFilterModel, 0 },
            { &kol::id::routingPreampModel, 2 },
            { &kol::id::routingEqModel, 6 },
            { &kol::id::routingCompModel, 2 },
            { &kol::id::routingTapeModel, 1 },
            { &kol::id::routingExciterModel, 1 },
            { &kol::id::routingLimiterModel, 0 },
        };
        for (const auto& [id, v] : empty)
            setHostedPlain (*plugin, *id, v);
        // The chain snapshot cannot be observed through the plugin interface, so a fixed pause
        // takes the place of polling.
        juce::Thread::sleep (400); // the chain builder settles
        // Runs the message loop, because notices from the plugin to its host, such as a changed
        // latency, may be waiting there.
        pumpMessages (50);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (HostedRack, IdentityBusesAndFixedAnswers)
{
    const auto desc = describePlugin ("Kolvarium");
    EXPECT_EQ (desc.name, "Kolvarium");
    EXPECT_EQ (desc.manufacturerName, "Kolva");
    EXPECT_EQ (desc.version, "0.1.0");
    EXPECT_TRUE (desc.category.contains ("Fx")) << desc.category;
    EXPECT_FALSE (desc.isInstrument);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 2.0);
    EXPECT_LE (plugin->getNumPrograms(), 1); // one unnamed program: the wrapper publishes no program list
    EXPECT_EQ (plugin->getProgramName (0), "");

    auto layout = plugin->getBusesLayout();
    EXPECT_EQ (layout.getMainInputChannelSet(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (layout.getMainOutputChannelSet(), juce::AudioChannelSet::stereo());

    auto monoIn = layout;
    monoIn.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    // Mono may go in as long as stereo comes out; the opposite case below must be refused.
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (monoIn));
    auto monoOut = layout;
    monoOut.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (monoOut));
}

TEST_F (HostedRack, PublishesEveryRegistryRowByItsStringId)
{
    // One more than the 267 parameters of the processor itself, as JUCE's VST3 wrapper adds a
    // bypass parameter of its own when the processor names none.
    EXPECT_EQ (plugin->getParameters().size(), 268);
    for (const auto& row : kol::allParameters())
        EXPECT_NE (hostedParameter (*plugin, row.id), nullptr) << row.id;
    EXPECT_NE (plugin->getBypassParameter(), nullptr);
}

TEST_F (HostedRack, EmptyChainPassesAudioBypassIsBitExactTrimScales)
{
    prepare();
    emptyChain();
    EXPECT_EQ (plugin->getLatencySamples(), 0);

    const auto input = stereo (signal::noise (512, 0.5f, 7), signal::noise (512, 0.5f, 8));
    auto buffer = input;
    for (int k = 0; k < 8; ++k) // past any crossfade
    {
        // process() works in place, so the input is copied in again for each block. Only the last
        // of the eight is compared.
        buffer = input;
        process (buffer);
    }
    EXPECT_TRUE (bitIdentical (buffer, input));

    setHostedPlain (*plugin, kol::id::inputTrim, 6.0f);
    buffer = input;
    process (buffer);
    // The factor is 10^(6 / 20) = 1.9952623. Index 0 is among the samples checked, so the full
    // gain must apply from the first sample after the change, without a ramp.
    for (int i = 0; i < 512; i += 31)
        EXPECT_NEAR (buffer.getSample (0, i), input.getSample (0, i) * 1.9952623f, 1e-6f);

    // The default chain is back, but the global bypass leaves the audio untouched.
    setHostedPlain (*plugin, kol::id::routingCompModel, 0);
    setHostedPlain (*plugin, kol::id::globalBypass, 1);
    buffer = input;
    process (buffer);
    // The input trim is still at 6 dB, so an identical output shows that the bypass skips the trim
    // as well as the chain.
    EXPECT_TRUE (bitIdentical (buffer, input));
}

TEST_F (HostedRack, GlobalBypassPlaysTheInputAsLateAsTheChain)
{
    // The default chain delays (tape and exciter); a host compensates what the rack reports,
    // so the bypassed input must be exactly that late, continuing from the running blocks.
    prepare();
    pumpMessages (50);
    const int latency = plugin->getLatencySamples();
    ASSERT_GT (latency, 0);

    const auto input = stereo (signal::noise (1024, 0.5f, 17), signal::noise (1024, 0.5f, 18));
    juce::AudioBuffer<float> running (2, 512), bypassed (2, 512);
    for (int c = 0; c < 2; ++c)
    {
        // Both blocks are cut from one continuous noise signal, so a gap or a repeat at the switch
        // to bypass would show up as a mismatch.
        running.copyFrom (c, 0, input, c, 0, 512);
        bypassed.copyFrom (c, 0, input, c, 512, 512);
    }
    process (running);
    setHostedPlain (*plugin, kol::id::globalBypass, 1);
    process (bypassed);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (bypassed.getSample (c, i), input.getSample (c, 512 + i - latency)) << c << " " << i;
}

TEST_F (HostedRack, ChainChangeCompletesItsCrossfade)
{
    prepare();
    emptyChain();
    const auto input = stereo (signal::sine (512, 440.0, 48000.0, 0.5f));
    auto buffer = input;
    process (buffer);

    // Switching a stage on builds a new chain, fades to it and then runs it alone.
    setHostedPlain (*plugin, kol::id::routingCompModel, 0);
    juce::Thread::sleep (400);
    // Ten blocks are 5120 samples, meant to outlast the crossfade, and only the last one is
    // judged.
    for (int k = 0; k < 10; ++k)
    {
        buffer = input;
        process (buffer);
    }
    // The real compressor changes the signal, so only wide limits are checked: the output has
    // neither died away nor run off.
    EXPECT_LT (peakAbs (buffer), 10.0f);
    EXPECT_GT (peakAbs (buffer), 0.0f);
}

TEST_F (HostedRack, StateRoundTripThroughTheWrapper)
{
    prepare();
    setHostedPlain (*plugin, kol::id::inputTrim, -7.5f);
    setHostedPlain (*plugin, kol::id::routingOrder, 77);
    setHostedPlain (*plugin, kol::id::sslgRatio, 2);
    setHostedPlain (*plugin, "filter.urei565.np2Fine", 0.37f);
    // This is the host's bypass parameter, so the comparison below also covers its state.
    if (auto* bypass = plugin->getBypassParameter())
        bypass->setValueNotifyingHost (1.0f);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);

    juce::String error;
    auto other = loadPlugin ("Kolvarium", 48000.0, 512, error);
    ASSERT_NE (other, nullptr) << error;
    other->setStateInformation (saved.getData(), int (saved.getSize()));
    pumpMessages (50);

    const auto& a = plugin->getParameters();
    const auto& b = other->getParameters();
    // The loop indexes both lists with one counter, so a difference in length has to stop the test
    // first.
    ASSERT_EQ (a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_NEAR (a[i]->getValue(), b[i]->getValue(), 1e-6f) << a[i]->getName (100);

    // Blocks a host may hand back damaged change nothing.
    const auto before = other->getParameters()[0]->getValue();
    // A block of 37 zero bytes, followed by the first half of a real state. The check compares the
    // first parameter before and after both attempts.
    juce::MemoryBlock junk (37, true);
    other->setStateInformation (junk.getData(), int (junk.getSize()));
    auto cut = saved;
    cut.setSize (saved.getSize() / 2);
    other->setStateInformation (cut.getData(), int (cut.getSize()));
    EXPECT_EQ (other->getParameters()[0]->getValue(), before);
}

TEST_F (HostedRack, MonoInputIsAccepted)
{
    prepare (juce::AudioChannelSet::mono());
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 1);
    emptyChain();
    // The buffer has two channels because the output is stereo, but the mono input is only channel
    // 0. Channel 1 starts silent, so equal samples mean the rack copied the input to both sides.
    auto buffer = stereo (signal::sine (512, 440.0, 48000.0, 0.5f), signal::dc (512, 0.0f));
    process (buffer);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 100), buffer.getSample (0, 100));
}

} // namespace
