/*
 * Checks a cascade that forms low-pass and high-pass filters from second-order sections, plus a
 * first-order one for odd orders. The table of section Qs is compared with computed values, then
 * whole filters are compared with a reference cascade by corner level and by samples. The
 * remaining tests fix what design and reset do to stored data: both clear the memories of sections
 * in and out of use, while coefficients of sections out of use stay as they were.
 */
#include "dsp/primitives/ButterworthCascade.h"
#include "support/DspHarness.h"
#include "support/ReferenceCascade.h"

#include <gtest/gtest.h>

namespace
{

namespace ref = kol::test::reference;
using kol::detail::ButterworthCascade;

// Leaves the cascade's memory as the last sample made it; several tests call it just to fill that
// memory and ignore the result.
std::vector<float> runCascade (ButterworthCascade& cascade, const std::vector<float>& in)
{
    std::vector<float> out (in);
    for (auto& x : out)
        x = cascade.process (x);
    return out;
}

// Returns a pointer into the table itself, or null for an order without a row, so callers must
// check before reading it.
const kol::detail::ButterworthOrder* rowFor (int order)
{
    for (const auto& row : kol::detail::butterworthQs)
        if (row.order == order)
            return &row;
    return nullptr;
}

TEST (ButterworthCascade, QTableHoldsThePolePairQsOfEachOrder)
{
    for (int order : { 2, 3, 4, 6, 8 })
    {
        const auto* row = rowFor (order);
        ASSERT_NE (row, nullptr) << order;
        EXPECT_EQ (row->numBiquads, order / 2);
        EXPECT_EQ (row->hasFirstOrder, order % 2 == 1);
        // The table lists the Qs in the opposite order to the reference index: for order 8, entry
        // 0 pairs with reference 3 and entry 3 with reference 0. The tolerance fits values rounded
        // to eight decimals.
        for (int k = 0; k < row->numBiquads; ++k)
            EXPECT_NEAR (row->qs[k], ref::butterworthQ (order, row->numBiquads - 1 - k), 5.0e-9) << order << "/" << k;
    }
    for (int order : { 0, 1, 5, 7, 9, -2 })
        EXPECT_EQ (rowFor (order), nullptr);
}

TEST (ButterworthCascade, NewCascadePassesThrough)
{
    ButterworthCascade cascade;
    EXPECT_EQ (cascade.numBiquads, 0);
    EXPECT_FALSE (cascade.hasFirstOrder);
    const auto in = kol::test::signal::noise (1024, 0.9f);
    EXPECT_EQ (runCascade (cascade, in), in);
}

TEST (ButterworthCascade, EverySupportedOrderIsMinus3dBAtItsCornerAndRunsAsTheFormulas)
{
    const auto in = kol::test::signal::noise (8192, 0.5f);
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (int order : { 2, 3, 4, 6, 8 })
            for (bool highpass : { true, false })
                for (double fc : { 40.0, 1000.0, 15000.0 })
                {
                    ButterworthCascade cascade;
                    cascade.design (order, fs, fc, highpass);
                    EXPECT_EQ (cascade.numBiquads, order / 2);
                    EXPECT_EQ (cascade.hasFirstOrder, order % 2 == 1);
                    // -3.0103 dB is a magnitude of 1 / sqrt(2). A second-order section has a
                    // magnitude equal to its Q at the corner, so order 4 gives 0.5412 * 1.3066 =
                    // 0.7071; order 3 gives Q 1 times the first-order section's 0.7071.
                    EXPECT_NEAR (20.0 * std::log10 (cascade.magnitudeAt (fs, fc)), -3.0103, 1e-3)
                        << order << (highpass ? " HP " : " LP ") << fc << " @ " << fs;

                    ref::Cascade expected;
                    expected.butterworth (order, fs, fc, highpass);
                    EXPECT_LT (ref::maxDifference (runCascade (cascade, in), expected.run (in)), 1e-5)
                        << order << (highpass ? " HP " : " LP ") << fc << " @ " << fs;
                }
}

TEST (ButterworthCascade, UnsupportedOrdersGiveTheFirstOrderSectionOnly)
{
    const auto in = kol::test::signal::noise (4096, 0.5f);
    // An order without a table row is not rounded to a neighbour: even 12 yields a single 6 dB per
    // octave section.
    for (int order : { 0, 1, 5, 7, 9, 12, -3 })
        for (bool highpass : { true, false })
        {
            ButterworthCascade cascade;
            cascade.design (order, 48000.0, 2000.0, highpass);
            EXPECT_EQ (cascade.numBiquads, 0) << order;
            EXPECT_TRUE (cascade.hasFirstOrder) << order;

            ref::Cascade expected;
            expected.add (ref::firstOrderPass (48000.0, 2000.0, highpass));
            EXPECT_LT (ref::maxDifference (runCascade (cascade, in), expected.run (in)), 1e-6) << order;
        }
}

TEST (ButterworthCascade, DesignClearsAllStateEvenWithTheSameArguments)
{
    ButterworthCascade cascade;
    cascade.design (8, 48000.0, 500.0, true);
    runCascade (cascade, kol::test::signal::noise (256, 0.8f));
    // Order 3 uses one biquad and the first-order section, so biquads 1 to 3, just filled by the
    // order 8 run, drop out of use here.
    cascade.design (3, 48000.0, 500.0, true);
    runCascade (cascade, kol::test::signal::noise (256, 0.8f, 99));

    // Repeats the previous call exactly: a shortcut that skips unchanged arguments would leave old
    // memory behind and fail below.
    cascade.design (3, 48000.0, 500.0, true);
    for (const auto& bq : cascade.biquads)
        EXPECT_EQ ((std::vector<double> { bq.x1, bq.x2, bq.y1, bq.y2 }), (std::vector<double> (4, 0.0)));
    EXPECT_EQ (cascade.firstOrder.x1, 0.0);
    EXPECT_EQ (cascade.firstOrder.y1, 0.0);

    ButterworthCascade fresh;
    fresh.design (3, 48000.0, 500.0, true);
    const auto in = kol::test::signal::noise (512, 0.5f, 7);
    // Exact equality with a new cascade also catches leftover state that the field checks above do
    // not name.
    EXPECT_EQ (runCascade (cascade, in), runCascade (fresh, in));
}

TEST (ButterworthCascade, SectionsOutOfUseKeepTheirCoefficients)
{
    ButterworthCascade cascade;
    cascade.design (8, 48000.0, 500.0, false);
    // Order 8 fills biquads 0 to 3, so index 3 is the last one. Order 2 then rewrites only index
    // 0, and the old values further up do no harm because numBiquads says how many sections run.
    const double a2OfLast = cascade.biquads[3].a2;
    cascade.design (2, 48000.0, 3000.0, true);
    EXPECT_EQ (cascade.numBiquads, 1);
    EXPECT_EQ (cascade.biquads[3].a2, a2OfLast);
}

TEST (ButterworthCascade, ResetClearsEveryMemoryAndKeepsCoefficients)
{
    ButterworthCascade cascade;
    cascade.design (8, 48000.0, 500.0, true);
    runCascade (cascade, kol::test::signal::noise (256, 0.8f));
    cascade.design (3, 48000.0, 500.0, true); // sections 1..3 out of use, their memories cleared by design
    runCascade (cascade, kol::test::signal::noise (256, 0.8f));
    cascade.biquads[2].x1 = 0.25; // a stale memory in a section out of use
    const double b0 = cascade.biquads[0].b0;

    // Only one biquad is in use, yet the value planted at index 2 must go: reset has to cover the
    // whole array, not just the first numBiquads entries.
    cascade.reset();
    for (const auto& bq : cascade.biquads)
        EXPECT_EQ ((std::vector<double> { bq.x1, bq.x2, bq.y1, bq.y2 }), (std::vector<double> (4, 0.0)));
    EXPECT_EQ (cascade.firstOrder.x1, 0.0);
    EXPECT_EQ (cascade.firstOrder.y1, 0.0);
    EXPECT_EQ (cascade.biquads[0].b0, b0);
}

TEST (ButterworthCascade, HighPassSectionsVanishAtDc)
{
    ButterworthCascade cascade;
    cascade.design (4, 44100.0, 100.0, true);
    // Well below its corner a second-order high-pass falls with the square of frequency: (0.001 /
    // 100)^2 is 1e-10, just under the bound.
    for (int k = 0; k < cascade.numBiquads; ++k)
        EXPECT_LT (cascade.biquads[k].magnitudeAt (44100.0, 1.0e-3), 1.0e-9);
    EXPECT_LT (cascade.magnitudeAt (44100.0, 0.0), 1.0e-12);
}

} // namespace
