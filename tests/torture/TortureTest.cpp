// Every deliverable under the abuse hosts put plug-ins through, loaded through the
// framework's VST3 hosting: odd rates and block sizes, blocks longer than announced,
// parameters moved every block, hostile input, and state blocks of any content, damaged
// copies of the plug-in's own included.

#include "core/ParameterRegistry.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <random>

namespace
{

using namespace kol::test;

/** Where the output counts as run away. The rack stacks designed gain (input trim, a preamp's
    gain above its reference, equaliser boosts, make-up and output controls) and a control
    stepped every sample overshoots for a moment: full-scale noise has come out of it some 90 dB
    up with its controls at random. The bound lies above that, so it catches a chain that
    diverges, not a loud one; a non-finite sample reads as infinite and fails it too. */
constexpr float runawayLevel = 1.0e7f;

std::string testName (const ::testing::TestParamInfo<juce::String>& info)
{
    auto s = info.param.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return s.toStdString();
}

/** Plain values of every hosted parameter. */
std::vector<float> hostedValues (juce::AudioPluginInstance& p)
{
    std::vector<float> v;
    for (auto* param : p.getParameters())
        v.push_back (param->getValue());
    return v;
}

struct Tortured : ::testing::TestWithParam<juce::String>
{
    std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0, int block = 512)
    {
        juce::String error;
        auto p = loadPlugin (GetParam(), rate, block, error);
        EXPECT_NE (p, nullptr) << error;
        return p;
    }

    static void fill (juce::AudioBuffer<float>& b, int kind, std::mt19937& random)
    {
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
            {
                float x = 0.0f;
                switch (kind)
                {
                case 0:
                    x = 0.0f;
                    break;
                case 1:
                    x = noise (random);
                    break;
                case 2:
                    x = 0.7f;
                    break;
                case 3:
                    x = (i % 2 ? 1.0f : -1.0f) * 1.0e-39f;
                    break;
                default:
                    x = i % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
                    break;
                }
                b.setSample (c, i, x);
            }
    }

    /** Moves every parameter (but the host bypass) to a random value. */
    static void randomiseParameters (juce::AudioPluginInstance& p, std::mt19937& random, int howMany)
    {
        auto& params = p.getParameters();
        std::uniform_int_distribution<int> pick (0, params.size() - 1);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        for (int k = 0; k < howMany; ++k)
        {
            auto* param = params[pick (random)];
            if (param != p.getBypassParameter())
                param->setValueNotifyingHost (value (random));
        }
    }
};

TEST_P (Tortured, RatesBlockSizesAndLongBlocks)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (99);

    // Before any prepare.
    juce::AudioBuffer<float> early (2, 256);
    fill (early, 1, random);
    p->processBlock (early, midi);

    p->prepareToPlay (48000.0, 512);
    p->prepareToPlay (48000.0, 512);
    p->releaseResources();

    for (const double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        for (const int block : { 1, 7, 64, 512, 4096 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, block " + juce::String (block));
            p->setRateAndBufferSizeDetails (rate, block);
            p->prepareToPlay (rate, block);
            const int total = std::max (2048, block * 2);
            for (int done = 0; done < total;)
            {
                // Blocks longer and shorter than announced.
                const int phase = (done / std::max (1, block)) % 4;
                const int n = phase == 3 ? block * 2 + 3 : phase == 2 ? std::max (1, block / 3) : block;
                juce::AudioBuffer<float> buffer (2, n);
                fill (buffer, 1, random);
                randomiseParameters (*p, random, 3);
                p->processBlock (buffer, midi);
                ASSERT_LT (peakAbs (buffer), runawayLevel);
                done += n;
            }
            p->releaseResources();
        }
}

TEST_P (Tortured, RatesThatAreNotRatesAreRefused)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (23);
    // The plug-in keeps running at the rate it had, as if the host had not asked.
    for (const double rate :
        { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        p->releaseResources();
        p->prepareToPlay (rate, 512);
        for (int k = 0; k < 20; ++k)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            fill (buffer, 1, random);
            randomiseParameters (*p, random, 3);
            p->processBlock (buffer, midi);
            ASSERT_LT (peakAbs (buffer), runawayLevel) << "block " << k;
        }
    }
}

