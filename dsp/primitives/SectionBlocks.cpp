/*
 * Runs filter sections over a block in place, each section finishing the whole block before the
 * next reads its output. Cascades reduce to a series of such runs, on one channel or on two in
 * step. Section memories carry over between calls, so consecutive blocks continue one signal.
 */
#include "dsp/primitives/SectionBlocks.h"

namespace kol
{

namespace
{
// A local copy of the section keeps its coefficients and memories in registers for the
// loop; the section takes its memories back when the run ends.
template <typename Section> void runOne (Section& section, float* samples, int n) noexcept
{
    Section local = section;
    for (int i = 0; i < n; ++i)
        samples[i] = local.process (samples[i]);
    section = local;
}

template <typename Section> void runPair (Section& left, Section& right, float* l, float* r, int n) noexcept
{
    // Left and right must be different objects: with one passed twice, the second write-back would
    // discard the memories the first stored.
    Section a = left, b = right;
    for (int i = 0; i < n; ++i)
    {
        l[i] = a.process (l[i]);
        r[i] = b.process (r[i]);
    }
    left = a;
    right = b;
}
} // namespace

void processInPlace (Biquad& section, float* samples, int n) noexcept
{
    runOne (section, samples, n);
}

void processInPlace (Biquad& left, Biquad& right, float* leftSamples, float* rightSamples, int n) noexcept
{
    runPair (left, right, leftSamples, rightSamples, n);
}

void processInPlace (detail::ButterworthCascade& cascade, float* samples, int n) noexcept
{
    if (cascade.hasFirstOrder)
        runOne (cascade.firstOrder, samples, n);
    for (int k = 0; k < cascade.numBiquads; ++k)
        runOne (cascade.biquads[k], samples, n);
}

void processInPlace (detail::ButterworthCascade& left, detail::ButterworthCascade& right, float* leftSamples,
    float* rightSamples, int n) noexcept
{
    // Pairing needs the same layout on both sides; with 2 biquads left and 3 right, each channel
    // runs its own cascade alone.
    if (left.hasFirstOrder != right.hasFirstOrder || left.numBiquads != right.numBiquads)
    {
        processInPlace (left, leftSamples, n);
        processInPlace (right, rightSamples, n);
        return;
    }

    // The layouts match from here, so left's flag and count serve both.
    if (left.hasFirstOrder)
        runPair (left.firstOrder, right.firstOrder, leftSamples, rightSamples, n);
    for (int k = 0; k < left.numBiquads; ++k)
        runPair (left.biquads[k], right.biquads[k], leftSamples, rightSamples, n);
}

} // namespace kol
