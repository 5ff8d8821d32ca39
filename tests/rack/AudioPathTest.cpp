/*
 * Checks the audio path of the rack with stub modules of known gain, so that an output sample
 * tells which chain made it and with what weight. The tests built on RackFixture set parameters,
 * wait for the chain, then run blocks and compare samples. A change of model needs a newly
 * published snapshot, hence the waits; trim, bypass and stereo mode act in the next block without
 * one. Further tests cover lifetime: chains are replaced while audio runs, and the retired ones
 * must be freed by a later publish and not on the audio thread.
 */
#include "RackFixture.h"

#include "core/ParamIds.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"

#include <thread>

namespace
{

using kol::ChainStage;
using kol::test::RackFixture;
using kol::test::stubGain;

juce::AudioBuffer<float> ones (int n)
{
    return kol::test::stereo (kol::test::signal::dc (n, 1.0f));
}

/** A rack whose chain is the stand-in compressor alone, settled. */
void compOnly (RackFixture& f, int compModel)
{
    // Starting from an empty chain leaves one module to wait for. Its id is made of the stage
    // number and the model number.
    f.emptyChain();
    f.set (kol::id::routingCompModel, float (compModel));
    ASSERT_TRUE (f.waitForChain ({ "stub." + juce::String (int (ChainStage::comp)) + "." + juce::String (compModel) }));
    f.waitForStableChain();
}

TEST (AudioPath, PassesAudioBeforeTheFirstPrepare)
{
    kol::test::StubModelFactory models;
    // No prepareToPlay follows, so the first block must be handled, trimmed and metered without
    // it.
    KolvariumProcessor rack ({ models, nullptr });
    // setValueNotifyingHost takes a normalised value, so the 6 dB are first converted to the range
    // 0 to 1.
    rack.apvts.getParameter (kol::id::inputTrim)
        ->setValueNotifyingHost (rack.apvts.getParameter (kol::id::inputTrim)->convertTo0to1 (6.0f));
    auto buffer = kol::test::stereo (kol::test::signal::sine (256, 1000.0, 48000.0, 0.25f));
    const auto input = buffer;
    juce::MidiBuffer midi;
    rack.processBlock (buffer, midi);
    // 6 dB is a gain of 10^(6/20) = 10^0.3, about 1.995.
    EXPECT_NEAR (buffer.getSample (0, 10), input.getSample (0, 10) * std::pow (10.0f, 0.3f), 1e-6f);
    // The trimmed peak is about 0.25 * 1.995 = 0.499. A meter reading the signal before the trim
    // would show 0.25 and fail.
    EXPECT_GT (rack.inputPeakL.load(), 0.4f);
    EXPECT_GT (rack.outLevel.load(), 0.4f);
}

TEST (AudioPath, TrimBypassAndMonoInput)
{
    RackFixture f;
    f.emptyChain();
    f.waitForStableChain();

    // Trims of 0.01 dB or less leave the samples bit-identical.
    f.set (kol::id::inputTrim, 0.0f);
    auto buffer = kol::test::stereo (kol::test::signal::noise (512, 0.5f));
    auto input = buffer;
    f.process (buffer);
    EXPECT_TRUE (kol::test::bitIdentical (buffer, input));

    f.set (kol::id::inputTrim, 6.0f);
    // process works in place, so the block is filled from the input again before each run.
    buffer = input;
    f.process (buffer);
    // Sample 0 is among those compared, so the new gain has to hold from the start of the block,
    // without a ramp.
    for (int i = 0; i < 512; i += 37)
        EXPECT_FLOAT_EQ (buffer.getSample (1, i), input.getSample (1, i) * juce::Decibels::decibelsToGain (6.0f));

    // Global bypass: untouched audio, no trim, input and output meters agree.
    compOnly (f, 0);
    // The trim is still at 6 dB and the stub compressor is in the chain, so identical output means
    // that both were skipped.
    f.set (kol::id::globalBypass, 1);
    buffer = input;
    f.process (buffer);
    EXPECT_TRUE (kol::test::bitIdentical (buffer, input));
    EXPECT_FLOAT_EQ (f.rack->inputPeakL.load(), f.rack->outputPeakL.load());
    // The chain does not run under bypass, so these meters must show 0 and -60 and no values left
    // from the blocks before.
    EXPECT_EQ (f.rack->grLevel.load(), 0.0f);
    EXPECT_EQ (f.rack->eqInputLevel.load(), -60.0f);
}

TEST (AudioPath, GlobalBypassKeepsTheReportedDelayAndContinuesFromTheRunningInput)
{
    RackFixture f;
    f.models.latency = 5;
    compOnly (f, 0);
    ASSERT_EQ (f.rack->getLatencySamples(), 5);
    // This trim must not show in the bypassed output, not even in the samples kept from the block
    // before.
    f.set (kol::id::inputTrim, 6.0f);

    // Different seeds give the two channels different noise, so swapped channels would fail.
    const auto input
        = kol::test::stereo (kol::test::signal::noise (1024, 0.5f, 11u), kol::test::signal::noise (1024, 0.5f, 12u));
    juce::AudioBuffer<float> running (2, 512), bypassed (2, 512);
    for (int c = 0; c < 2; ++c)
    {
        running.copyFrom (c, 0, input, c, 0, 512);
        bypassed.copyFrom (c, 0, input, c, 512, 512);
    }
    f.process (running);

    // Switched on between two blocks: the untrimmed input, as late as the chain, with the first
    // samples taken from the block before the switch.
    f.set (kol::id::globalBypass, 1);
    f.process (bypassed);
    // Sample 0 must equal input sample 507, the fifth from the end of the first block, and sample
    // 5 is the first of the second block. The delayed copy therefore has to be recorded ahead of
    // the trim, and also while bypass is off.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (bypassed.getSample (c, i), input.getSample (c, 512 + i - 5)) << c << " " << i;
}

TEST (AudioPath, MonoInputReachesBothChannels)
{
    RackFixture f;
    compOnly (f, 1);
    auto layout = f.rack->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (f.rack->setBusesLayout (layout));
    f.rack->prepareToPlay (48000.0, 512);
    f.waitForStableChain();

    // The right channel is silent, so it can match the left output only if the left input is
    // copied to it.
    auto buffer = kol::test::stereo (kol::test::signal::noise (512, 0.5f), kol::test::signal::dc (512, 0.0f));
    const auto input = buffer;
    // Four blocks are 2048 samples, more than the 960 of a 20 ms fade at 48 kHz. Each block starts
    // from the same input, and the last one is checked.
    for (int k = 0; k < 4; ++k) // through any crossfade
    {
        buffer = input;
        f.process (buffer);
    }
    for (int i = 0; i < 512; i += 17)
    {
        EXPECT_FLOAT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
        EXPECT_FLOAT_EQ (buffer.getSample (0, i), input.getSample (0, i) * stubGain (ChainStage::comp, 1));
    }
}

/** Runs blocks of DC 1 and returns the output of channel 0, sample by sample. */
std::vector<float> runOnes (RackFixture& f, int blocks, int blockSize)
{
    // With an input of 1 each output sample is the gain in force at that moment, and the blocks
    // join without a gap.
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        auto buffer = ones (blockSize);
        f.process (buffer);
        for (int i = 0; i < blockSize; ++i)
            out.push_back (buffer.getSample (0, i));
    }
    return out;
}

