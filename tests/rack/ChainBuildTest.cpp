/*
 * Checks how the routing parameters become a chain of stub modules: decoding the order number,
 * choosing and sequencing the stages, filling the meter sources, deciding when to rebuild and
 * reporting the latency. Most tests set parameters through RackFixture and then poll, because
 * another thread replaces the snapshot in `graph`. Others call buildChainSnapshot directly and
 * inspect a result that is not published. The latency tests that need values from before
 * prepareToPlay make their own processor, since the fixture's constructor already prepares one.
 */
#include "RackFixture.h"

#include "core/ParamIds.h"
#include "core/StageOrder.h"

#include <thread>

namespace
{

using kol::ChainStage;
using kol::test::RackFixture;

// Rebuilds the ID that a stub reports from modelId(), so a whole chain can be compared as a list
// of strings. Model 4 of the stage with enum value 2 gives "stub.2.4".
juce::String stubId (ChainStage stage, int model)
{
    return "stub." + juce::String (int (stage)) + "." + juce::String (model);
}

TEST (StageOrder, DecodesTheRankOfEveryPermutation)
{
    struct Case
    {
        float order;
        bool swap;
        kol::routing::StageOrder expected;
    };
    // Ranks number the permutations in lexicographic order: the first entry changes every 4! = 24
    // ranks and the second every 3! = 6. Rank 6 is 0 * 24 + 1 * 6, so it takes 0, then the second
    // of the remaining 1 2 3 4, and gives 0 2 1 3 4. The swap flag counts at -1, whereas 120 and
    // NaN give the plain order even with the flag set.
    const Case cases[] = {
        { -1.0f, false, { 0, 1, 2, 3, 4 } },
        { -1.0f, true, { 0, 2, 1, 3, 4 } },
        { -0.4f, true, { 0, 1, 2, 3, 4 } }, // rounds to 0: rank 0, the swap switch is not consulted
        { 0.0f, true, { 0, 1, 2, 3, 4 } },
        { 1.0f, false, { 0, 1, 2, 4, 3 } },
        { 6.0f, false, { 0, 2, 1, 3, 4 } },
        { 24.0f, false, { 1, 0, 2, 3, 4 } },
        { 119.0f, false, { 4, 3, 2, 1, 0 } },
        { 120.0f, true, { 0, 1, 2, 3, 4 } },
        { 1.0e9f, false, { 0, 1, 2, 3, 4 } },
        { std::numeric_limits<float>::quiet_NaN(), true, { 0, 1, 2, 3, 4 } },
        { std::numeric_limits<float>::infinity(), false, { 0, 1, 2, 3, 4 } },
        { -std::numeric_limits<float>::infinity(), false, { 0, 1, 2, 3, 4 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kol::routing::decodeStageOrder (c.order, c.swap), c.expected) << c.order << " swap " << c.swap;

    // Every rank decodes to a distinct permutation that encodes back to the rank.
    std::set<kol::routing::StageOrder> seen;
    for (int rank = 0; rank < 120; ++rank)
    {
        const auto order = kol::routing::decodeStageOrder (float (rank), false);
        // insert() returns false in `second` for an order already in the set. As 5! = 120, no
        // repeats over ranks 0 to 119 means that every ordering of the five stages is reached.
        EXPECT_TRUE (seen.insert (order).second);
        EXPECT_EQ (kol::routing::encodeStageOrder (order), rank);
    }
}

TEST (ChainBuilder, BuildsFilterFirstStagesInOrderLimiterLast)
{
    RackFixture f;
    f.set (kol::id::routingFilterModel, 4);
    f.set (kol::id::routingLimiterModel, 3);
    // Rank 119 decodes to 4 3 2 1 0, so the five movable stages run from the exciter back to the
    // preamp. The filter and the limiter are not part of the permutation and keep the two ends.
    f.set (kol::id::routingOrder, 119);
    // Three separate sets can publish intermediate chains, so the wait is for the final list of
    // IDs and not for the first new snapshot.
    EXPECT_TRUE (f.waitForChain ({ stubId (ChainStage::filter, 4), stubId (ChainStage::exciter, 0),
        stubId (ChainStage::tape, 0), stubId (ChainStage::comp, 0), stubId (ChainStage::eq, 0),
        stubId (ChainStage::preamp, 0), stubId (ChainStage::limiter, 3) }))
        << f.chainIds().joinIntoString (" ");

    // An order of -1 leaves the choice to the swap switch, which exchanges entries 1 and 2 only: 0
    // 2 1 3 4, with the compressor ahead of the equaliser.
    f.set (kol::id::routingOrder, -1);
    f.set (kol::id::routingEqCompSwap, 1);
    EXPECT_TRUE (f.waitForChain ({ stubId (ChainStage::filter, 4), stubId (ChainStage::preamp, 0),
        stubId (ChainStage::comp, 0), stubId (ChainStage::eq, 0), stubId (ChainStage::tape, 0),
        stubId (ChainStage::exciter, 0), stubId (ChainStage::limiter, 3) }))
        << f.chainIds().joinIntoString (" ");
}

TEST (ChainBuilder, SkipsTheFilterThatTheEqualiserHolds)
{
    struct Case
    {
        int filter, eq;
        bool filterBuilt;
    };
    // The filter is expected to drop out for the pairs 1 with 4, 2 with 2 and 3 with 5. The other
    // rows show that one number alone does not decide it: EQ 5 drops filter 3 but keeps filter 2,
    // and EQ 4 drops filter 1 but keeps filter 5.
    const Case cases[]
        = { { 1, 4, false }, { 2, 2, false }, { 3, 5, false }, { 2, 5, true }, { 1, 0, true }, { 5, 4, true } };

    RackFixture f;
    f.emptyChain();
    // The cases share one rack, so between the two sets a chain with the new filter and the
    // previous EQ may appear. waitForChain polls past it.
    for (const auto& c : cases)
    {
        f.set (kol::id::routingFilterModel, float (c.filter));
        f.set (kol::id::routingEqModel, float (c.eq));
        juce::StringArray expected;
        if (c.filterBuilt)
            expected.add (stubId (ChainStage::filter, c.filter));
        expected.add (stubId (ChainStage::eq, c.eq));
        EXPECT_TRUE (f.waitForChain (expected)) << c.filter << "/" << c.eq << ": " << f.chainIds().joinIntoString (" ");
    }
}

TEST (ChainBuilder, EmptyChainHasNoModulesAndNoLatency)
{
    RackFixture f;
    // The default chain was already prepared by the constructor, so this value counts for the
    // stubs built afterwards. Two modules then report 2 * 3 = 6 samples and a single one reports
    // 3.
    f.models.latency = 3;
    f.emptyChain();
    ASSERT_TRUE (f.waitForChain ({}));
    EXPECT_EQ (f.rack->graph.current()->latencySamples, 0);
    // A current snapshot does not prove that the reported latency has followed it, so the rack is
    // left to settle before getLatencySamples is read.
    f.waitForStableChain();
    EXPECT_EQ (f.rack->getLatencySamples(), 0);

    f.set (kol::id::routingTapeModel, 0);
    f.set (kol::id::routingExciterModel, 0);
    ASSERT_TRUE (f.waitForChain ({ stubId (ChainStage::tape, 0), stubId (ChainStage::exciter, 0) }));
    f.waitForStableChain();
    EXPECT_EQ (f.rack->getLatencySamples(), 6);

    f.set (kol::id::routingTapeModel, 1);
    ASSERT_TRUE (f.waitForChain ({ stubId (ChainStage::exciter, 0) }));
    f.waitForStableChain();
    EXPECT_EQ (f.rack->getLatencySamples(), 3);
}

TEST (ChainBuilder, NonFiniteOrOutOfTableModelsSelectNoModule)
{
    RackFixture f;
    f.emptyChain();
    f.waitForStableChain();

    // Values outside the registered range cannot come through the parameter itself, but a
    // damaged tree can hold them; the builder reads the raw atomic.
    auto* raw = f.rack->apvts.getRawParameterValue (kol::id::routingCompModel);
    // All other slots are empty, so a module in the result could only come from the compressor. An
    // empty list shows that NaN, 37 and -5 are neither clamped to a neighbouring model nor used as
    // an index. NaN needs its own check, because converting it to an integer is undefined in C++.
    raw->store (std::numeric_limits<float>::quiet_NaN());
    // A store into the atomic notifies no listener, so the snapshot is built by a direct call
    // instead of waiting for the build thread.
    auto built = f.rack->buildChainSnapshot (48000.0, 512);
    EXPECT_TRUE (built->modules.empty());
    raw->store (37.0f);
    built = f.rack->buildChainSnapshot (48000.0, 512);
    EXPECT_TRUE (built->modules.empty());
    raw->store (-5.0f);
    built = f.rack->buildChainSnapshot (48000.0, 512);
    EXPECT_TRUE (built->modules.empty());
}

TEST (ChainBuilder, MeterSourcesPointIntoTheirOwnSnapshot)
{
    RackFixture f;
    f.emptyChain();
    f.set (kol::id::routingCompModel, 5);
    f.set (kol::id::routingLimiterModel, 1);
    f.set (kol::id::routingEqModel, 4);
    f.set (kol::id::routingPreampModel, 1);
    f.waitForStableChain();
    const auto s = f.rack->buildChainSnapshot (48000.0, 512);

    for (int k = 0; k < kol::ModuleGraph::numMeterSources; ++k)
    {
        const auto& source = s->meterSources[size_t (k)];
        // These are the sources that the four models chosen above should fill. The other entries
        // must stay null, also for models of the same stage that are not in the chain.
        const bool expected = k == kol::ModuleGraph::la2aComp || k == kol::ModuleGraph::neve2264Limiter
            || k == kol::ModuleGraph::ssl9kjEq || k == kol::ModuleGraph::api312Preamp;
        EXPECT_EQ (source.module != nullptr, expected) << k;
        if (source.module != nullptr)
        {
            // The source holds a plain pointer, so it must refer to a module that this same
            // snapshot owns. A pointer into another snapshot would dangle once that one is
            // released.
            const bool owned = std::any_of (
                s->modules.begin(), s->modules.end(), [&] (auto& m) { return m.get() == source.module; });
            EXPECT_TRUE (owned) << k;
            EXPECT_NE (source.reading, nullptr);
        }
    }
}

TEST (ChainBuilder, RebuildsForTheNineChainParametersOnly)
{
    RackFixture f;
    // A build still under way from the constructor would otherwise be taken for the answer to the
    // first change.
    f.waitForStableChain();
    const std::pair<juce::String, float> changes[] = {
        { kol::id::routingPreampModel, 1 },
        { kol::id::routingEqModel, 3 },
        { kol::id::routingCompModel, 4 },
        { kol::id::routingTapeModel, 2 },
        { kol::id::routingExciterModel, 1 },
        { kol::id::routingFilterModel, 5 },
        { kol::id::routingLimiterModel, 2 },
        { kol::id::routingEqCompSwap, 1 },
        { kol::id::routingOrder, 17 },
    };
    // The changes add up: each row is applied on top of the ones before it. Snapshots are compared
    // by pointer, so a rebuild counts whichever modules it contains.
    for (const auto& [id, value] : changes)
    {
        const auto before = f.rack->graph.current();
        f.set (id, value);
        EXPECT_NE (f.waitForNewChain (before), nullptr) << id;
    }

    const auto before = f.waitForStableChain();
    f.set (kol::id::routingStereoMode, 2);
    f.set (kol::id::inputTrim, 3);
    // Null is the passing result here: no new snapshot appeared within 600 ms. The check therefore
    // takes the full time whenever it succeeds.
    EXPECT_EQ (f.waitForNewChain (before, 600), nullptr);
}

TEST (ChainBuilder, ThreadIsNamedAndStopsPromptly)
{
    // Held by pointer so that reset() runs the whole teardown inside the timed span, where a build
    // thread slow to stop would show up.
    auto f = std::make_unique<RackFixture>();
    EXPECT_EQ (f->rack->chainBuilderName(), "Kolvarium Chain Builder");
    f->waitForStableChain (50);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    f.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 150.0);
}

TEST (ChainBuilder, RequestsBeforePrepareBuildNothingButTheSettingAndTheLatencyHold)
{
    // Every stand-in delays by 2: the latency a host reads before it activates the rack is the
    // one of the chain the parameters select, and it follows them.
    kol::test::StubModelFactory models;
    models.latency = 2;
    KolvariumProcessor rack ({ models, nullptr });
    const int modulesAtDefaults = int (rack.buildChainSnapshot (44100.0, 16)->modules.size());
    ASSERT_GT (modulesAtDefaults, 2);
    EXPECT_EQ (rack.getLatencySamples(), 2 * modulesAtDefaults);

    auto* exciter = rack.apvts.getParameter (kol::id::routingExciterModel);
    // setValueNotifyingHost takes a normalised value: 0 selects the first model and 1 the last,
    // which for tape is index 2, the module looked for at the end. The exciter's index 1 has to be
    // converted first.
    rack.apvts.getParameter (kol::id::routingCompModel)->setValueNotifyingHost (0.0f);
    rack.apvts.getParameter (kol::id::routingTapeModel)->setValueNotifyingHost (1.0f);
    exciter->setValueNotifyingHost (exciter->convertTo0to1 (1.0f));
    // The latency follows the parameters with a delay, so this polls in 10 ms steps for about 3 s.
    // The check after it repeats the condition, because the loop also ends on a timeout.
    for (int waited = 0; waited < 3000 && rack.getLatencySamples() != 2 * (modulesAtDefaults - 1); waited += 10)
        juce::Thread::sleep (10);
    EXPECT_EQ (rack.getLatencySamples(), 2 * (modulesAtDefaults - 1)) << "the exciter slot is empty";
    EXPECT_EQ (rack.graph.current(), nullptr);

    rack.setRateAndBufferSizeDetails (44100.0, 256);
    rack.prepareToPlay (44100.0, 256);
    // There is no wait here: prepareToPlay must have published a chain by the time it returns, and
    // that chain must hold the tape model chosen earlier.
    ASSERT_NE (rack.graph.current(), nullptr);
    bool hasAtr = false;
    for (auto& m : rack.graph.current()->modules)
        hasAtr = hasAtr || m->modelId() == stubId (ChainStage::tape, 2);
    EXPECT_TRUE (hasAtr);
}

TEST (ChainBuilder, TheLatencyIsTheOneForTheRateTheHostSetUpLast)
{
    // The host sets up a rate, asks for the latency, then activates. A routing change in
    // between is built at the rate prepared before, but the host runs the chain at the new one.
    kol::test::StubModelFactory models;
    models.latency = 1;
    // The expected totals follow from 1 sample plus 1 for each full 48 kHz in the rate: 1 per
    // module at 44.1 kHz, 2 at 48 kHz and 3 at 96 kHz. The reported number thus reveals which rate
    // was used.
    models.latencyPer48kHz = 1;
    KolvariumProcessor rack ({ models, nullptr });
    const int modules = int (rack.buildChainSnapshot (48000.0, 16)->modules.size());
    EXPECT_EQ (rack.getLatencySamples(), modules) << "44.1 kHz before any setup";

    rack.setRateAndBufferSizeDetails (48000.0, 256);
    rack.processingSetUp();
    EXPECT_EQ (rack.getLatencySamples(), 2 * modules);
    rack.prepareToPlay (48000.0, 256);
    EXPECT_EQ (rack.getLatencySamples(), 2 * modules);
    rack.releaseResources();

    rack.setRateAndBufferSizeDetails (96000.0, 256);
    rack.processingSetUp();
    EXPECT_EQ (rack.getLatencySamples(), 3 * modules) << "before activation";

    rack.apvts.getParameter (kol::id::routingTapeModel)
        ->setValueNotifyingHost (rack.apvts.getParameter (kol::id::routingTapeModel)->convertTo0to1 (1.0f)); // "Empty"
    // The rack is still prepared at 48 kHz but set up for 96 kHz. A total of 2 * (modules - 1)
    // would mean that the change was counted at the earlier rate.
    for (int waited = 0; waited < 3000 && rack.getLatencySamples() != 3 * (modules - 1); waited += 10)
        juce::Thread::sleep (10);
    EXPECT_EQ (rack.getLatencySamples(), 3 * (modules - 1)) << "a routing change before activation";

    rack.prepareToPlay (96000.0, 256);
    EXPECT_EQ (rack.getLatencySamples(), 3 * (modules - 1));
}

TEST (ChainBuilder, ARestoredStateReportsItsChainsLatencyAtOnce)
{
    // A host that restores a project and then asks, before activating, reads the latency of
    // the restored chain, not the one of the defaults.
    kol::test::StubModelFactory models;
    models.latency = 2;
    KolvariumProcessor saved ({ models, nullptr });
    for (const auto* id : { &kol::id::routingTapeModel, &kol::id::routingExciterModel })
    {
        auto* model = saved.apvts.getParameter (*id);
        model->setValueNotifyingHost (model->convertTo0to1 (1.0f)); // "Empty"
    }
    juce::MemoryBlock block;
    saved.getStateInformation (block);

    KolvariumProcessor restored ({ models, nullptr });
    const int atDefaults = restored.getLatencySamples();
    restored.setStateInformation (block.getData(), int (block.getSize()));
    // Read without polling, because the new latency must be in place when setStateInformation
    // returns. Two empty slots at 2 samples each take off 4.
    EXPECT_EQ (restored.getLatencySamples(), atDefaults - 4) << "tape and exciter empty";
    EXPECT_EQ (restored.graph.current(), nullptr);
}

} // namespace

namespace
{
TEST (RackProcessor, FixedAnswers)
{
    kol::test::StubModelFactory models;
    KolvariumProcessor rack ({ models, nullptr });
    EXPECT_EQ (rack.getName(), "Kolvarium");
    EXPECT_EQ (rack.getTailLengthSeconds(), 2.0);
    EXPECT_FALSE (rack.acceptsMidi());
    EXPECT_FALSE (rack.producesMidi());
    EXPECT_TRUE (rack.hasEditor());
    EXPECT_EQ (rack.getNumPrograms(), 1);
    EXPECT_EQ (rack.getCurrentProgram(), 0);
    // Selecting a program that does not exist and renaming the only one must both be harmless, and
    // the name stays empty.
    rack.setCurrentProgram (3);
    rack.changeProgramName (0, "x");
    EXPECT_EQ (rack.getProgramName (0), "");
    EXPECT_EQ (rack.getParameters().size(), 267);

    auto layout = rack.getBusesLayout();
    // The layout is a copy, so these edits only pose a question to the processor. The output stays
    // as it was while the input is first disabled and then 5.1, and both must be refused.
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::disabled();
    EXPECT_FALSE (rack.checkBusesLayoutSupported (layout));
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    EXPECT_FALSE (rack.checkBusesLayoutSupported (layout));
}
} // namespace