TEST_P (Tortured, MonoInputWhereTheLayoutAllowsIt)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    auto layout = p->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    if (!p->checkBusesLayoutSupported (layout))
        GTEST_SKIP() << "stereo input only";
    ASSERT_TRUE (p->setBusesLayout (layout));

    juce::MidiBuffer midi;
    std::mt19937 random (17);
    for (const int block : { 1, 64, 4096 })
    {
        p->setRateAndBufferSizeDetails (44100.0, block);
        p->prepareToPlay (44100.0, block);
        for (int done = 0; done < 8192; done += block)
        {
            juce::AudioBuffer<float> buffer (2, block);
            fill (buffer, 1, random);
            randomiseParameters (*p, random, 2);
            p->processBlock (buffer, midi);
            ASSERT_LT (peakAbs (buffer), runawayLevel);
        }
        p->releaseResources();
    }
}

TEST_P (Tortured, HostileInputRecovers)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (7);
    p->prepareToPlay (48000.0, 256);

    for (int round = 0; round < 3; ++round)
    {
        randomiseParameters (*p, random, 40);
        for (const int kind : { 0, 1, 2, 3, 4, 1 })
            for (int k = 0; k < (kind == 4 ? 2 : 8); ++k)
            {
                juce::AudioBuffer<float> buffer (2, 256);
                fill (buffer, kind, random);
                p->processBlock (buffer, midi);
            }

        // Finite input again for a short while: the output must be finite and sane.
        for (int k = 0; k < 200; ++k)
        {
            juce::AudioBuffer<float> buffer (2, 256);
            fill (buffer, 1, random);
            p->processBlock (buffer, midi);
            if (k >= 190)
            {
                ASSERT_LT (peakAbs (buffer), runawayLevel) << "round " << round << " block " << k;
            }
        }
    }
}

TEST_P (Tortured, StateBlocksOfAnyContent)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (31337);
    p->prepareToPlay (48000.0, 512);
    randomiseParameters (*p, random, 50);
    {
        // Let the changes reach the plug-in, and its answers reach the host, before saving.
        juce::AudioBuffer<float> first (2, 512);
        fill (first, 1, random);
        p->processBlock (first, midi);
        pumpMessages (20);
    }

    juce::MemoryBlock saved;
    p->getStateInformation (saved);

    // The host's view of a value it set may lag what the plug-in made of it (a stepped value
    // snapped, a request the plug-in lowered) until the plug-in reports back; restoring the
    // saved state once brings both to what the plug-in holds.
    p->setStateInformation (saved.getData(), int (saved.getSize()));
    pumpMessages (20);
    const auto values = hostedValues (*p);

    for (int k = 0; k < 120; ++k)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        fill (buffer, 1, random);
        p->processBlock (buffer, midi);

        juce::MemoryBlock junk;
        if (k % 3 == 0)
        {
            junk = saved;
            junk.setSize (size_t (random()) % saved.getSize());
        }
        else
        {
            junk.setSize (size_t (random() % 3000));
            for (size_t i = 0; i < junk.getSize(); ++i)
                static_cast<char*> (junk.getData())[i] = char (random());
        }
        p->setStateInformation (junk.getData(), int (junk.getSize()));
    }
    pumpMessages (20);
    EXPECT_EQ (hostedValues (*p), values);

    // Another deliverable's state changes nothing either.
    for (const auto& other : deliverableNames())
    {
        if (other == GetParam())
            continue;
        juce::String error;
        auto q = loadPlugin (other, 48000.0, 512, error);
        if (q == nullptr)
            continue;
        juce::MemoryBlock foreign;
        q->getStateInformation (foreign);
        p->setStateInformation (foreign.getData(), int (foreign.getSize()));
        break;
    }
    pumpMessages (20);
    EXPECT_EQ (hostedValues (*p), values);

    // And the saved state comes back in the middle of processing.
    p->setStateInformation (saved.getData(), int (saved.getSize()));
    juce::AudioBuffer<float> buffer (2, 512);
    fill (buffer, 1, random);
    p->processBlock (buffer, midi);
    EXPECT_LT (peakAbs (buffer), runawayLevel);
}