TEST (AudioPath, ChainChangeCrossfadesLinearlyForTwentyMilliseconds)
{
    // DC 1 through the stand-in compressor, then through another model: the output shows at
    // every sample how far the fade has gone, and where it lands on the new chain alone.
    const float from = stubGain (ChainStage::comp, 0), to = stubGain (ChainStage::comp, 1);
    const std::pair<double, int> ratesAndBlocks[]
        = { { 44100.0, 1 }, { 44100.0, 512 }, { 48000.0, 100 }, { 96000.0, 256 }, { 22050.0, 7 } };
    for (const auto& [rate, block] : ratesAndBlocks)
    {
        SCOPED_TRACE (juce::String (rate) + " Hz, block " + juce::String (block));
        RackFixture f (rate, block);
        compOnly (f, 0);
        runOnes (f, 2, block);

        // Taken before the parameter changes: taken afterwards it could already be the new chain,
        // and the wait below would have nothing new to find.
        const auto before = f.rack->graph.current();
        f.set (kol::id::routingCompModel, 1);
        ASSERT_NE (f.waitForNewChain (before), nullptr);
        // At least 30 ms of output, in whole blocks, so that the fade ends inside it. At 22050 Hz
        // that is 661 / 7 + 1 = 95 blocks, or 665 samples, for a fade of 441.
        const auto out = runOnes (f, int (0.03 * rate) / block + 1, block);

        // The fade ends at the first sample that is the new chain's alone, and stays there.
        const auto end = std::find (out.begin(), out.end(), to);
        ASSERT_NE (end, out.end());
        ASSERT_TRUE (std::all_of (end, out.end(), [to] (float x) { return x == to; }));
        const auto length = int (end - out.begin());
        // With half a sample of tolerance the length must be the nearest whole number of samples
        // to 20 ms: 882 at 44100 Hz, 1920 at 96000 Hz.
        EXPECT_NEAR (length / rate, 0.020, 0.5 / rate) << length << " samples";

        // From the old chain alone, in equal steps.
        EXPECT_EQ (out.front(), from);
        // Sample i carries the new chain with weight i / length, so sample 0 is the old chain
        // alone and the sample at length, just past this loop, the new one alone.
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR (out[size_t (i)], from + (to - from) * float (i) / float (length), 1e-6f) << i;
    }
}

