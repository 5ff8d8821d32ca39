// Every deliverable as a host sees it, loaded through the framework's VST3 hosting: what the
// host may ask before it activates the plug-in, a saved project coming back as it was, blocks
// the plug-in refuses changing nothing, one object behind every interface of the component, and
// no framework assertion on the way.

#include "core/ParamIds.h"
#include "core/StateBlock.h"
#include "core/rack/KolvariumProcessor.h"
#include "dsp/ModuleFactory.h"
#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"
#include "support/HostedPlugin.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <gtest/gtest.h>

#include <random>

namespace
{

using namespace kol::test;

constexpr double rate = 48000.0;
constexpr int block = 512;

/** A deliverable by its display name, with the processor it holds built directly. */
struct Deliverable
{
    juce::String name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> makeProcessor;
};

void PrintTo (const Deliverable& d, std::ostream* os)
{
    *os << d.name;
}

std::vector<Deliverable> deliverables()
{
    std::vector<Deliverable> all;
    all.push_back (
        { "Kolvarium", [] {
             return std::make_unique<KolvariumProcessor> (kol::RackParts { kol::dspModelFactory(), nullptr });
         } });
    for (int i = 0; i < kol::solo::numDevices; ++i)
        all.push_back ({ "KOL " + juce::String (kol::solo::device (i).name),
            [i] { return std::make_unique<KolSoloProcessor> (i); } });
    all.push_back ({ "KOL DovorOzivez", nullptr });
    return all;
}

/** A display name as it may stand in a test's name. */
std::string identifierOf (const juce::String& name)
{
    return name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString();
}

std::string testName (const ::testing::TestParamInfo<Deliverable>& info)
{
    return identifierOf (info.param.name);
}

/** The latency the deliverable's processor reports once it is prepared. */
int preparedLatency (const Deliverable& d, const juce::MemoryBlock* state = nullptr, double at = rate)
{
    if (d.makeProcessor == nullptr)
        return 0;
    auto processor = d.makeProcessor();
    if (state != nullptr)
        processor->setStateInformation (state->getData(), int (state->getSize()));
    processor->setRateAndBufferSizeDetails (at, block);
    processor->prepareToPlay (at, block);
    return processor->getLatencySamples();
}

/** The deliverable of that display name. */
Deliverable deliverableNamed (const juce::String& name)
{
    for (const auto& d : deliverables())
        if (d.name == name)
            return d;
    ADD_FAILURE() << "no deliverable " << name;
    return {};
}

struct EveryDeliverable : ::testing::TestWithParam<Deliverable>
{
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = loadPlugin (GetParam().name, rate, block, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }
};

TEST_P (EveryDeliverable, ReportsItsLatencyBeforeItIsActivated)
{
    // The framework's host reads the latency after the processing setup and before it activates
    // the component; a figure that only arrives later by a restart request is one that some
    // hosts ignore.
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (rate, block);
    const int expected = preparedLatency (GetParam());
    EXPECT_EQ (plugin->getLatencySamples(), expected);
    pumpMessages (50);
    EXPECT_EQ (plugin->getLatencySamples(), expected) << "and it never changes afterwards";
    plugin->releaseResources();
}

TEST_P (EveryDeliverable, SaveAndRestoreGiveBackEveryNormalisedValueBitForBit)
{
    // Random values land between the steps of almost every stepped parameter; a restored
    // project must be the one that was saved. The host's own bypass is the framework's switch.
    auto source = load();
    ASSERT_NE (source, nullptr);
    std::mt19937 random (juce::uint32 (GetParam().name.hashCode()));
    std::uniform_real_distribution<float> anywhere (0.0f, 1.0f);
    for (auto* p : source->getParameters())
        if (p != source->getBypassParameter())
            p->setValueNotifyingHost (anywhere (random));
    pumpMessages (20);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    auto target = load();
    ASSERT_NE (target, nullptr);
    target->setStateInformation (saved.getData(), int (saved.getSize()));
    pumpMessages (20);

    const auto& a = source->getParameters();
    const auto& b = target->getParameters();
    ASSERT_EQ (a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != source->getBypassParameter())
        {
            EXPECT_EQ (a[i]->getValue(), b[i]->getValue()) << a[i]->getName (100);
        }
}

/** The framework's trailer at the end of a component state: eight zero bytes, its private
    data, the data's size (eight bytes) and a 15-byte identifier. */
juce::MemoryBlock trailerOf (const juce::MemoryBlock& component)
{
    constexpr size_t tail = 8 + 15;
    juce::uint64 privateSize = 0;
    if (component.getSize() < tail)
        return {};
    component.copyTo (&privateSize, int (component.getSize() - tail), sizeof privateSize);
    const size_t trailer = size_t (privateSize) + 8 + tail;
    if (trailer > component.getSize())
        return {};
    return juce::MemoryBlock (static_cast<const char*> (component.getData()) + component.getSize() - trailer, trailer);
}

/** A component state whose own part is `part`, followed by `component`'s trailer. */
juce::MemoryBlock withPart (const juce::MemoryBlock& component, const juce::MemoryBlock& part)
{
    auto joined = part;
    const auto trailer = trailerOf (component);
    joined.append (trailer.getData(), trailer.getSize());
    return joined;
}

TEST_P (EveryDeliverable, ARefusedBlockChangesNothingNotEvenTheHostBypass)
{
    // The framework's trailer carries the host's bypass; a block whose own part the plug-in
    // refuses must not switch the plug-in off behind the user's back.
    juce::MemoryBlock saved;
    {
        auto source = load();
        ASSERT_NE (source, nullptr);
        ASSERT_NE (source->getBypassParameter(), nullptr);
        source->getBypassParameter()->setValueNotifyingHost (1.0f);
        pumpMessages (20);
        source->getStateInformation (saved);
    }
    const auto component = componentStateOf (saved);
    const auto trailer = trailerOf (component);
    ASSERT_GT (trailer.getSize(), 8u + 8u + 15u) << "the trailer holds the bypass";

    auto wrongMagic = component;
    static_cast<char*> (wrongMagic.getData())[0] ^= 0x5a;

    juce::MemoryBlock foreignPart;
    {
        juce::String error;
        auto other = loadPlugin (GetParam().name == "Kolvarium" ? "KOL DovorOzivez" : "Kolvarium", rate, block, error);
        ASSERT_NE (other, nullptr) << error;
        juce::MemoryBlock otherSaved;
        other->getStateInformation (otherSaved);
        const auto otherComponent = componentStateOf (otherSaved);
        foreignPart.replaceAll (
            otherComponent.getData(), otherComponent.getSize() - trailerOf (otherComponent).getSize());
    }

    std::vector<std::pair<const char*, juce::MemoryBlock>> refused {
        { "a wrong magic", wrongMagic },
        { "another plug-in's state", withPart (component, foreignPart) },
        { "no part at all", trailer },
    };
    if (GetParam().name == "Kolvarium")
    {
        juce::MemoryBlock newer;
        kol::state::writeStateBlock (*juce::parseXML ("<KolvariumState schemaVersion=\"2\"/>"), newer);
        refused.emplace_back ("a newer schema", withPart (component, newer));
    }

    for (const auto& [what, damaged] : refused)
    {
        auto target = load();
        ASSERT_NE (target, nullptr);
        std::vector<float> before;
        for (auto* p : target->getParameters())
            before.push_back (p->getValue());

        const auto hostBlock = withComponentState (saved, damaged);
        target->setStateInformation (hostBlock.getData(), int (hostBlock.getSize()));
        pumpMessages (20);
        EXPECT_EQ (target->getBypassParameter()->getValue(), 0.0f) << what;
        std::vector<float> after;
        for (auto* p : target->getParameters())
            after.push_back (p->getValue());
        EXPECT_EQ (after, before) << what;
    }

    // The sound block itself does switch it off: the trailer is read.
    auto target = load();
    ASSERT_NE (target, nullptr);
    target->setStateInformation (saved.getData(), int (saved.getSize()));
    pumpMessages (20);
    EXPECT_EQ (target->getBypassParameter()->getValue(), 1.0f);
}

TEST_P (EveryDeliverable, EveryInterfaceOfTheComponentLeadsToTheSameObject)
{
    // VST3 asks that every interface of one object answers every other with that object: a
    // host going from the connection point or the unit info back to the component must reach
    // the one it created, guards and all.
    using namespace Steinberg;
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    struct ComponentOf : juce::ExtensionsVisitor
    {
        Vst::IComponent* component = nullptr;
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
    } visitor;
    plugin->getExtensions (visitor);
    auto* component = visitor.component;
    ASSERT_NE (component, nullptr);

    const std::pair<const char*, const FUID*> interfaces[] = {
        { "FUnknown", &FUnknown::iid },
        { "IPluginBase", &IPluginBase::iid },
        { "IComponent", &Vst::IComponent::iid },
        { "IAudioProcessor", &Vst::IAudioProcessor::iid },
        { "IUnitInfo", &Vst::IUnitInfo::iid },
        { "IConnectionPoint", &Vst::IConnectionPoint::iid },
        { "IProcessContextRequirements", &Vst::IProcessContextRequirements::iid },
    };
    const auto query = [] (FUnknown* from, const FUID& iid)
    {
        void* found = nullptr;
        if (from->queryInterface (iid, &found) != kResultOk)
            return static_cast<FUnknown*> (nullptr);
        auto* counted = static_cast<FUnknown*> (found);
        counted->release(); // the component itself still holds the object
        return counted;
    };

    std::vector<FUnknown*> direct;
    for (const auto& [name, iid] : interfaces)
    {
        direct.push_back (query (component, *iid));
        ASSERT_NE (direct.back(), nullptr) << name;
    }
    for (size_t a = 0; a < direct.size(); ++a)
        for (size_t b = 0; b < direct.size(); ++b)
            EXPECT_EQ (query (direct[a], *interfaces[b].second), direct[b])
                << interfaces[b].first << " asked of " << interfaces[a].first;
    EXPECT_EQ (direct[0], query (component, FUnknown::iid));
}

TEST_P (EveryDeliverable, RaisesNoFrameworkAssertionFromLoadToRelease)
{
    // A debug build of the framework logs every assertion it raises. Loading the plug-in, the
    // connection of its component to its edit controller (which hands the processor over), a
    // block of audio and the release must raise none; a release build has nothing to log.
    ::testing::internal::CaptureStderr();
    {
        auto plugin = load();
        if (plugin != nullptr)
        {
            plugin->prepareToPlay (rate, block);
            juce::AudioBuffer<float> buffer (2, block);
            buffer.clear();
            juce::MidiBuffer midi;
            plugin->processBlock (buffer, midi);
            plugin->releaseResources();
        }
        pumpMessages (20);
    }
    const auto logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ (logged.find ("JUCE Assertion failure"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, EveryDeliverable, ::testing::ValuesIn (deliverables()), testName);

/** A deliverable whose latency depends on the rate, at a rate above the usual ones. */
struct HighRate
{
    const char* name;
    double rate;
};

void PrintTo (const HighRate& r, std::ostream* os)
{
    *os << r.name << " at " << r.rate << " Hz";
}

struct LatencyAtHighRates : ::testing::TestWithParam<HighRate>
{
};

TEST_P (LatencyAtHighRates, IsKnownBeforeActivationAtTheRateTheHostSetUp)
{
    // The tapes' rest delay grows with the rate: the host reads the figure for the rate of the
    // processing setup it just made, first or after running at another rate.
    const auto d = deliverableNamed (GetParam().name);
    const double high = GetParam().rate;
    const int expected = preparedLatency (d, nullptr, high);
    ASSERT_NE (expected, preparedLatency (d)) << "the rate changes the latency";

    juce::String error;
    auto fresh = loadPlugin (d.name, high, block, error);
    ASSERT_NE (fresh, nullptr) << error;
    fresh->prepareToPlay (high, block);
    EXPECT_EQ (fresh->getLatencySamples(), expected) << "set up at " << high << " Hz first";
    fresh->releaseResources();

    auto moved = loadPlugin (d.name, rate, block, error);
    ASSERT_NE (moved, nullptr) << error;
    moved->prepareToPlay (rate, block);
    moved->releaseResources();
    moved->prepareToPlay (high, block);
    EXPECT_EQ (moved->getLatencySamples(), expected) << "set up at " << high << " Hz after " << rate << " Hz";
    pumpMessages (50);
    EXPECT_EQ (moved->getLatencySamples(), expected) << "and it never changes afterwards";
    moved->releaseResources();
}

// The rack's default chain holds the Studer A80.
INSTANTIATE_TEST_SUITE_P (Tapes, LatencyAtHighRates,
    ::testing::Values (HighRate { "Kolvarium", 96000.0 }, HighRate { "Kolvarium", 192000.0 },
        HighRate { "KOL Studer A80", 96000.0 }, HighRate { "KOL Studer A80", 192000.0 },
        HighRate { "KOL Ampex ATR-102", 96000.0 }, HighRate { "KOL Ampex ATR-102", 192000.0 }),
    [] (const ::testing::TestParamInfo<HighRate>& rateInfo)
    { return identifierOf (rateInfo.param.name) + "At" + std::to_string ((int)rateInfo.param.rate); });

TEST (HostedRackLatency, TheRestoredChainsLatencyIsKnownBeforeActivation)
{
    const auto rack = deliverables().front();
    const auto load = [&]
    {
        juce::String error;
        auto plugin = loadPlugin (rack.name, rate, block, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    };

    juce::MemoryBlock saved;
    {
        auto source = load();
        ASSERT_NE (source, nullptr);
        setHostedPlain (*source, kol::id::routingTapeModel, 1); // "Empty"
        pumpMessages (20);
        source->getStateInformation (saved);
    }
    const auto component = componentStateOf (saved);
    const int expected = preparedLatency (rack, &component);
    ASSERT_NE (expected, preparedLatency (rack)) << "the tape slot changes the latency";

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->setStateInformation (saved.getData(), int (saved.getSize()));
    plugin->prepareToPlay (rate, block);
    EXPECT_EQ (plugin->getLatencySamples(), expected);
    plugin->releaseResources();
}

} // namespace