TEST_P (Tortured, NoAllocationOnTheAudioThread)
{
    if (!AllocationCounter::isCounting())
        GTEST_SKIP();
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (5);
    p->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int k = 0; k < 20; ++k)
    {
        fill (buffer, 1, random);
        p->processBlock (buffer, midi);
    }

    // The framework's VST3 client copies its channel map once per block (an allocation and
    // a free inside the wrapper, before and after the processor runs); the processors
    // themselves allocate nothing, which their direct tests prove. Anything above the
    // wrapper's one copy per block is the plug-in's.
    constexpr int blocks = 200;
    size_t allocations = 0;
    {
        AllocationCounter counter;
        for (int k = 0; k < blocks; ++k)
        {
            fill (buffer, 1, random);
            p->processBlock (buffer, midi);
        }
        allocations = counter.allocations();
    }
    EXPECT_LE (allocations, size_t (blocks));
}

/** The framework's client ends a component state with its private data, the data's size (eight
    bytes) and a 15-byte identifier: the size and the identifier are the tail. */
constexpr size_t trailerTail = 8 + 15;

/** A component state whose trailer gives the private data `size` bytes. */
juce::MemoryBlock withPrivateSize (const juce::MemoryBlock& component, juce::uint64 size)
{
    juce::MemoryBlock b = component;
    b.copyFrom (&size, int (b.getSize() - trailerTail), sizeof size);
    return b;
}

/** A component state whose private data asks for 2^31 - 1 children: the data as saved up to its
    final child count (0), that count instead, then the grown size and the identifier. */
juce::MemoryBlock withEndlessChildren (const juce::MemoryBlock& component, juce::uint64 privateSize)
{
    const auto* bytes = static_cast<const char*> (component.getData());
    const size_t sizeField = component.getSize() - trailerTail;
    juce::MemoryBlock b (bytes, sizeField - 1);
    const unsigned char count[] = { 0x04, 0xff, 0xff, 0xff, 0x7f };
    b.append (count, sizeof count);
    const juce::uint64 grown = privateSize - 1 + sizeof count;
    b.append (&grown, sizeof grown);
    b.append (bytes + sizeField + 8, 15);
    return b;
}