TEST (AudioPath, SecondChangeRestartsTheFadeFromTheIncomingChain)
{
    RackFixture f (48000.0, 240);
    compOnly (f, 0);
    runOnes (f, 1, 240);

    auto before = f.rack->graph.current();
    f.set (kol::id::routingCompModel, 1);
    ASSERT_NE (f.waitForNewChain (before), nullptr);
    runOnes (f, 1, 240); // 5 ms into the fade

    before = f.rack->graph.current();
    f.set (kol::id::routingCompModel, 3);
    ASSERT_NE (f.waitForNewChain (before), nullptr);
    const auto out = runOnes (f, 6, 240);
    // The second fade starts from model 1 alone, although the first had run for just 240 of its
    // 960 samples. What was left of model 0 in the mix is dropped, so the output steps to the gain
    // of model 1 at this point.
    const float from = stubGain (ChainStage::comp, 1), to = stubGain (ChainStage::comp, 3);
    for (int i = 0; i < int (out.size()); ++i)
    {
        // At i = 480 each chain has half the weight. From 960 on w stays 1, which the six blocks
        // of 240 samples reach.
        const float w = std::min (1.0f, float (i) / 960.0f);
        ASSERT_NEAR (out[size_t (i)], w * to + (1.0f - w) * from, 1e-5f) << i;
    }
}

TEST (AudioPath, LongBlocksSwitchAtOnceAndNeverReachModulesWhole)
{
    RackFixture f (48000.0, 128);
    compOnly (f, 0);
    const auto before = f.rack->graph.current();
    f.set (kol::id::routingCompModel, 1);
    const auto after = f.waitForNewChain (before);
    ASSERT_NE (after, nullptr);

    size_t allocations = 0;
    // The buffer is made before the counter starts, and the count is copied out before the checks,
    // so that process alone is measured.
    auto buffer = ones (1000);
    {
        kol::test::AllocationCounter counter;
        f.process (buffer);
        allocations = counter.allocations();
    }
    EXPECT_EQ (allocations, 0u);
    // Sample 0 already has the new gain: a block longer than the prepared 128 samples switches
    // without a fade.
    for (int i = 0; i < 1000; i += 99)
        EXPECT_FLOAT_EQ (buffer.getSample (0, i), stubGain (ChainStage::comp, 1));

    // after holds the snapshot, so the module stays alive while it is inspected.
    auto* stub = dynamic_cast<kol::test::StubModule*> (after->modules.front().get());
    ASSERT_NE (stub, nullptr);
    EXPECT_EQ (stub->preparedBlock, 128);
    // The 1000 samples have to reach the module in at least eight pieces, since seven of 128 make
    // 896 and leave 104.
    EXPECT_LE (stub->largestBlock, 128);
}

