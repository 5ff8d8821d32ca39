/*
 * Sends known signals through the rack and compares the atomics it publishes for its meters, along
 * with the analyser FIFO. The tests with reference signals first run emptyRack, so the output
 * equals the input and the expected readings follow from the signal alone. The gain reduction test
 * instead plants readings in the stub modules and checks which atomic each one reaches. Audio is
 * processed on the test thread while chains arrive from the build thread, so routing changes are
 * followed by a wait.
 */
#include "RackFixture.h"

#include "core/ParamIds.h"
#include "support/AllocationHook.h"
#include "support/DspHarness.h"

namespace
{

using kol::ChainStage;
using kol::test::RackFixture;

/** Runs n samples of the signal through the rack in host buffers of `hostBlock`. */
void feed (RackFixture& f, const std::vector<float>& left, const std::vector<float>& right, int hostBlock)
{
    // The last buffer holds what is left: 4800 samples in blocks of 512 make nine full buffers and
    // one of 192. `right` must be at least as long as `left`, whose size alone sets the range
    // read.
    for (size_t start = 0; start < left.size(); start += size_t (hostBlock))
    {
        const int n = int (std::min (left.size() - start, size_t (hostBlock)));
        juce::AudioBuffer<float> b (2, n);
        b.copyFrom (0, 0, left.data() + start, n);
        b.copyFrom (1, 0, right.data() + start, n);
        f.process (b);
    }
}

// Prepares the rack again once the chain is empty, so that a measurement starts on the empty chain
// and not on the default one. The second, shorter wait covers a build that preparing may still set
// off.
RackFixture& emptyRack (RackFixture& f)
{
    f.emptyChain();
    f.waitForStableChain();
    f.rack->prepareToPlay (f.sampleRate, f.blockSize);
    f.waitForStableChain (50);
    return f;
}

TEST (RackMetering, ReferenceSignals)
{
    {
        RackFixture f (48000.0, 64);
        emptyRack (f);
        EXPECT_EQ (f.rack->lufsMomentary.load(), -90.0f);
        // 4800 samples are 100 ms, one complete loudness block, so the start value of -90 is
        // replaced. The expected number equals -0.691 + 10 * log10(1e-12), a floor that keeps the
        // logarithm of silence finite. The integrated value stays at -90, as silence cannot pass
        // the absolute gate of the loudness standard.
        feed (f, kol::test::signal::dc (4800, 0.0f), kol::test::signal::dc (4800, 0.0f), 64);
        EXPECT_NEAR (f.rack->lufsMomentary.load(), -120.691f, 1e-3f);
        EXPECT_NEAR (f.rack->lufsShortTerm.load(), -120.691f, 1e-3f);
        EXPECT_EQ (f.rack->lufsIntegrated.load(), -90.0f);
        EXPECT_EQ (f.rack->truePeakDb.load(), -120.0f);
    }
    {
        RackFixture f (48000.0, 512);
        emptyRack (f);
        const auto sine = kol::test::signal::sine (48000 * 3, 997.0, 48000.0, 1.0f);
        feed (f, sine, sine, 512);
        EXPECT_NEAR (f.rack->lufsMomentary.load(), 0.07f, 0.02f);
        EXPECT_NEAR (f.rack->truePeakDb.load(), 0.005f, 0.02f);
        EXPECT_GT (f.rack->lufsIntegrated.load(), -1.0f);

        f.rack->prepareToPlay (48000.0, 512);
        feed (f, sine, kol::test::signal::dc (48000 * 3, 0.0f), 512);
        // With one channel silent, half the power is gone: 10 * log10(2) = 3.01 dB below the
        // stereo reading, and 0.07 - 3.01 = -2.94.
        EXPECT_NEAR (f.rack->lufsMomentary.load(), -2.94f, 0.02f);
    }
    {
        RackFixture f (48000.0, 512);
        emptyRack (f);
        std::vector<float> quarter (4800);
        // The pattern + + - - is a sine at a quarter of the sample rate, sampled 45 degrees away
        // from its crests. The samples reach 1.0 but the curve between them reaches the square
        // root of 2, about 3 dB higher, which only an oversampled peak meter sees.
        for (size_t i = 0; i < quarter.size(); ++i)
            quarter[i] = (i % 4) < 2 ? 1.0f : -1.0f;
        feed (f, quarter, quarter, 512);
        EXPECT_FLOAT_EQ (std::max (f.rack->outputPeakL.load(), f.rack->outputPeakR.load()), 1.0f);
        EXPECT_NEAR (f.rack->truePeakDb.load(), 2.95f, 0.05f);
    }
}

TEST (RackMetering, BlocksFollowTheSampleCountAndResetKeepsTheWindows)
{
    RackFixture f (48000.0, 16384);
    emptyRack (f);
    const auto sine = kol::test::signal::sine (16384, 500.0, 48000.0, 0.5f);
    feed (f, sine, sine, 16384);
    // 16384 = 3 * 4800 + 1984, so one host buffer completes three loudness blocks and carries 1984
    // samples over to the next call.
    EXPECT_EQ (f.rack->loudness.pendingSamples(), 16384 - 3 * 4800);

    feed (f, kol::test::signal::sine (48000 * 2, 500.0, 48000.0, 0.5f),
        kol::test::signal::sine (48000 * 2, 500.0, 48000.0, 0.5f), 16384);
    const float momentary = f.rack->lufsMomentary.load();
    EXPECT_GT (f.rack->lufsIntegrated.load(), -20.0f);

    f.rack->meterResetRequest = true;
    // A buffer without samples still has to serve the reset request. It adds no audio, so the
    // momentary value can be compared exactly.
    juce::AudioBuffer<float> none (2, 0);
    f.process (none);
    EXPECT_FALSE (f.rack->meterResetRequest.load());
    EXPECT_EQ (f.rack->lufsIntegrated.load(), -90.0f);
    EXPECT_EQ (f.rack->truePeakDb.load(), -120.0f);
    EXPECT_EQ (f.rack->lufsMomentary.load(), momentary); // carries on without a gap
}

TEST (RackMetering, GainReductionAndLevelsComeFromTheRunningChain)
{
    RackFixture f;
    f.emptyChain();
    f.set (kol::id::routingCompModel, 0); // SSL G stand-in
    f.set (kol::id::routingLimiterModel, 1); // Neve 2264A stand-in
    f.set (kol::id::routingEqModel, 4); // SSL 9000 J EQ stand-in
    f.set (kol::id::routingPreampModel, 1); // API 312 stand-in
    f.waitForStableChain();

    auto chain = f.rack->graph.current();
    ASSERT_EQ (chain->modules.size(), 4u);
    for (auto& m : chain->modules)
    {
        // The cast relies on the fixture's factory, which supplies stub modules. Each stage gets a
        // different reading, so a mixed-up source would show.
        auto* stub = static_cast<kol::test::StubModule*> (m.get());
        stub->reading = stub->stage == ChainStage::comp ? 4.5f
            : stub->stage == ChainStage::limiter        ? 2.0f
            : stub->stage == ChainStage::eq             ? -12.0f
                                                        : -6.0f;
    }
    auto block = kol::test::stereo (kol::test::signal::noise (512, 0.1f));
    for (int k = 0; k < 4; ++k)
        f.process (block);
    EXPECT_FLOAT_EQ (f.rack->grLevel.load(), 4.5f);
    EXPECT_FLOAT_EQ (f.rack->limiterGrLevel.load(), 2.0f);
    EXPECT_FLOAT_EQ (f.rack->eqInputLevel.load(), -12.0f);
    EXPECT_FLOAT_EQ (f.rack->preampOutputLevel.load(), -6.0f);

    // Only a limiter: the compressor reading falls back to the limiter, the first present.
    f.set (kol::id::routingCompModel, 2);
    f.waitForStableChain();
    // The readings are planted again in the modules of the chain that is current after the change.
    for (auto& m : f.rack->graph.current()->modules)
        static_cast<kol::test::StubModule*> (m.get())->reading = 3.0f;
    for (int k = 0; k < 4; ++k)
        f.process (block);
    EXPECT_FLOAT_EQ (f.rack->grLevel.load(), 3.0f);
    EXPECT_FLOAT_EQ (f.rack->limiterGrLevel.load(), 3.0f);

    f.set (kol::id::globalBypass, 1);
    // One bypassed block is enough to bring the meters to rest: 0 for gain reduction and -60 for
    // the levels, instead of holding the last readings.
    f.process (block);
    EXPECT_EQ (f.rack->grLevel.load(), 0.0f);
    EXPECT_EQ (f.rack->limiterGrLevel.load(), 0.0f);
    EXPECT_EQ (f.rack->eqInputLevel.load(), -60.0f);
    EXPECT_EQ (f.rack->preampOutputLevel.load(), -60.0f);

    f.set (kol::id::globalBypass, 0);
    f.emptyChain();
    f.waitForStableChain();
    f.process (block);
    EXPECT_EQ (f.rack->grLevel.load(), 0.0f);
    EXPECT_EQ (f.rack->limiterGrLevel.load(), 0.0f);
}

TEST (RackMetering, AnUnreadAnalyserFifoDropsSamplesWithoutAllocating)
{
    RackFixture f (48000.0, 4096);
    emptyRack (f);
    auto block = kol::test::stereo (kol::test::signal::noise (4096, 0.5f));
    size_t allocations = 0;
    {
        // The inner scope limits the count to the processing calls, keeping the checks that follow
        // out of it.
        kol::test::AllocationCounter counter;
        for (int k = 0; k < 8; ++k)
            f.process (block);
        allocations = counter.allocations();
    }
    EXPECT_EQ (allocations, 0u);
    // juce::AbstractFifo keeps one slot free to tell full from empty, so a full FIFO holds one
    // sample less than its capacity.
    EXPECT_EQ (f.rack->analyzerFifo.getNumReady(), KolvariumProcessor::analyzerCapacity - 1);

    int start1, size1, start2, size2;
    f.rack->analyzerFifo.prepareToRead (10, start1, size1, start2, size2);
    EXPECT_EQ (f.rack->analyzerBuffer.getSample (0, start1), block.getSample (0, 0));
    f.rack->analyzerFifo.finishedRead (size1 + size2);
}

TEST (RackMetering, PeaksDecayPerBlock)
{
    std::atomic<float> reading { 1.0f };
    KolvariumProcessor::meterDecay (reading, 0.2f);
    EXPECT_FLOAT_EQ (reading.load(), 0.9f);
    // A lower peak let the reading fall only from 1.0 to 0.9, while a higher one such as 0.95 is
    // taken over at once.
    KolvariumProcessor::meterDecay (reading, 0.95f);
    EXPECT_FLOAT_EQ (reading.load(), 0.95f);
}

} // namespace
