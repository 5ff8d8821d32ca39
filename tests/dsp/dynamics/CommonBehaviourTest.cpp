// What every compressor and limiter shares, checked on all twelve through the module factory.

#include "DynamicsRig.h"

#include "dsp/ModuleFactory.h"
#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Dbx160xModule.h"
#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Pye4060Module.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using kol::test::DynamicsRig;

// Pairs a factory id with a check of the concrete class behind it. The table of these drives the
// whole file: the creator test walks it in a loop, and the parameterised suite gets one instance
// per row, so a new row puts a module through all the shared checks.
struct Model
{
    const char* modelId;
    bool (*isClass) (const kol::Module&);
};

template <typename T> bool is (const kol::Module& m)
{
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so a wrong
    // class becomes a false that the test reports with its id. A class derived from T passes too.
    return dynamic_cast<const T*> (&m) != nullptr;
}

const Model models[] = {
    { "comp.sslg", is<kol::SslgCompressorModule> },
    { "comp.neve2254", is<kol::Neve2254CompModule> },
    { "comp.neve33609", is<kol::Neve33609CompModule> },
    { "comp.fairchild670", is<kol::Fairchild670CompModule> },
    { "comp.la2a", is<kol::La2aOptoCompModule> },
    { "comp.urei1176", is<kol::Urei1176CompModule> },
    { "comp.ssl9kj", is<kol::Ssl9kjDynModule> },
    { "limiter.neve2264", is<kol::Neve2264LimiterModule> },
    { "limiter.altec436c", is<kol::Altec436cModule> },
    { "limiter.dbx160", is<kol::Dbx160Module> },
    { "limiter.dbx160x", is<kol::Dbx160xModule> },
    { "limiter.pye4060", is<kol::Pye4060Module> },
};

std::unique_ptr<kol::Module> create (const Model& m)
{
    return kol::createModule (m.modelId);
}

/** Noise loud enough (peaks about +12 dBFS) for every model to reduce at its default settings. */
juce::AudioBuffer<float> loudNoise (int n, std::uint32_t seed)
{
    // The channels differ in seed and in level (4.0 is about 12 dB, 3.2 about 10 dB), so a mix-up
    // of left and right shows in the output.
    return kol::test::stereo (kol::test::signal::noise (n, 4.0f, seed), kol::test::signal::noise (n, 3.2f, seed + 1));
}

// Runs one block in place, so a test that still needs the input must copy it first. The sample
// count follows the buffer, which lets an empty buffer reach the module as a zero-length block.
void process (kol::Module& module, juce::AudioBuffer<float>& buffer, bool dualMono = false)
{
    kol::ProcessContext context;
    context.sampleRate = DynamicsRig::sampleRate;
    context.numSamples = buffer.getNumSamples();
    context.dualMono = dualMono;
    module.processBlock (buffer, context);
}

class EveryDynamicsModel : public ::testing::TestWithParam<Model>
{
};
} // namespace

TEST (DynamicsModelCreators, EachModelIdMakesItsClassWithAReadingAndNoDelay)
{
    for (const auto& m : models)
    {
        auto module = create (m);
        // The lines below dereference the module, so a null has to end the test here. The other
        // mismatches are only recorded, and the loop goes on to the next model.
        ASSERT_NE (module, nullptr) << m.modelId;
        EXPECT_TRUE (m.isClass (*module)) << m.modelId;
        EXPECT_EQ (module->modelId(), juce::String (m.modelId));
        EXPECT_NE (module->grMeter(), nullptr) << m.modelId;
        EXPECT_EQ (module->latencySamples(), 0);
    }
}

// Two equal instances get the same warm-up, then only the rig gets a bypassed block. If bypass let
// the envelope decay or advance, the next shared block would differ from the twin's.
TEST_P (EveryDynamicsModel, BypassPassesAudioBitExactReadsZeroAndResumesFromFrozenState)
{
    DynamicsRig rig (create (GetParam()));
    DynamicsRig twin (create (GetParam()));
    auto warmUp = loudNoise (4096, 7);
    auto warmUpTwin = warmUp;
    process (rig.module(), warmUp);
    process (twin.module(), warmUpTwin);
    // With the envelope at rest, a reset during bypass could not be told from a freeze, so some
    // reduction must be present first.
    ASSERT_GT (rig.gr(), 0.1f) << "the test signal should reduce gain";

    rig.set ("bypass", 1.0f);
    EXPECT_FALSE (rig.module().isActive());
    auto bypassed = loudNoise (1000, 99);
    const auto original = bypassed;
    // The module is called although it reports itself inactive, so the pass-through has to come
    // from processBlock itself.
    process (rig.module(), bypassed);
    EXPECT_TRUE (kol::test::bitIdentical (bypassed, original));
    EXPECT_EQ (rig.gr(), 0.0f);

    // Switched on again, it carries on exactly where the twin, which never saw the bypassed
    // block, is.
    rig.set ("bypass", 0.0f);
    auto next = loudNoise (2048, 11);
    auto nextTwin = next;
    process (rig.module(), next);
    process (twin.module(), nextTwin);
    EXPECT_TRUE (kol::test::bitIdentical (next, nextTwin));
    EXPECT_EQ (rig.gr(), twin.gr());
}