TEST (AudioPath, MidSideEncodesAroundTheChain)
{
    RackFixture f;
    compOnly (f, 0);
    f.set (kol::id::routingStereoMode, 2);

    // Through the graph directly: identical channels reach the modules as mid only.
    struct Probe : kol::Module
    {
        juce::String modelId() const override { return "probe"; }
        void prepare (double, int, int) override { }
        void reset() override { }
        void processBlock (juce::AudioBuffer<float>& b, const kol::ProcessContext&) override
        {
            left = b.getSample (0, 3);
            right = b.getSample (1, 3);
        }
        bool isActive() const override { return true; }
        float left = 0, right = 0;
    };
    kol::ModuleGraph::Snapshot s;
    s.preparedBlockSize = 64;
    s.modules.push_back (std::make_unique<Probe>());
    auto buffer = kol::test::stereo (kol::test::signal::dc (64, 0.5f));
    kol::ProcessContext ms;
    ms.midSide = true;
    ms.numSamples = 64;
    kol::ModuleGraph::processSnapshot (s, buffer, ms);
    auto* probe = static_cast<Probe*> (s.modules[0].get());
    // Mid is (L + R) / sqrt 2, here about 0.7071, and side is (L - R) / sqrt 2 = 0. The same
    // factor on the way back gives (0.7071 + 0) * 0.7071 = 0.5 in both channels.
    EXPECT_FLOAT_EQ (probe->left, (0.5f + 0.5f) * 0.70710677f);
    EXPECT_EQ (probe->right, 0.0f);
    EXPECT_NEAR (buffer.getSample (0, 3), 0.5f, 1e-6f);
    EXPECT_NEAR (buffer.getSample (1, 3), 0.5f, 1e-6f);

    // An empty snapshot with mid/side on returns the block within float rounding.
    kol::ModuleGraph::Snapshot empty;
    auto noise = kol::test::stereo (kol::test::signal::noise (64, 1.0f, 1), kol::test::signal::noise (64, 1.0f, 2));
    const auto input = noise;
    kol::ModuleGraph::processSnapshot (empty, noise, ms);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            EXPECT_NEAR (noise.getSample (c, i), input.getSample (c, i), 1e-6f);

    // In the rack, the mode takes effect in the next block without a rebuild.
    auto block = kol::test::stereo (kol::test::signal::dc (512, 0.5f), kol::test::signal::dc (512, 0.25f));
    // Left 0.5 and right 0.25 become mid 0.530 and side 0.177. The stub scales both by the same
    // gain, so decoding, (0.530 + 0.177) * 0.7071 = 0.5, returns the left input times that gain.
    f.process (block);
    EXPECT_NEAR (block.getSample (0, 5), 0.5f * stubGain (ChainStage::comp, 0), 1e-5f);
}

TEST (AudioPath, HostBypassKeepsTheReportedDelay)
{
    RackFixture f;
    f.models.latency = 5;
    compOnly (f, 0);
    ASSERT_EQ (f.rack->getLatencySamples(), 5);
    auto layout = f.rack->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (f.rack->setBusesLayout (layout));

    // The impulse is in the left channel alone. With a mono input and a delay of 5 it must come
    // out at sample 5 of both channels, so bypassing copies the channel as well as delaying it.
    auto buffer = kol::test::stereo (kol::test::signal::impulse (64), kol::test::signal::dc (64, 0.0f));
    f.rack->processBlockBypassed (buffer, f.midi);
    for (int i = 0; i < 64; ++i)
    {
        const float expected = i == 5 ? 1.0f : 0.0f;
        EXPECT_EQ (buffer.getSample (0, i), expected) << i;
        EXPECT_EQ (buffer.getSample (1, i), expected) << i;
    }
}

