// The meter bridge as a host sees it, through the framework's VST3 hosting.

#include "core/ParameterRegistry.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::test;

// The test reaches the plugin only through the hosting wrapper, so parameters are found by their
// registry ids and their values are read back normalised.
TEST (HostedMeterBridge, IdentityParametersLayoutsAndState)
{
    const auto desc = describePlugin ("KOL DovorOzivez");
    EXPECT_EQ (desc.name, "KOL DovorOzivez");
    EXPECT_EQ (desc.manufacturerName, "Kolva");
    EXPECT_EQ (desc.version, "0.1.0");

    juce::String error;
    auto plugin = loadPlugin ("KOL DovorOzivez", 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_EQ (plugin->getParameters().size(), 9);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);

    int bridgeRows = 0;
    for (const auto& row : kol::allParameters())
    {
        // The registry also lists rows with other prefixes; the count at the end shows that the
        // filter matched eight, so the loop cannot pass by matching nothing.
        if (!juce::String (row.id).startsWith ("meter.bridge."))
            continue;
        ++bridgeRows;
        auto* p = hostedParameter (*plugin, row.id);
        ASSERT_NE (p, nullptr) << row.id;
        EXPECT_FALSE (p->isAutomatable()) << row.id;
    }
    EXPECT_EQ (bridgeRows, 8);

    // Any layout the host proposes.
    for (const auto& set :
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::create5point1() })
    {
        // Input and output get the same set, and the layout is a copy that is only asked about, so
        // the plugin keeps the layout it was loaded with.
        auto layout = plugin->getBusesLayout();
        layout.inputBuses.getReference (0) = set;
        layout.outputBuses.getReference (0) = set;
        EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout)) << set.getDescription();
    }

    // Audio passes untouched.
    plugin->prepareToPlay (48000.0, 512);
    // processBlock works in place, so the input is kept aside for the bit-by-bit comparison.
    const auto input = stereo (signal::noise (512, 0.8f, 3), signal::noise (512, 0.8f, 4));
    auto buffer = input;
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (bitIdentical (buffer, input));

    // State round trip through the wrapper.
    setHostedPlain (*plugin, "meter.bridge.targetLufs", -23.0f);
    setHostedPlain (*plugin, "meter.bridge.squareLeds", 1.0f);
    // A VST3 host hands parameter changes to the processor with a process call, so a block has to
    // run between setting the values and saving the state.
    plugin->processBlock (buffer, midi);
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto other = loadPlugin ("KOL DovorOzivez", 48000.0, 512, error);
    ASSERT_NE (other, nullptr) << error;
    other->setStateInformation (saved.getData(), int (saved.getSize()));
    pumpMessages (30);
    // getValue is normalised, so the target is compared with the first instance and not with -23;
    // the switch's plain 1 is also its normalised 1.
    EXPECT_NEAR (hostedParameter (*other, "meter.bridge.targetLufs")->getValue(),
        hostedParameter (*plugin, "meter.bridge.targetLufs")->getValue(), 1e-6f);
    EXPECT_EQ (hostedParameter (*other, "meter.bridge.squareLeds")->getValue(), 1.0f);
}

} // namespace