TEST_P (EveryDynamicsModel, ProcessesWithoutTouchingTheHeap)
{
    DynamicsRig rig (create (GetParam()));
    auto buffer = loudNoise (512, 3);
    // Created after the rig and the buffer, so that their own allocations come before it and only
    // the processing is measured.
    kol::test::AllocationCounter counter;
    // Odd blocks run as dual mono, so both detection paths and the switch between them are
    // covered. Each block reprocesses the output of the one before.
    for (int block = 0; block < 8; ++block)
        process (rig.module(), buffer, block % 2 == 1);
    EXPECT_EQ (counter.allocations(), 0u);
    EXPECT_EQ (counter.frees(), 0u);
}

TEST_P (EveryDynamicsModel, RecoversFromNonFiniteInput)
{
    for (float poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        DynamicsRig rig (create (GetParam()));
        auto before = loudNoise (2048, 5);
        process (rig.module(), before);

        auto poisoned = loudNoise (512, 6);
        // The bad samples sit at different positions in the two channels. In the second round they
        // are plus infinity on the left and minus infinity on the right; a negated NaN is still a
        // NaN.
        poisoned.setSample (0, 100, poison);
        poisoned.setSample (1, 200, -poison);
        process (rig.module(), poisoned);

        for (int block = 0; block < 20; ++block)
        {
            auto after = loudNoise (512, 20u + std::uint32_t (block));
            process (rig.module(), after);
            // Blocks 0 and 1 give the module 1024 samples to recover; from the third block on, the
            // output must stay bounded.
            if (block >= 2)
            {
                ASSERT_LT (kol::test::peakAbs (after), 40.0f) << "block " << block;
            }
        }
        // A NaN held in the detector state would persist from block to block and show up in this
        // reading.
        EXPECT_TRUE (std::isfinite (rig.gr()));
    }
}

TEST_P (EveryDynamicsModel, OneChannelBufferIsTheLinkedLeftChannelProcessedOnce)
{
    // Both instances start from the same fresh state and default settings, which the exact
    // comparison of samples and readings relies on.
    DynamicsRig mono (create (GetParam()));
    DynamicsRig stereo (create (GetParam()));
    const auto signal = kol::test::signal::noise (6000, 1.0f, 42);
    juce::AudioBuffer<float> one (1, int (signal.size()));
    one.copyFrom (0, 0, signal.data(), int (signal.size()));
    auto two = kol::test::stereo (signal);

    process (mono.module(), one);
    process (stereo.module(), two);

    // The one channel stands for both sides of the detector, so it must come out exactly as
    // the left of an identical pair; processing it twice per sample would advance the state
    // twice as fast.
    for (int i = 0; i < one.getNumSamples(); ++i)
        ASSERT_EQ (one.getSample (0, i), two.getSample (0, i)) << "sample " << i;
    EXPECT_EQ (mono.gr(), stereo.gr());
}

TEST_P (EveryDynamicsModel, LeavesChannelsBeyondTheSecondAndEmptyBlocksAlone)
{
    DynamicsRig rig (create (GetParam()));
    juce::AudioBuffer<float> three (3, 1024);
    const auto noise = kol::test::signal::noise (1024, 1.0f, 8);
    for (int c = 0; c < 3; ++c)
        three.copyFrom (c, 0, noise.data(), 1024);
    process (rig.module(), three);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (three.getSample (2, i), noise[size_t (i)]);
    // Taken after a real block, so the degenerate blocks below must neither reset this reading nor
    // let it decay.
    const float reading = rig.gr();

    juce::AudioBuffer<float> empty (2, 0);
    process (rig.module(), empty);
    EXPECT_EQ (rig.gr(), reading);

    // Here the context still announces 64 samples, so a check for a zero sample count is not
    // enough: the module must also cope with having no channel to read.
    juce::AudioBuffer<float> noChannels (0, 64);
    process (rig.module(), noChannels);
    EXPECT_EQ (rig.gr(), reading);
}

TEST_P (EveryDynamicsModel, SilenceStaysSilentAndRunsWithoutTree)
{
    DynamicsRig rig (create (GetParam()));
    juce::AudioBuffer<float> quiet (2, 4096);
    quiet.clear();
    process (rig.module(), quiet);
    EXPECT_EQ (kol::test::peakAbs (quiet), 0.0f);
    EXPECT_EQ (rig.gr(), 0.0f);

    auto bare = create (GetParam());
    // This instance gets no rig, only prepare, so it must run on built-in defaults and count as
    // active. The 4096 samples below arrive in one call, although 256 is passed here.
    bare->prepare (44100.0, 256, 2);
    EXPECT_TRUE (bare->isActive());
    auto buffer = loudNoise (4096, 9);
    process (*bare, buffer);
    // The limit is ten times the 4.0 noise level, which leaves 20 dB of room for default gain.
    EXPECT_LT (kol::test::peakAbs (buffer), 40.0f);
    EXPECT_TRUE (std::isfinite (bare->grMeter()->load()));
}

// GoogleTest accepts only letters, digits and underscores in these names, so the dot is replaced:
// comp.sslg becomes comp_sslg. The names must also stay unique within the suite.
INSTANTIATE_TEST_SUITE_P (Dynamics, EveryDynamicsModel, ::testing::ValuesIn (models),
    [] (const ::testing::TestParamInfo<Model>& param)
    { return juce::String (param.param.modelId).replaceCharacter ('.', '_').toStdString(); });