TEST (AudioPath, NoAllocationAcrossChainChangesAndRetiredChainsDieElsewhere)
{
    RackFixture f (48000.0, 64);
    f.waitForStableChain();

    std::atomic<bool> stop { false };
    std::atomic<size_t> allocations { 0 };
    std::atomic<int> blocks { 0 };
    std::thread audio (
        [&]
        {
            // Registered from inside the thread, before audio runs, so that a module destroyed on
            // it is noticed from the first block on.
            kol::test::StubDestructions::watchThread (std::this_thread::get_id());
            auto buffer = kol::test::stereo (kol::test::signal::noise (64, 0.5f));
            // Started after the buffer is made, whose own allocation must not count.
            kol::test::AllocationCounter counter;
            while (!stop.load())
            {
                f.process (buffer);
                ++blocks;
            }
            allocations = counter.allocations();
        });

    // The model alternates and the stereo mode goes round in threes, so six rounds meet each
    // pairing once. The pauses add up to about 600 ms, while the audio loop runs without pacing.
    for (int k = 0; k < 40; ++k)
    {
        f.set (kol::id::routingCompModel, float (k % 2 == 0 ? 1 : 4));
        f.set (kol::id::routingStereoMode, float (k % 3));
        juce::Thread::sleep (15);
    }
    // The audio loop goes on until the last change has settled, so that change is covered by the
    // counts as well.
    f.waitForStableChain (100);
    stop = true;
    audio.join();

    // Without this the test could pass on an audio thread that hardly ran and so had nothing to
    // count.
    EXPECT_GT (blocks.load(), 100);
    EXPECT_EQ (allocations.load(), 0u);
    EXPECT_EQ (kol::test::StubDestructions::onWatchedThread(), 0);
}

TEST (ModuleGraph, RetiredSnapshotsOutliveThePublishThatReplacedThem)
{
    kol::ModuleGraph graph;
    auto a = std::make_shared<kol::ModuleGraph::Snapshot>();
    auto b = std::make_shared<kol::ModuleGraph::Snapshot>();
    auto c = std::make_shared<kol::ModuleGraph::Snapshot>();
    // Taken before the moves below empty a and b. Weak pointers show whether the graph still owns
    // a snapshot without keeping it alive themselves.
    std::weak_ptr<kol::ModuleGraph::Snapshot> wa = a, wb = b;

    graph.publish (std::move (a));
    graph.publish (std::move (b));
    EXPECT_FALSE (wa.expired()); // replaced by this very publish
    // Passed by copy, so the test keeps its own reference to c until the reset below. This publish
    // frees a, which the one before had retired, and retires b.
    graph.publish (c);
    EXPECT_TRUE (wa.expired());
    EXPECT_FALSE (wb.expired());
    EXPECT_EQ (graph.retiredCount(), 1u);

    // A snapshot the audio path still holds stays retired until it is let go.
    auto held = graph.current();
    // Two publishes would free c as they freed a, but held and c still refer to it, so the graph
    // keeps it.
    graph.publish (std::make_shared<kol::ModuleGraph::Snapshot>());
    graph.publish (std::make_shared<kol::ModuleGraph::Snapshot>());
    EXPECT_EQ (held, c);
    std::weak_ptr<kol::ModuleGraph::Snapshot> wc = c;
    c.reset();
    held.reset();
    // Letting go does not free the snapshot: the graph's own reference stays until the next
    // publish drops it. So the thread that publishes destroys the modules, and a reader that lets
    // go last does not.
    EXPECT_FALSE (wc.expired());
    graph.publish (std::make_shared<kol::ModuleGraph::Snapshot>());
    EXPECT_TRUE (wc.expired());

    // Publishing the current snapshot again retires nothing.
    const auto before = graph.retiredCount();
    graph.publish (graph.current());
    // At most and not equal, because a publish may also free snapshots that were retired earlier.
    EXPECT_LE (graph.retiredCount(), before);
}

} // namespace
