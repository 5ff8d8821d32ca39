// Every preamp, tape and exciter model through the same checks, walking the model table:
// no allocation on the audio path, recovery from non-finite input, hosts handing longer blocks
// than prepared, bypass, and the latency a chain of them reports.

#include "ChannelRig.h"

#include "dsp/ModuleFactory.h"
#include "support/AllocationHook.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kol::test;

namespace
{
constexpr double fs = 48000.0;

struct Model
{
    const char* prefix; // model ID and parameter prefix
};

/** Every model of the preamp, tape and exciter stages. */
std::vector<Model> channelModels()
{
    // Entries copy only the pointer to each model ID, so the strings must outlive the list. Empty
    // slots are left out because there is no module to create for them.
    std::vector<Model> all;
    for (const auto stage : { kol::ChainStage::preamp, kol::ChainStage::tape, kol::ChainStage::exciter })
        for (const auto& model : kol::modelsOf (stage))
            if (!model.isEmpty())
                all.push_back ({ model.modelId });
    return all;
}

const std::vector<Model> models = channelModels();

/** The model switched in and driven so that every path of it runs. */
ChannelRig activeRig (const Model& m)
{
    // One string serves twice: the factory looks the module up by it, and the rig puts it before
    // every parameter name.
    ChannelRig rig (kol::createModule (m.prefix), m.prefix);
    const juce::String p (m.prefix);
    // Each preamp is driven by its own control, while the tape models share one setting. Whatever
    // matches no earlier branch gets the exciter's parameters, so a new preamp needs a branch of
    // its own here. The exciter also has to be taken out of bypass, which is its default.
    if (p == "preamp.neve1073")
        rig.set ("drive", 60.0f);
    else if (p == "preamp.api312")
        rig.set ("gain", 30.0f);
    else if (p == "preamp.ssl9kj")
        rig.set ("gain", 60.0f);
    else if (p.startsWith ("tape."))
        rig.set ("inputDrive", 6.0f).set ("mix", 70.0f);
    else
        rig.set ("bypass", 0.0f).set ("mix", 40.0f).set ("bbMix", 30.0f).set ("bbDrive", 40.0f);
    return rig;
}
} // namespace

TEST (ChannelModels, ProcessWithoutTouchingTheHeap)
{
    for (const auto& m : models)
    {
        auto rig = activeRig (m);
        rig.prepare (fs, 512);
        auto block = stereo (signal::noise (512, 0.5f));
        // Nearly three times the prepared 512 samples, so a module that grew its scratch memory
        // for a long block would be caught. The mono buffer does the same for a changed channel
        // count.
        juce::AudioBuffer<float> longBlock (2, 1500);
        longBlock.clear();
        juce::AudioBuffer<float> mono (1, 512);
        mono.clear();

        kol::ProcessContext context;
        context.sampleRate = fs;
        // Created after the rig and all buffers, so only the processing calls lie between it and
        // the two checks. Moving a buffer below it would count that buffer's own allocation.
        AllocationCounter counter;
        // The block is processed in place, so each pass takes the previous pass's output as its
        // input.
        for (int i = 0; i < 8; ++i)
            rig.module->processBlock (block, context);
        rig.module->processBlock (longBlock, context);
        rig.module->processBlock (mono, context);
        EXPECT_EQ (counter.allocations(), 0u) << m.prefix;
        EXPECT_EQ (counter.frees(), 0u) << m.prefix;
    }
}

TEST (ChannelModels, RecoverFromNonFiniteInput)
{
    for (const auto& m : models)
        for (float poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            auto rig = activeRig (m);
            rig.prepare (fs, 256);
            auto bad = stereo (signal::sine (256, 500.0, fs, 0.3f));
            // The channels are hit one sample apart, and the infinite case also covers both signs:
            // plus infinity on the left, minus infinity on the right.
            bad.setSample (0, 40, poison);
            bad.setSample (1, 41, -poison);
            // The output is dropped; this run matters only for what it leaves in the module's
            // filters and delays. The same rig has to carry on below, since a new one would have
            // nothing to recover from.
            rig.run (bad, 256);

            // A block or two to flush the poisoned samples out of delays, then clean output.
            const auto settle = rig.run (stereo (signal::sine (1024, 500.0, fs, 0.3f)), 256);
            const auto clean = rig.run (stereo (signal::sine (1024, 500.0, fs, 0.3f)), 256);
            EXPECT_TRUE (std::isfinite (peakAbs (clean))) << m.prefix << " after " << poison;
            // Finite output alone would also come from a module that had gone silent for good, so
            // the tone must still be audible.
            EXPECT_GT (peakAbs (clean), 0.01f) << m.prefix << " keeps processing";
            (void)settle;
        }
}

TEST (ChannelModels, BlocksLongerThanPreparedMatchBlocksOfThePreparedSize)
{
    for (const auto& m : models)
    {
        const auto in = stereo (signal::noise (2000, 0.5f, 5u), signal::noise (2000, 0.5f, 6u));

        // 2000 samples make seven blocks of 256 and a last one of 208. The second rig gets them
        // all in one call and must match bit for bit, so anything a module updates once per block
        // has to advance in the same 256-sample steps inside a longer one.
        auto hostKeepsPromise = activeRig (m);
        hostKeepsPromise.prepare (fs, 256);
        const auto expected = hostKeepsPromise.run (in, 256);

        auto hostBreaksPromise = activeRig (m);
        hostBreaksPromise.prepare (fs, 256);
        const auto got = hostBreaksPromise.run (in, 2000);

        EXPECT_TRUE (bitIdentical (got, expected)) << m.prefix;
    }
}

