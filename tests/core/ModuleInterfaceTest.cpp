/*
 * Checks what a module gets from its base class when it overrides only the required operations,
 * above all how value() chooses between the parameter tree and the caller's fallback. The second
 * half checks the allocation counter, which counts from its construction and only on the thread
 * that made it.
 */
#include "core/Module.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

namespace
{

// Leaves latencySamples() and grMeter() alone, so that their base class answers are the ones
// tested.
struct PlainModule : kol::Module
{
    juce::String modelId() const override { return "eq.neve1073"; }
    void prepare (double, int, int) override { }
    void reset() override { }
    void processBlock (juce::AudioBuffer<float>&, const kol::ProcessContext&) override { }
    bool isActive() const override { return true; }
};

TEST (ModuleInterface, ValueFallsBackWithoutTreeOrParameter)
{
    PlainModule module;
    EXPECT_EQ (module.value ("eq.neve1073.highGainDb", 3.5f), 3.5f);

    kol::test::ParameterTree tree ({ "eq.neve1073." });
    module.apvts = &tree.state();
    // The parameter now exists, so its own value of 0 replaces the fallback of 3.5.
    EXPECT_EQ (module.value ("eq.neve1073.highGainDb", 3.5f), 0.0f);
    EXPECT_EQ (module.value ("eq.neve1073.nothing", 3.5f), 3.5f);
    EXPECT_EQ (module.value ("comp.la2a.gainDb", -7.0f), -7.0f);

    tree.setPlain ("eq.neve1073.highGainDb", 6.0f);
    EXPECT_FLOAT_EQ (module.value ("eq.neve1073.highGainDb", 0.0f), 6.0f);
}

TEST (ModuleInterface, DefaultsOfTheOptionalOperations)
{
    PlainModule module;
    EXPECT_EQ (module.latencySamples(), 0);
    EXPECT_EQ (module.grMeter(), nullptr);
}

} // namespace

#include "support/AllocationHook.h"

#include <thread>

namespace
{

TEST (AllocationHook, CountsOnlyWhileArmedOnThisThread)
{
    if (!kol::test::AllocationCounter::isCounting())
        GTEST_SKIP() << "allocations are not counted in this build";
    std::unique_ptr<int> before (new int (1));
    std::size_t allocations = 0, frees = 0;
    {
        kol::test::AllocationCounter counter;
        // The volatile pointer keeps the compiler from leaving out the new and delete pair, which
        // the language otherwise permits.
        float* volatile p = new float[16];
        delete[] p;
        std::vector<int> v (100);
        std::thread ([] { std::vector<int> elsewhere (10); }).join();
        allocations = counter.allocations();
        frees = counter.frees();
    }
    // The thread's own allocations and its start-up are not counted; the vector is still alive.
    EXPECT_GE (allocations, 2u);
    // The array and the vector make two; the bound leaves room for one more.
    EXPECT_LE (allocations, 3u);
    EXPECT_GE (frees, 1u);

    kol::test::AllocationCounter quiet;
    const auto none = quiet.allocations();
    EXPECT_EQ (none, 0u);
}

} // namespace
