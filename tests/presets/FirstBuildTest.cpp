// The first calls of the table functions, made by two threads at once. This is its own test
// program so that nothing has built a table before.

#include "presets/DevicePresets.h"
#include "presets/RackPresets.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace
{

struct Seen
{
    std::array<const void*, 5> tables {};
    std::array<std::size_t, 5> sizes {};
};

Seen callAll()
{
    Seen s;
    s.tables = { &kol::presets::devices(), &kol::presets::bundles(), &kol::presets::filterPresets(),
        &kol::presets::masters(), &kol::presets::routing() };
    s.sizes = { kol::presets::devices().size(), kol::presets::bundles().size(), kol::presets::filterPresets().size(),
        kol::presets::masters().size(), kol::presets::routing().size() };
    return s;
}

TEST (FactoryTablesFirstUse, TwoThreadsCallingFirstShareOneCompleteTable)
{
    std::atomic<int> ready { 0 };
    Seen a, b;
    auto run = [&ready] (Seen& out)
    {
        ready.fetch_add (1);
        while (ready.load() < 2)
            std::this_thread::yield();
        out = callAll();
    };
    std::thread first (run, std::ref (a));
    std::thread second (run, std::ref (b));
    first.join();
    second.join();

    EXPECT_EQ (a.tables, b.tables);
    const std::array<std::size_t, 5> complete { 28, 2, 3, 118, 17 };
    EXPECT_EQ (a.sizes, complete);
    EXPECT_EQ (b.sizes, complete);
    EXPECT_EQ (callAll().tables, a.tables);
}

} // namespace
