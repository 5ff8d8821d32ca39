/*
 * Compares the block versions of processInPlace, for one section and for a pair, with calling
 * process sample by sample. Biquads and Butterworth cascades must both match bit for bit, since
 * the vectors are compared for exact equality.
 */
#include "dsp/primitives/SectionBlocks.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

namespace kol::test
{

TEST (SectionBlocks, BlockRunsGiveExactlyThePerSampleOutput)
{
    // Different seeds make the channels differ, so a pair run that swapped or mixed its two
    // sections would fail.
    const auto left = signal::noise (777, 0.8f, 1u), right = signal::noise (777, 0.8f, 2u);

    Biquad perSample[2], single, pair[2];
    for (auto* s : { &perSample[0], &perSample[1], &single, &pair[0], &pair[1] })
        s->peaking (48000.0, 300.0, 2.0, 9.0);

    std::vector<float> expectL (left), expectR (right), singleOut (left), pairL (left), pairR (right);
    for (size_t i = 0; i < left.size(); ++i)
    {
        expectL[i] = perSample[0].process (left[i]);
        expectR[i] = perSample[1].process (right[i]);
    }
    // In two pieces, so the memories carry over between runs.
    processInPlace (single, singleOut.data(), 300);
    processInPlace (single, singleOut.data() + 300, 477);
    processInPlace (pair[0], pair[1], pairL.data(), pairR.data(), 500);
    processInPlace (pair[0], pair[1], pairL.data() + 500, pairR.data() + 500, 277);

    EXPECT_EQ (singleOut, expectL);
    EXPECT_EQ (pairL, expectL);
    EXPECT_EQ (pairR, expectR);

    for (int order : { 1, 3, 8 })
    {
        detail::ButterworthCascade reference, a, b;
        for (auto* c : { &reference, &a, &b })
            c->design (order, 48000.0, 1200.0, order != 3);
        std::vector<float> expected (left), viaSingle (left), viaPair (left), other (left);
        for (auto& x : expected)
            x = reference.process (x);
        processInPlace (a, viaSingle.data(), int (left.size()));
        // The first run left its memories in a; without the reset the pair run would start from
        // them and differ from the reference, which started from silence.
        a.reset();
        processInPlace (a, b, viaPair.data(), other.data(), int (left.size()));
        EXPECT_EQ (viaSingle, expected) << order;
        EXPECT_EQ (viaPair, expected) << order;
        EXPECT_EQ (other, expected) << order;
    }
}

} // namespace kol::test
