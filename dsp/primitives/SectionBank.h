#pragma once

#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ButterworthCascade.h"

#include <emmintrin.h>

// A chain of linear sections (second-order and first-order, both channels) run over a block as
// one bank. Run one after another, each section's recursion waits on its own previous output,
// so a chain is bound by that latency rather than by its arithmetic. The bank skews the chain
// by one sample per section: while section k takes sample i, section k + 1 takes sample i - 1,
// the output section k gave one step earlier. Every section of the chain then steps at once,
// both channels in the two lanes of a register, and their recursions overlap.
//
// Each section does exactly the arithmetic of its own process (Biquad::process,
// FirstOrderSection::process) in the same order, and its output is rounded to float before the
// next section takes it, so the bank's samples are bit for bit those of the sections run one
// after another. The skew lives only inside a block: every section finishes the block's last
// sample before the run returns, so the output does not depend on the block size. Where the CPU
// has AVX2, two sections share a register (four lanes); the results are the same bit for bit.

namespace kol
{

/** The sections a block runs through, queued in order and run together. A bank lives on the
    stack for one block: it never allocates. */
class SectionBank
{
public:
    /** Sections a bank runs at once; adding more runs the queued ones first. */
    static constexpr int maxSections = 16;

    /** A bank over n samples of a left and a right channel, processed in place; a null right
        channel makes it a mono bank that runs the left sections only. */
    SectionBank (float* left, float* right, int numSamples) noexcept;
    /** Runs whatever is still queued. */
    ~SectionBank() { run(); }

    SectionBank (const SectionBank&) = delete;
    SectionBank& operator= (const SectionBank&) = delete;

    /** Queues a left and a right second-order section. */
    void add (Biquad& left, Biquad& right) noexcept;
    /** Queues a left and a right first-order section. */
    void add (detail::FirstOrderSection& left, detail::FirstOrderSection& right) noexcept;
    /** Queues a cascade's sections in use (its first-order section, then its second-order
        sections in order). */
    void add (detail::ButterworthCascade& left, detail::ButterworthCascade& right) noexcept;

    /** Runs the queued sections over the block and hands each its memories back; the bank is
        then empty and may queue more (the stages after a memoryless one, say). */
    void run() noexcept;
    /** run in SSE2 lanes, or where wideLanes (and the CPU has AVX2 and the block is several
        times longer than the wide chain takes to fill) two sections to an AVX2 register; both
        give the same samples bit for bit. run() asks for the wide lanes. */
    void run (bool wideLanes) noexcept;

    /** Sections queued. */
    int size() const noexcept { return count; }

    /** One section in the lanes: left in the low lane, right in the high one. A first-order
        section keeps its second memories at +0 (keep is 0) with b2 = -0 and a2 = +0, which
        makes the second-order arithmetic exactly the first-order one: s + (-0)·(+0) is s and
        r - (+0)·(+0) is r for every s and r, signed zeros and non-finite values included. */
    struct alignas (16) Lanes
    {
        __m128d b0, b1, b2, a1, a2, keep;
        __m128d x1, x2, y1, y2;
        /** The input the section takes at the next step (the skew's sample in flight). */
        __m128d pending;
    };

private:
    /** Where a queued section's memories go back to, per lane (second memories null for a
        first-order section). */
    struct Owner
    {
        double* x1[2];
        double* x2[2];
        double* y1[2];
        double* y2[2];
    };

    void queue (const double (&coefficients)[2][5], bool secondOrder, const Owner& owner) noexcept;
    void handBack() noexcept;

    Lanes slots[maxSections];
    Owner owners[maxSections];
    int count = 0;
    float* left;
    float* right;
    int numSamples;
    bool mono;
};

} // namespace kol
