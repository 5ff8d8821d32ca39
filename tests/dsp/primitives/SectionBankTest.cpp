/*
 * Holds SectionBank to the exact bits that the same sections give when run one after another on
 * each sample. The tests build equal chains, run one through runPerSample as the reference and the
 * other through runBanked, then compare the output samples and, for finite input, the filter
 * memories left behind. Processing changes a chain, so every run needs a newly built one. The last
 * two tests drive a bank directly, for channels whose cascades differ in layout and for a bank or
 * block with nothing in it.
 */
#include "dsp/primitives/SectionBank.h"
#include "dsp/primitives/CpuFeatures.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <variant>

namespace kol::test
{

namespace
{
using detail::ButterworthCascade;
using detail::FirstOrderSection;

/** One stage of a chain: a section or a cascade, per channel. */
using Stage = std::variant<Biquad, FirstOrderSection, ButterworthCascade>;

/** The chains the bank is checked on: every kind of section, in every position, from one
    section to more than a bank holds. */
std::vector<Stage> chainOf (int length, double fs)
{
    std::vector<Stage> chain;
    // Each pass adds exactly one stage, so length counts stages and not sections.
    for (int k = 0; static_cast<int> (chain.size()) < length; ++k)
    {
        // The modulus keeps the frequencies between 40 Hz and 40 * 1.7^10, about 8064 Hz. Without
        // it they would pass half the sample rate from k = 12 on.
        const double hz = 40.0 * std::pow (1.7, k % 11);
        switch (k % 6)
        {
        case 0:
        {
            Biquad b;
            b.peaking (fs, hz, 0.7 + 0.3 * k, (k % 2 == 0 ? 9.0 : -12.0));
            chain.emplace_back (b);
            break;
        }
        case 1:
        {
            FirstOrderSection f;
            ButterworthCascade c;
            // A first-order cascade consists of its firstOrder member alone, so copying that
            // member gives a standalone section. The flag is true for k = 1 and 13 and false for 7
            // and 19, which brings both forms into the longer chains.
            c.design (1, fs, hz, k % 4 == 1);
            f = c.firstOrder;
            chain.emplace_back (f);
            break;
        }
        case 2:
        {
            Biquad b;
            b.lowShelf (fs, hz, 6.0, 0.9);
            chain.emplace_back (b);
            break;
        }
        case 3:
        {
            ButterworthCascade c;
            // Order 3 takes a first-order section and a biquad, so this single stage adds two
            // sections to a bank.
            c.design (3, fs, hz, true);
            chain.emplace_back (c);
            break;
        }
        case 4:
        {
            chain.emplace_back (Biquad {}); // a pass-through section
            break;
        }
        default:
        {
            Biquad b;
            b.highShelf (fs, hz, -8.0, 1.0);
            chain.emplace_back (b);
            break;
        }
        }
    }
    return chain;
}

// Counts a cascade by its parts, for the trace text. A chain of 5 stages has 1 + 1 + 1 + 2 + 1 = 6
// sections.
int sectionsIn (const std::vector<Stage>& chain)
{
    int n = 0;
    for (const auto& stage : chain)
        n += std::visit (
            [] (const auto& s) -> int
            {
                // The branch has to be constexpr, since the other section types have no numBiquads
                // and would not compile here.
                if constexpr (std::is_same_v<std::decay_t<decltype (s)>, ButterworthCascade>)
                    return s.numBiquads + (s.hasFirstOrder ? 1 : 0);
                else
                    return 1;
            },
            stage);
    return n;
}

/** Every sample of the chain, stage after stage per sample, through each stage's own process. */
void runPerSample (std::vector<Stage>& chain, std::vector<float>& samples)
{
    // x refers to the sample in the vector, so each stage's output overwrites it and becomes the
    // next stage's input.
    for (auto& x : samples)
        for (auto& stage : chain)
            x = std::visit ([x] (auto& s) { return s.process (x); }, stage);
}

/** The lane widths a bank runs in on this CPU: SSE2 everywhere, AVX2 where the CPU has it. */
std::vector<bool> laneWidths()
{
    return cpu::hasAvx2() ? std::vector<bool> { false, true } : std::vector<bool> { false };
}

/** The chain's two channels through banks of blocks of the given size (right null: mono), in
    SSE2 lanes or, when wide, in AVX2 ones. */
void runBanked (std::vector<Stage>& left, std::vector<Stage>* right, std::vector<float>& l, std::vector<float>* r,
    int blockSize, bool wide = false)
{
    const int n = static_cast<int> (l.size());
    for (int start = 0; start < n; start += blockSize)
    {
        // Each block gets a new bank, so only the sections themselves carry the filter memories
        // from one block to the next. The last block may be short: 1500 samples in blocks of 64
        // leave 28.
        SectionBank bank (
            l.data() + start, r != nullptr ? r->data() + start : nullptr, std::min (blockSize, n - start));
        for (size_t k = 0; k < left.size(); ++k)
        {
            // In mono the left stage stands in for the right one as well, because add takes a
            // pair.
            auto& otherStage = right != nullptr ? (*right)[k] : left[k];
            std::visit (
                [&otherStage, &bank] (auto& s)
                {
                    using S = std::decay_t<decltype (s)>;
                    // std::get throws if the two stages are of different kinds, so both chains
                    // must hold the same kinds in the same order. Chains from chainOf with equal
                    // lengths do.
                    bank.add (s, std::get<S> (otherStage));
                },
                left[k]);
        }
        bank.run (wide);
    }
}

/** Equal bit for bit, or both NaN (a NaN's payload depends on the operand order). */
bool sameSamples (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    // Comparing bytes tells -0.0f from 0.0f, which == would treat as equal.
    for (size_t i = 0; i < a.size(); ++i)
        if (!(std::isnan (a[i]) && std::isnan (b[i])) && std::memcmp (&a[i], &b[i], sizeof (float)) != 0)
            return false;
    return true;
}

/** The memories of every stage, in order, as raw bits. */
std::vector<double> memoriesOf (const std::vector<Stage>& chain)
{
    std::vector<double> m;
    for (const auto& stage : chain)
        std::visit (
            [&m] (const auto& s)
            {
                using S = std::decay_t<decltype (s)>;
                if constexpr (std::is_same_v<S, Biquad>)
                    m.insert (m.end(), { s.x1, s.x2, s.y1, s.y2 });
                else if constexpr (std::is_same_v<S, FirstOrderSection>)
                    m.insert (m.end(), { s.x1, s.y1 });
                else
                {
                    m.insert (m.end(), { s.firstOrder.x1, s.firstOrder.y1 });
                    // This visits every element of biquads, not just the first numBiquads, so a
                    // change to an unused section is noticed too.
                    for (const auto& b : s.biquads)
                        m.insert (m.end(), { b.x1, b.x2, b.y1, b.y2 });
                }
            },
            stage);
    return m;
}

bool sameMemories (const std::vector<Stage>& a, const std::vector<Stage>& b)
{
    const auto ma = memoriesOf (a), mb = memoriesOf (b);
    // Unlike sameSamples this makes no exception for NaN, so it suits only runs on finite input.
    // The sizes are compared first to keep memcmp within both vectors.
    return ma.size() == mb.size() && std::memcmp (ma.data(), mb.data(), ma.size() * sizeof (double)) == 0;
}
} // namespace

TEST (SectionBank, GivesBitForBitWhatTheSectionsGiveOneAfterAnotherAtEveryBlockSize)
{
    constexpr double fs = 48000.0;
    const auto left = signal::noise (1500, 0.8f, 3u), right = signal::noise (1500, 0.6f, 4u);
    for (int length : { 1, 2, 3, 5, 8, 12, 16, 17, 23 })
    {
        auto referenceL = chainOf (length, fs), referenceR = chainOf (length, fs);
        std::vector<float> expectL (left), expectR (right);
        // This also moves the reference memories to their final state, which the banked chains are
        // compared with below. One reference serves all block sizes and lane widths.
        runPerSample (referenceL, expectL);
        runPerSample (referenceR, expectR);

        for (int blockSize : { 1, 7, 64, 512, 1500 })
            for (bool wide : laneWidths())
            {
                SCOPED_TRACE (juce::String (sectionsIn (referenceL)) + " sections, blocks of "
                    + juce::String (blockSize) + (wide ? ", AVX2" : ", SSE2"));
                auto chainL = chainOf (length, fs), chainR = chainOf (length, fs), chainMono = chainOf (length, fs);
                std::vector<float> l (left), r (right), mono (left);
                runBanked (chainL, &chainR, l, &r, blockSize, wide);
                // Mono must match the left reference, which also shows that the left result does
                // not depend on a right channel being there.
                runBanked (chainMono, nullptr, mono, nullptr, blockSize, wide);

                EXPECT_TRUE (sameSamples (l, expectL));
                EXPECT_TRUE (sameSamples (r, expectR));
                EXPECT_TRUE (sameSamples (mono, expectL));
                // Each section has its memories back, as running it on its own leaves them.
                EXPECT_TRUE (sameMemories (chainL, referenceL));
                EXPECT_TRUE (sameMemories (chainR, referenceR));
                EXPECT_TRUE (sameMemories (chainMono, referenceL));
            }
    }
}

TEST (SectionBank, SignedZerosAndNonFiniteSamplesComeOutAsTheSectionsGiveThem)
{
    constexpr double fs = 44100.0;
    auto input = signal::noise (400, 0.5f, 9u);
    // Zeros of alternating sign come first, while the memories hold nothing but zeros, so the sign
    // of a zero result can still depend on how the terms are added.
    for (int i = 0; i < 40; ++i)
        input[size_t (i)] = (i % 2 == 0) ? -0.0f : 0.0f;
    // With blocks of 64, sample 200 lies in the fourth block and sample 300 in the fifth, so
    // non-finite memories have to pass from one bank to the next.
    input[200] = std::numeric_limits<float>::infinity();
    input[300] = std::numeric_limits<float>::quiet_NaN();

    for (int length : { 2, 6, 11 })
        for (bool wide : laneWidths())
        {
            SCOPED_TRACE (juce::String (length) + (wide ? ", AVX2" : ", SSE2"));
            auto reference = chainOf (length, fs), banked = chainOf (length, fs);
            std::vector<float> expected (input), actual (input);
            runPerSample (reference, expected);
            runBanked (banked, nullptr, actual, nullptr, 64, wide);
            EXPECT_TRUE (sameSamples (actual, expected));
            // sameSamples covers the signs already; this loop names the sample where one differs.
            for (int i = 0; i < 40; ++i)
                EXPECT_EQ (std::signbit (actual[size_t (i)]), std::signbit (expected[size_t (i)])) << i;
        }
}

TEST (SectionBank, CascadesOfDifferentLayoutsPerChannelRunEachOnItsOwn)
{
    constexpr double fs = 48000.0;
    ButterworthCascade referenceL, referenceR, l, r;
    // Order 3 has a first-order section and a biquad, order 8 has four biquads, so the two
    // channels cannot be paired section by section.
    for (auto* c : { &referenceL, &l })
        c->design (3, fs, 500.0, true);
    for (auto* c : { &referenceR, &r })
        c->design (8, fs, 900.0, false);
    Biquad bellRefL, bellRefR, bellL, bellR;
    for (auto* b : { &bellRefL, &bellRefR, &bellL, &bellR })
        b->peaking (fs, 2000.0, 1.0, 6.0);

    const auto left = signal::noise (700, 0.5f, 5u), right = signal::noise (700, 0.5f, 6u);
    std::vector<float> expectL (left), expectR (right), outL (left), outR (right);
    for (auto& x : expectL)
        x = bellRefL.process (referenceL.process (x));
    for (auto& x : expectR)
        x = bellRefR.process (referenceR.process (x));

    SectionBank bank (outL.data(), outR.data(), 700);
    bank.add (l, r);
    // The bells are added after the uneven cascades to check that each channel still runs its
    // cascade first.
    bank.add (bellL, bellR);
    bank.run();
    EXPECT_TRUE (sameSamples (outL, expectL));
    EXPECT_TRUE (sameSamples (outR, expectR));
}

TEST (SectionBank, AnEmptyBankOrAnEmptyBlockLeavesEverythingAlone)
{
    auto samples = signal::noise (64, 0.5f);
    const auto before = samples;
    {
        SectionBank bank (samples.data(), nullptr, 64);
        bank.run();
    }
    EXPECT_EQ (samples, before);

    Biquad section;
    section.peaking (48000.0, 1000.0, 1.0, 6.0);
    // A non-zero memory is needed here: with the default zero, a bank that cleared the section
    // would go unnoticed.
    section.x1 = 0.25;
    SectionBank empty (samples.data(), nullptr, 0);
    empty.add (section, section);
    empty.run();
    EXPECT_EQ (samples, before);
    EXPECT_EQ (section.x1, 0.25);
}

} // namespace kol::test
