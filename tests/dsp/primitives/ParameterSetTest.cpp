/*
 * Checks where a ParameterSet takes a value from: the tree of the module passed to read or,
 * failing that, the fallback stored beside the ID. Reader is a bare module that holds three such
 * entries, and the tests swap its apvts pointer and call bind at different moments. A read has to
 * give the right value before, after and without a bind, so binding may change the cost of a read
 * but not its result.
 */
#include "dsp/primitives/ParameterSet.h"
#include "support/AllocationHook.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

struct Reader : kol::Module
{
    juce::String modelId() const override { return "filter.urei565"; }
    void prepare (double, int, int) override {}
    void reset() override {}
    void processBlock (juce::AudioBuffer<float>&, const kol::ProcessContext&) override {}
    bool isActive() const override { return true; }

    // An entry's position here is the index passed to read. The third ID matches no parameter in
    // the tree, so entry 2 gives -5.0 even when bound.
    kol::common::ParameterSet<3> params { { {
        { "filter.urei565.hpfHz", 40.0f },
        { "filter.urei565.np1Range", 0.0f },
        { "filter.urei565.misspelt", -5.0f },
    } } };
};

TEST (ParameterSet, ReadsTheTreeOrTheFallback)
{
    Reader module;
    EXPECT_EQ (module.params.read (0, module), 40.0f); // no tree, not bound

    kol::test::ParameterTree tree ({ "filter.urei565." });
    tree.setPlain ("filter.urei565.hpfHz", 123.0f);
    tree.setPlain ("filter.urei565.np1Range", 2.0f);
    module.apvts = &tree.state();
    EXPECT_EQ (module.params.read (0, module), 123.0f); // tree set but not bound yet: looked up by ID

    {
        // The counter is alive during bind as well as the reads, so neither may allocate.
        kol::test::AllocationCounter counter;
        module.params.bind (module.apvts);
        EXPECT_EQ (module.params.read (0, module), 123.0f);
        EXPECT_EQ (module.params.read (1, module), 2.0f);
        EXPECT_EQ (module.params.read (2, module), -5.0f);
        EXPECT_EQ (counter.allocations(), 0u);
    }

    tree.setPlain ("filter.urei565.hpfHz", 60.0f);
    EXPECT_EQ (module.params.read (0, module), 60.0f);

    // Storing into the raw atomic gets a NaN past setPlain. The read must give the fallback 40,
    // not the last good value 60.
    tree.state().getRawParameterValue ("filter.urei565.hpfHz")->store (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (module.params.read (0, module), 40.0f);
}

TEST (ParameterSet, FollowsTheOwnersTree)
{
    Reader module;
    kol::test::ParameterTree first ({ "filter.urei565." }), second ({ "filter.urei565." });
    first.setPlain ("filter.urei565.hpfHz", 100.0f);
    second.setPlain ("filter.urei565.hpfHz", 200.0f);

    module.apvts = &first.state();
    module.params.bind (module.apvts);
    EXPECT_EQ (module.params.read (0, module), 100.0f);

    module.apvts = &second.state();
    EXPECT_EQ (module.params.read (0, module), 200.0f); // stale binding is never read
    module.params.bind (module.apvts);
    EXPECT_EQ (module.params.read (0, module), 200.0f);

    module.apvts = nullptr;
    module.params.bind (module.apvts);
    EXPECT_EQ (module.params.read (0, module), 40.0f);
}

} // namespace
