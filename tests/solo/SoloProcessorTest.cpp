#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"
#include "tests/solo/StandInModule.h"

#include <gtest/gtest.h>

namespace
{

using kol::test::StandInModule;

// The row of the LA-2A in the device table, used as the rig's default device.
constexpr int laTwoA = 12;

struct StandInRig
{
    // Borrowed pointers in processing order. The processor owns the modules, so these are valid
    // only while it lives.
    std::vector<StandInModule*> modules;
    std::unique_ptr<KolSoloProcessor> processor;

    explicit StandInRig (int count, int deviceIndex = laTwoA)
    {
        std::vector<std::unique_ptr<kol::Module>> owned;
        for (int i = 0; i < count; ++i)
        {
            auto module = std::make_unique<StandInModule>();
            // The raw pointer has to be taken before the move, which leaves the local pointer
            // null.
            modules.push_back (module.get());
            owned.push_back (std::move (module));
        }
        processor = std::make_unique<KolSoloProcessor> (deviceIndex, std::move (owned));
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    void processBypassed (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor->processBlockBypassed (buffer, midi);
    }
};

// Fills both channels with the same level, so the expected peak is the level itself.
juce::AudioBuffer<float> constantBlock (int n, float level)
{
    return kol::test::stereo (kol::test::signal::dc (n, level));
}

TEST (SoloProcessor, ConstructedState)
{
    // Nothing is prepared here, so these are the values a window or host reads before the first
    // block; the transport flag starts as playing.
    KolSoloProcessor processor (4);
    EXPECT_EQ (processor.getName(), "SSL 9000 J");
    EXPECT_EQ (processor.apvts.state.getType().toString(), "KolSoloParams");
    EXPECT_EQ (processor.processContext().sampleRate, 44100.0);
    EXPECT_FALSE (processor.processContext().midSide);
    EXPECT_FALSE (processor.processContext().dualMono);
    EXPECT_EQ (processor.outLevel.load(), 0.0f);
    EXPECT_EQ (processor.grLevel.load(), 0.0f);
    EXPECT_TRUE (processor.playing.load());
    EXPECT_EQ (processor.getTailLengthSeconds(), 2.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

TEST (SoloProcessor, OnlyStereoInAndOutIsAccepted)
{
    KolSoloProcessor processor (0);
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in;
        Set out;
        bool accepted;
    };
    // Besides the plain mono cases, the rows cover a disabled bus on either side and a layout
    // whose two sides match but are not stereo.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (SoloProcessor, PrepareReachesEveryModuleAndReportsSummedLatencyOnce)
{
    StandInRig rig (3);
    rig.modules[0]->latency = 5;
    rig.modules[2]->latency = 11;

    struct LatencyListener : juce::AudioProcessorListener
    {
        int changes = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& d) override
        {
            // Other change notices are ignored; only those that carry the latency flag count.
            changes += d.latencyChanged ? 1 : 0;
        }
    } listener;
    rig.processor->addListener (&listener);

    rig.processor->prepareToPlay (96000.0, 256);
    // The second call repeats the same settings: the modules are prepared and reset again, hence
    // two resets, but the unchanged latency must not be announced twice.
    rig.processor->prepareToPlay (96000.0, 256);
    rig.processor->removeListener (&listener);

    EXPECT_EQ (rig.processor->getLatencySamples(), 16);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (rig.processor->processContext().sampleRate, 96000.0);
    for (auto* m : rig.modules)
    {
        EXPECT_EQ (m->preparedRate, 96000.0);
        EXPECT_EQ (m->preparedBlockSize, 256);
        EXPECT_EQ (m->preparedChannels, 2);
        EXPECT_EQ (m->resets, 2);
        EXPECT_EQ (m->apvts, &rig.processor->apvts);
    }
}

TEST (SoloProcessor, ModulesRunInVectorOrder)
{
    StandInRig rig (2);
    // The two operations do not commute, so the result reveals the order: (0.25 + 1) * 2 = 2.5,
    // while the reverse would give 0.25 * 2 + 1 = 1.5.
    rig.modules[0]->operation = [] (float x) { return x + 1.0f; };
    rig.modules[1]->operation = [] (float x) { return x * 2.0f; };
    rig.processor->prepareToPlay (48000.0, 64);

    auto buffer = constantBlock (64, 0.25f);
    rig.process (buffer);
    EXPECT_FLOAT_EQ (buffer.getSample (0, 10), 2.5f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 63), 2.5f);
}

TEST (SoloProcessor, OutLevelDecaysByTheBlockAndGrLevelIsTheLargestReading)
{
    // The module in the middle has no meter set, so the largest reading must be found across a
    // gap.
    StandInRig rig (3);
    rig.modules[0]->hasMeter = true;
    rig.modules[0]->reduction = 2.5f;
    rig.modules[2]->hasMeter = true;
    rig.modules[2]->reduction = 7.0f;
    rig.processor->prepareToPlay (48000.0, 512);

    auto loud = constantBlock (512, 0.5f);
    // One negative sample on the right channel is the peak, which shows that the level uses
    // absolute values and looks at both channels.
    loud.setSample (1, 100, -0.8f);
    rig.process (loud);
    EXPECT_FLOAT_EQ (rig.processor->outLevel.load(), 0.8f);
    EXPECT_FLOAT_EQ (rig.processor->grLevel.load(), 7.0f);

    // Silence: the peak falls by 0.92 per block, whatever the block length; 42 blocks are
    // about 30 dB down.
    rig.modules[2]->reduction = 1.0f;
    float expected = 0.8f;
    for (int block = 0; block < 42; ++block)
    {
        // Alternates long and very short blocks; a decay that depended on time would miss the
        // expected value at the second block.
        auto silence = constantBlock (block % 2 == 0 ? 512 : 7, 0.0f);
        rig.process (silence);
        expected *= 0.92f;
        ASSERT_FLOAT_EQ (rig.processor->outLevel.load(), expected) << block;
    }
    EXPECT_NEAR (juce::Decibels::gainToDecibels (rig.processor->outLevel.load() / 0.8f), -30.4, 0.1);
    // The third module's reading dropped to 1.0, so the first module's 2.5 is now the largest.
    // Unlike the peak, the reduction follows at once without decay.
    EXPECT_FLOAT_EQ (rig.processor->grLevel.load(), 2.5f);

    // A louder block takes over at once.
    auto louder = constantBlock (16, 0.9f);
    rig.process (louder);
    EXPECT_FLOAT_EQ (rig.processor->outLevel.load(), 0.9f);

    // Negative and non-finite readings never show; a non-finite sample does not freeze the meter.
    rig.modules[0]->reduction = std::numeric_limits<float>::quiet_NaN();
    // With one reading NaN and the other negative, no usable value is left and the result is zero.
    rig.modules[2]->reduction = -3.0f;
    auto broken = constantBlock (16, 0.0f);
    broken.setSample (0, 3, std::numeric_limits<float>::infinity());
    rig.process (broken);
    EXPECT_EQ (rig.processor->grLevel.load(), 0.0f);
    // The infinite sample is left out of the peak, so the block counts as silence and the level
    // takes one ordinary step down, from 0.9 to 0.828.
    EXPECT_FLOAT_EQ (rig.processor->outLevel.load(), 0.9f * 0.92f);
}

TEST (SoloProcessor, DevicesWithoutMetersKeepGrLevelAtZero)
{
    StandInRig rig (2);
    rig.processor->prepareToPlay (44100.0, 128);
    auto buffer = constantBlock (128, 0.5f);
    rig.process (buffer);
    EXPECT_EQ (rig.processor->grLevel.load(), 0.0f);
}

TEST (SoloProcessor, LongHostBlocksRunInPiecesNoLongerThanPrepared)
{
    StandInRig rig (2);
    int counter = 0;
    // Writes a running count in place of the audio, so a skipped, repeated or reordered sample
    // shows up as a wrong number.
    rig.modules[0]->operation = [&counter] (float) { return (float)counter++; };
    // Limited to one channel, as the counter would otherwise also advance for the second one and
    // break the sequence.
    rig.modules[0]->channelsTouched = 1;
    rig.processor->prepareToPlay (48000.0, 100);

    // 337 samples against a prepared size of 100 make pieces of 100, 100, 100 and 37, hence the
    // four blocks expected below.
    const int n = 100 * 3 + 37;
    auto buffer = constantBlock (n, 0.0f);
    rig.process (buffer);

    for (auto* m : rig.modules)
    {
        EXPECT_LE (m->longestBlock, 100);
        EXPECT_EQ (m->blocks, 4);
        EXPECT_TRUE (m->contextMatchedBuffer);
    }
    // The pieces are consecutive: the first channel carries 0, 1, 2, ... over the whole block.
    for (int i = 0; i < n; ++i)
        ASSERT_EQ (buffer.getSample (0, i), (float)i) << i;
    // Each piece had a context of its own length, but once the call returns the context holds the
    // length of the whole host block again.
    EXPECT_EQ (rig.processor->processContext().numSamples, n);
}

TEST (SoloProcessor, NothingRunsBeforePrepareOrOnFewerThanTwoChannels)
{
    StandInRig rig (1);
    rig.modules[0]->operation = [] (float x) { return x * 4.0f; };

    auto before = constantBlock (64, 0.25f);
    // An unprepared processor leaves the audio as it is, though this block's peak of 0.25 is still
    // recorded.
    rig.process (before);
    EXPECT_EQ (rig.modules[0]->blocks, 0);
    EXPECT_EQ (before.getSample (0, 0), 0.25f);

    rig.processor->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> mono (1, 64);
    mono.clear();
    mono.setSample (0, 5, 0.7f);
    rig.process (mono);
    EXPECT_EQ (rig.modules[0]->blocks, 0);
    EXPECT_EQ (mono.getSample (0, 5), 0.7f);
    // The level is still that of the first block: preparing did not clear it, and the mono block
    // neither raised it to 0.7 nor made it decay.
    EXPECT_FLOAT_EQ (rig.processor->outLevel.load(), 0.25f);
}

// A play head under the test's control, which can also act as a host that gives no position at
// all.
struct FixedPlayHead : juce::AudioPlayHead
{
    bool supplies = true;
    bool isPlaying = false;
    juce::Optional<PositionInfo> getPosition() const override
    {
        // An empty result means the host reports nothing, which is different from reporting that
        // it is stopped.
        if (!supplies)
            return {};
        PositionInfo info;
        info.setIsPlaying (isPlaying);
        return info;
    }
};

TEST (SoloProcessor, TransportFlagFollowsThePlayHeadWhileItReports)
{
    // A rig without modules is enough, since the flag does not depend on them.
    StandInRig rig (0);
    rig.processor->prepareToPlay (48000.0, 32);
    auto buffer = constantBlock (32, 0.0f);

    // No play head is set yet, so the flag keeps its initial value of true.
    rig.process (buffer);
    EXPECT_TRUE (rig.processor->playing.load());

    FixedPlayHead head;
    rig.processor->setPlayHead (&head);
    rig.process (buffer);
    EXPECT_FALSE (rig.processor->playing.load());

    // When the reports stop, the last known state stays, here stopped, rather than going back to
    // the initial value.
    head.supplies = false;
    rig.process (buffer);
    EXPECT_FALSE (rig.processor->playing.load());

    head.supplies = true;
    head.isPlaying = true;
    rig.process (buffer);
    EXPECT_TRUE (rig.processor->playing.load());
    // The play head is destroyed before the rig, so the processor must let go of it first.
    rig.processor->setPlayHead (nullptr);
}

TEST (SoloProcessor, HostBypassDelaysTheAudioByTheReportedLatency)
{
    // The sizes cover a block shorter than the 43-sample delay, one equal to the prepared size and
    // one longer than it.
    for (int blockSize : { 7, 64, 200 })
    {
        StandInRig rig (2);
        rig.modules[0]->latency = 30;
        rig.modules[1]->latency = 13;
        rig.processor->prepareToPlay (48000.0, 64);
        ASSERT_EQ (rig.processor->getLatencySamples(), 43);

        const auto input = kol::test::signal::noise (600, 0.5f);
        // Different signals on the two channels would reveal a delay that mixed or swapped them.
        auto all = kol::test::stereo (input, kol::test::signal::impulse (600));
        for (int start = 0; start < all.getNumSamples(); start += blockSize)
        {
            // The last piece may be shorter: 600 samples in blocks of 7 end with one of 5.
            const int length = juce::jmin (blockSize, all.getNumSamples() - start);
            // Refers to the samples of the large buffer without copying, so the processed audio
            // lands back in it.
            juce::AudioBuffer<float> block (all.getArrayOfWritePointers(), 2, start, length);
            rig.processBypassed (block);
        }
        for (int i = 0; i < 600; ++i)
        {
            // The first 43 samples are silence from the empty delay, after which input sample 0
            // appears at position 43.
            ASSERT_EQ (all.getSample (0, i), i < 43 ? 0.0f : input[(size_t)i - 43]) << blockSize << " " << i;
            ASSERT_EQ (all.getSample (1, i), i == 43 ? 1.0f : 0.0f) << blockSize << " " << i;
        }
        for (auto* m : rig.modules)
            EXPECT_EQ (m->blocks, 0);
    }
}

TEST (SoloProcessor, HostBypassContinuesFromTheRunningInput)
{
    StandInRig rig (1);
    rig.modules[0]->latency = 9;
    rig.modules[0]->operation = [] (float x) { return 0.5f * x; };
    rig.processor->prepareToPlay (48000.0, 64);

    const auto input = kol::test::signal::noise (128, 0.5f, 21u);
    auto running = kol::test::stereo (std::vector<float> (input.begin(), input.begin() + 64));
    auto bypassed = kol::test::stereo (std::vector<float> (input.begin() + 64, input.end()));
    rig.process (running);
    // The delay must have been fed during the normal block as well. The first bypassed sample is
    // input 55, then come the other 8 before the switch, and input 64 follows at position 9. They
    // are the untouched input, not the halved output of the module.
    rig.processBypassed (bypassed);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (bypassed.getSample (0, i), input[size_t (64 + i - 9)]) << i;
}

TEST (SoloProcessor, HostBypassWithoutLatencyIsBitExact)
{
    StandInRig rig (1);
    rig.processor->prepareToPlay (44100.0, 64);
    auto buffer = kol::test::stereo (kol::test::signal::noise (64, 1.0f, 7u), kol::test::signal::noise (64, 1.0f, 8u));
    juce::AudioBuffer<float> copy (buffer);
    // With no delay to apply, the samples must come back without any rounding, so the comparison
    // is exact.
    rig.processBypassed (buffer);
    EXPECT_TRUE (kol::test::bitIdentical (buffer, copy));
}

// Every device, with whatever of its modules is built in, and stand-ins with latency and
// meters: the audio thread never touches the heap, on long blocks and in bypass either.
TEST (SoloProcessor, NoAllocationOnTheAudioThread)
{
    // The caller sets up the processor, and this runs the same sequence of calls on it, with the
    // name used only in failure messages.
    auto exercise = [] (KolSoloProcessor& processor, const juce::String& what)
    {
        processor.prepareToPlay (48000.0, 256);
        FixedPlayHead head;
        processor.setPlayHead (&head);
        // Both buffers are made before the counter starts, because creating them uses the heap.
        auto normal = kol::test::stereo (kol::test::signal::noise (256, 0.5f));
        // 1027 samples are four prepared blocks and a remainder of 3, so the splitting of long
        // blocks is covered too.
        auto longer = kol::test::stereo (kol::test::signal::noise (256 * 4 + 3, 0.5f));
        juce::MidiBuffer midi;

        // Counting starts here, so only processing calls may stand between this line and the
        // checks.
        kol::test::AllocationCounter counter;
        for (int i = 0; i < 8; ++i)
            processor.processBlock (normal, midi);
        processor.processBlock (longer, midi);
        processor.processBlockBypassed (normal, midi);
        processor.processBlockBypassed (longer, midi);
        // Ends with a normal block to cover the return from bypass as well.
        processor.processBlock (normal, midi);
        EXPECT_EQ (counter.allocations(), 0u) << what;
        EXPECT_EQ (counter.frees(), 0u) << what;
        // The play head is local to this lambda while the processor outlives it, so it has to be
        // detached.
        processor.setPlayHead (nullptr);
    };

    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        KolSoloProcessor processor (i);
        exercise (processor, processor.getName());
    }

    StandInRig rig (2);
    // Gives the bypass delay a real length and the next line adds a meter, so both paths run at
    // least once whatever the devices above contain.
    rig.modules[0]->latency = 99;
    rig.modules[1]->hasMeter = true;
    exercise (*rig.processor, "stand-ins");
}

} // namespace