TEST (ChannelModels, BypassDelaysTheBufferByTheReportedLatencyAlone)
{
    for (const auto& m : models)
    {
        auto rig = activeRig (m);
        rig.set ("bypass", 1.0f).prepare (fs, 512);
        const auto in = stereo (signal::noise (1024, 0.5f));
        const auto out = rig.run (in, 512);
        const int latency = rig.module->latencySamples();

        // The first samples, up to the latency, are not compared. Equality is exact, so the
        // bypassed path may delay but not scale or filter; a model reporting zero latency must
        // return its input as it came. One flag gathers the result, giving one failure per model
        // instead of one per sample.
        bool same = true;
        for (int c = 0; c < 2; ++c)
            for (int i = latency; i < 1024; ++i)
                same = same && out.getSample (c, i) == in.getSample (c, i - latency);
        EXPECT_TRUE (same) << m.prefix;
    }
}

TEST (ChannelModels, MonoBlocksRunChannelZeroAsInStereo)
{
    for (const auto& m : models)
    {
        const auto tone = signal::sine (2048, 700.0, fs, 0.4f);
        auto stereoRig = activeRig (m);
        stereoRig.prepare (fs, 256);
        // The right channel carries unrelated noise, so any leak from it into channel 0 shows up
        // as a difference from the mono run.
        const auto both = stereoRig.run (stereo (tone, signal::noise (2048, 0.4f)), 256);

        auto monoRig = activeRig (m);
        monoRig.prepare (fs, 256);
        juce::AudioBuffer<float> one (1, 2048);
        one.copyFrom (0, 0, tone.data(), 2048);
        const auto mono = monoRig.run (one, 256);

        // The tape's wow and flutter phases are stored after the last channel, which leaves
        // rounding differences in the phases between a mono and a stereo run.
        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR (mono.getSample (0, i), both.getSample (0, i), 1.0e-6f) << m.prefix << " sample " << i;
    }
}

TEST (ChannelModels, NeverPreparedIsSafeAndOversampledModelsStayUntouched)
{
    for (const auto& m : models)
    {
        auto rig = activeRig (m);
        const auto in = stereo (signal::noise (1024, 0.5f));
        const auto out = rig.run (in, 1024);
        EXPECT_TRUE (std::isfinite (peakAbs (out))) << m.prefix;
        // A model that reports latency must hand an unprepared buffer back unchanged and without
        // the delay; the others only have to stay finite. The exciter is also named by its prefix,
        // so it is held to this whatever latency it reports.
        if (rig.module->latencySamples() > 0 || juce::String (m.prefix).startsWith ("exciter."))
        {
            EXPECT_TRUE (bitIdentical (out, in)) << m.prefix;
        }
    }
}

TEST (ChannelModels, SilenceStaysBoundedAndFinite)
{
    for (const auto& m : models)
        for (double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        {
            auto rig = activeRig (m);
            rig.prepare (rate, 512);
            const auto out = rig.run (stereo (std::vector<float> (4096, 0.0f)), 512);
            // The bound is -120 dB relative to full scale: rounding residue passes, but an offset
            // left by a biased saturation curve would not.
            EXPECT_LT (peakAbs (out), 1.0e-6f) << m.prefix << " at " << rate;
        }
}

TEST (ChannelModels, DefaultChainLatencyIsTheSumOfTapeAndExciter)
{
    juce::dsp::Oversampling<float> os (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    os.initProcessing (512);
    // Rounded once here and doubled below, because each module reports whole samples of its own. A
    // latency of 3.6, for example, would count as 4 + 4 = 8 across two modules, not as 7.2 rounded
    // to 7.
    const int oversampler = (int)std::round (os.getLatencyInSamples());

    // The rack's defaults: Neve 1073 preamp, Studer A80, Aphex 204 (equaliser and compressor
    // report no latency); then the tape slot set to "Empty".
    const auto chainLatency = [] (int preamp, int tape, int exciter)
    {
        int sum = 0;
        const auto& factory = kol::dspModelFactory();
        std::unique_ptr<kol::Module> chain[] { factory.create (kol::ChainStage::preamp, preamp),
            factory.create (kol::ChainStage::tape, tape), factory.create (kol::ChainStage::exciter, exciter) };
        for (auto& module : chain)
            if (module != nullptr)
            {
                // Prepared before it is asked, since part of the figure depends on the rate: the
                // seven samples expected of the A80 hold at 48 kHz.
                module->prepare (fs, 512, 2);
                sum += module->latencySamples();
            }
        return sum;
    };
    EXPECT_EQ (chainLatency (0, 0, 0), 2 * oversampler + 7); // the A80's rest delay at 48 kHz
    EXPECT_EQ (chainLatency (0, 1, 0), oversampler);
    // With tape and exciter both at index 1 nothing is left to add latency, so the third preamp
    // must report zero as well.
    EXPECT_EQ (chainLatency (2, 1, 1), 0);
    RecordProperty ("defaultChainLatency", chainLatency (0, 0, 0));
}