TEST_P (Tortured, DamagedComponentStates)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (2718);
    p->prepareToPlay (48000.0, 512);
    const auto settle = [&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        fill (buffer, 1, random);
        p->processBlock (buffer, midi);
        pumpMessages (5);
        return peakAbs (buffer);
    };
    const auto restore = [&] (const juce::MemoryBlock& block)
    {
        p->setStateInformation (block.getData(), int (block.getSize()));
        return settle();
    };
    // What the plug-in holds, as it would save it (the host's view of a stepped value can keep
    // the raw value it last set, so the plug-in's own state is the measure).
    const auto held = [&]
    {
        juce::MemoryBlock block;
        p->getStateInformation (block);
        return componentStateOf (block);
    };

    // A is saved, then the plug-in moves on to B; a damaged copy of A must leave B standing.
    randomiseParameters (*p, random, 50);
    settle();
    juce::MemoryBlock savedA;
    p->getStateInformation (savedA);
    const auto component = componentStateOf (savedA);
    randomiseParameters (*p, random, 50);
    settle();
    const auto heldB = held();
    ASSERT_NE (heldB, component);

    ASSERT_GT (component.getSize(), trailerTail + 8);
    juce::uint64 privateSize = 0;
    component.copyTo (&privateSize, int (component.getSize() - trailerTail), sizeof privateSize);
    ASSERT_LE (privateSize + 8, component.getSize() - trailerTail);

    std::vector<std::pair<const char*, juce::MemoryBlock>> damaged {
        { "private size beyond the block", withPrivateSize (component, component.getSize()) },
        { "private size leaving no room for the zeros",
            withPrivateSize (component, component.getSize() - trailerTail - 7) },
        { "private size of 2^63", withPrivateSize (component, juce::uint64 (1) << 63) },
        { "private size that wraps an int", withPrivateSize (component, (juce::uint64 (1) << 32) + privateSize) },
    };
    if (privateSize > 0)
        damaged.emplace_back (
            "private data asking for 2^31 - 1 children", withEndlessChildren (component, privateSize));
    for (const auto& [what, block] : damaged)
    {
        EXPECT_LT (restore (withComponentState (savedA, block)), runawayLevel) << what;
        EXPECT_EQ (held(), heldB) << what;
    }

    // A few bytes changed anywhere: restored or refused, never a crash or a runaway output.
    for (int k = 0; k < 150; ++k)
    {
        juce::MemoryBlock mutated = component;
        auto* bytes = static_cast<unsigned char*> (mutated.getData());
        for (int changes = 1 + int (random() % 4); --changes >= 0;)
        {
            const size_t at = size_t (random()) % mutated.getSize();
            bytes[at] = random() % 2 ? (unsigned char)random() : (unsigned char)(bytes[at] ^ (1u << (random() % 8)));
        }
        ASSERT_LT (restore (withComponentState (savedA, mutated)), runawayLevel) << "mutation " << k;
    }

    // And A itself still comes back whole.
    restore (savedA);
    EXPECT_EQ (held(), component);
}

TEST (EntryPoint, FactoryIsFreedAtItsLastReleaseAndMadeAgain)
{
    // Hosts that scan take a module's factory, release it and may come back for it later. A
    // copy of the module loads as a module of its own, whose factory no other test holds.
    const juce::String name = "Kolvarium";
    juce::TemporaryFile copy (".so");
    ASSERT_TRUE (vst3Bundle (name).getChildFile ("Contents/x86_64-linux/" + name + ".so").copyFileTo (copy.getFile()));
    juce::DynamicLibrary library;
    ASSERT_TRUE (library.open (copy.getFile().getFullPathName()));
    auto* entry = reinterpret_cast<bool (*) (void*)> (library.getFunction ("ModuleEntry"));
    auto* exit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit"));
    auto* get = reinterpret_cast<Steinberg::IPluginFactory* (*)()> (library.getFunction ("GetPluginFactory"));
    ASSERT_TRUE (entry != nullptr && exit != nullptr && get != nullptr);
    ASSERT_TRUE (entry (library.getNativeHandle()));

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        auto* factory = get();
        ASSERT_NE (factory, nullptr);
        ASSERT_EQ (factory->countClasses(), 2);
        Steinberg::PClassInfo info;
        ASSERT_EQ (factory->getClassInfo (0, &info), Steinberg::kResultOk);
        EXPECT_STREQ (info.category, kVstAudioEffectClass);
        void* component = nullptr;
        ASSERT_EQ (
            factory->createInstance (info.cid, Steinberg::Vst::IComponent::iid, &component), Steinberg::kResultOk);
        static_cast<Steinberg::Vst::IComponent*> (component)->release();
        EXPECT_EQ (factory->release(), 0u) << "the host's release is the last";
    }
    EXPECT_TRUE (exit());
}

INSTANTIATE_TEST_SUITE_P (EveryDeliverable, Tortured, ::testing::ValuesIn (deliverableNames()), testName);

} // namespace
