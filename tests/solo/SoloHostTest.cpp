// The twenty-four solo plug-ins as a host sees them: their bundles loaded through the
// framework's VST3 hosting, and their class IDs read from their factories.

#include "core/ParameterRegistry.h"
#include "solo/SoloDevice.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

// Has to be defined before the include below, because the header tests it to leave out the SDK's
// source files and bring in declarations only.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

namespace
{

using namespace kol::test;

juce::String displayName (int index)
{
    return juce::String ("KOL ") + kol::solo::device (index).name;
}

// The index is padded to two digits, so the code always has the four characters a plug-in code
// needs: device 4 gives Kz04.
juce::String code (int index)
{
    return "Kz" + juce::String (index).paddedLeft ('0', 2);
}

/** The class IDs the bundle's factory lists, as 32 hex digits. */
juce::StringArray classIds (const juce::String& name)
{
    // Stays empty when the library does not open or has no factory function; the size check in the
    // test then reports the failure.
    juce::StringArray ids;
    const auto bundle = vst3Bundle (name);
    juce::DynamicLibrary library;
    if (!library.open (bundle.getChildFile ("Contents/x86_64-linux/" + name + ".so").getFullPathName()))
        return ids;
    using Entry = bool (*) (void*);
    // The entry function is looked up as optional and must run before the factory is asked for.
    if (auto* entry = reinterpret_cast<Entry> (library.getFunction ("ModuleEntry")))
        entry (nullptr);
    using GetFactory = Steinberg::IPluginFactory* (*)();
    auto* get = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory"));
    if (get == nullptr)
        return ids;
    auto* factory = get();
    for (int i = 0; i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo info;
        factory->getClassInfo (i, &info);
        // The 16 raw bytes are printed with a group size of 0, so no spaces break up the 32
        // digits.
        ids.add (juce::String::toHexString (reinterpret_cast<const unsigned char*> (info.cid), 16, 0).toUpperCase());
    }
    // The factory is released before the module's exit function runs, and the library itself
    // closes only when it goes out of scope after that.
    factory->release();
    if (auto* exit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit")))
        exit();
    return ids;
}

int registryRowsFor (int index)
{
    const auto prefixes = kol::solo::layoutPrefixesOf (kol::solo::device (index));
    int rows = 0;
    for (const auto& row : kol::allParameters())
        for (const auto& prefix : prefixes)
            if (juce::String (row.id).startsWith (prefix))
            {
                ++rows;
                // Stops at the first matching prefix, so a row that fits several prefixes is
                // counted once.
                break;
            }
    return rows;
}

struct HostedSolo : ::testing::TestWithParam<int>
{
};

TEST_P (HostedSolo, IdentityBusesParametersLatencyAudioAndState)
{
    const int index = GetParam();
    const auto name = displayName (index);
    SCOPED_TRACE (name);

    const auto desc = describePlugin (name);
    EXPECT_EQ (desc.name, name);
    EXPECT_EQ (desc.manufacturerName, "Kolva");
    EXPECT_EQ (desc.version, "0.1.0");
    EXPECT_TRUE (desc.category.contains ("Fx")) << desc.category;

    // Turns four characters into eight hex digits, the form they take inside a class ID: Kolv
    // becomes 4B6F6C76.
    const auto fourCC
        = [] (const juce::String& s) { return juce::String::toHexString (s.toRawUTF8(), 4, 0).toUpperCase(); };
    const auto ids = classIds (name);
    ASSERT_EQ (ids.size(), 2);
    EXPECT_EQ (ids[0], "ABCDEF019182FAEB" + fourCC ("Kolv") + fourCC (code (index)));
    EXPECT_EQ (ids[1], "ABCDEF011234ABCD" + fourCC ("Kolv") + fourCC (code (index)));

    juce::String error;
    auto plugin = loadPlugin (name, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_EQ (plugin->getTailLengthSeconds(), 2.0);
    EXPECT_LE (plugin->getNumPrograms(), 1);
    // The hosted plug-in shows one parameter more than the device's registry rows.
    EXPECT_EQ (plugin->getParameters().size(), registryRowsFor (index) + 1);

    auto layout = plugin->getBusesLayout();
    EXPECT_EQ (layout.getMainInputChannelSet(), juce::AudioChannelSet::stereo());
    // Checked in two steps: first mono in with stereo out, then mono on both sides.
    auto mono = layout;
    mono.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));
    mono.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));

    plugin->prepareToPlay (48000.0, 512);
    pumpMessages (50); // the latency reaches the host through its message loop
    // The expected value comes from a fresh set of the device's modules, prepared with the same
    // rate, block size and channel count as the plug-in, since latency may depend on them.
    int expectedLatency = 0;
    for (auto& module : kol::solo::createModules (index))
    {
        module->prepare (48000.0, 512, 2);
        expectedLatency += module->latencySamples();
    }
    EXPECT_EQ (plugin->getLatencySamples(), expectedLatency);

    juce::MidiBuffer midi;
    auto buffer = stereo (signal::sine (512, 440.0, 48000.0, 0.3f));
    for (int k = 0; k < 4; ++k)
    {
        // Processing overwrites the buffer, so each round starts from a new sine.
        buffer = stereo (signal::sine (512, 440.0, 48000.0, 0.3f));
        plugin->processBlock (buffer, midi);
    }
    EXPECT_LT (peakAbs (buffer), 100.0f);

    // State round trip through the wrapper's own container and trailer.
    auto& params = plugin->getParameters();
    const auto prefixes = kol::solo::layoutPrefixesOf (kol::solo::device (index));
    int k = 0;
    for (const auto& row : kol::allParameters())
    {
        const juce::String id (row.id);
        const bool published = std::any_of (
            prefixes.begin(), prefixes.end(), [&id] (const juce::String& p) { return id.startsWith (p); });
        // The counter advances only for published rows, so rows 0, 3, 6 and so on of this device
        // are changed and the others keep their defaults.
        if (published && k++ % 3 == 0)
        {
            const float step = row.step > 0.0f ? row.step : 1.0f;
            // Picks the step nearest to 37 % of the range. With a range of 0 to 10 and a step of
            // 0.5, 3.7 / 0.5 = 7.4 rounds to 7 and gives 3.5.
            const float plain = row.minValue + std::round (0.37f * (row.maxValue - row.minValue) / step) * step;
            setHostedPlain (*plugin, id, plain);
        }
    }
    plugin->processBlock (buffer, midi);
    pumpMessages (10);
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto other = loadPlugin (name, 48000.0, 512, error);
    ASSERT_NE (other, nullptr) << error;
    other->setStateInformation (saved.getData(), int (saved.getSize()));
    pumpMessages (20);
    // Compares every parameter, including those left at their defaults, so a load that disturbs an
    // untouched one fails too.
    for (int i = 0; i < params.size(); ++i)
        EXPECT_NEAR (other->getParameters()[i]->getValue(), params[i]->getValue(), 1e-6f) << params[i]->getName (100);
}

// The end of the range is exclusive, so the indices run from 0 to numDevices - 1.
INSTANTIATE_TEST_SUITE_P (EveryDevice, HostedSolo, ::testing::Range (0, kol::solo::numDevices));

} // namespace
