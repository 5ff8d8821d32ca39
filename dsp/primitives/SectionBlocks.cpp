#include "dsp/primitives/SectionBlocks.h"

namespace kol
{

namespace
{
/** A section's coefficients and memories as locals; written back when the run ends. */
struct BiquadRun
{
    Biquad& s;
    double b0, b1, b2, a1, a2, x1, x2, y1, y2;

    explicit BiquadRun (Biquad& section) noexcept
        : s (section), b0 (s.b0), b1 (s.b1), b2 (s.b2), a1 (s.a1), a2 (s.a2), x1 (s.x1), x2 (s.x2), y1 (s.y1), y2 (s.y2)
    {
    }
    ~BiquadRun() { s.x1 = x1, s.x2 = x2, s.y1 = y1, s.y2 = y2; }

    float step (float input) noexcept
    {
        const double x = input;
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float> (y);
    }
};

struct FirstOrderRun
{
    detail::FirstOrderSection& s;
    double b0, b1, a1, x1, y1;

    explicit FirstOrderRun (detail::FirstOrderSection& section) noexcept
        : s (section), b0 (s.b0), b1 (s.b1), a1 (s.a1), x1 (s.x1), y1 (s.y1)
    {
    }
    ~FirstOrderRun() { s.x1 = x1, s.y1 = y1; }

    float step (float input) noexcept
    {
        const double x = input;
        const double y = b0 * x + b1 * x1 - a1 * y1;
        x1 = x;
        y1 = y;
        return static_cast<float> (y);
    }
};

template <typename Run, typename Section>
void runOne (Section& section, float* samples, int n) noexcept
{
    Run r (section);
    for (int i = 0; i < n; ++i)
        samples[i] = r.step (samples[i]);
}

template <typename Run, typename Section>
void runPair (Section& left, Section& right, float* l, float* r, int n) noexcept
{
    Run a (left), b (right);
    for (int i = 0; i < n; ++i)
    {
        l[i] = a.step (l[i]);
        r[i] = b.step (r[i]);
    }
}
} // namespace

void processInPlace (Biquad& section, float* samples, int n) noexcept { runOne<BiquadRun> (section, samples, n); }

void processInPlace (Biquad& left, Biquad& right, float* leftSamples, float* rightSamples, int n) noexcept
{
    runPair<BiquadRun> (left, right, leftSamples, rightSamples, n);
}

void processInPlace (detail::ButterworthCascade& cascade, float* samples, int n) noexcept
{
    if (cascade.hasFirstOrder)
        runOne<FirstOrderRun> (cascade.firstOrder, samples, n);
    for (int k = 0; k < cascade.numBiquads; ++k)
        runOne<BiquadRun> (cascade.biquads[k], samples, n);
}

void processInPlace (detail::ButterworthCascade& left, detail::ButterworthCascade& right, float* leftSamples,
                     float* rightSamples, int n) noexcept
{
    if (left.hasFirstOrder != right.hasFirstOrder || left.numBiquads != right.numBiquads)
    {
        processInPlace (left, leftSamples, n);
        processInPlace (right, rightSamples, n);
        return;
    }

    if (left.hasFirstOrder)
        runPair<FirstOrderRun> (left.firstOrder, right.firstOrder, leftSamples, rightSamples, n);
    for (int k = 0; k < left.numBiquads; ++k)
        runPair<BiquadRun> (left.biquads[k], right.biquads[k], leftSamples, rightSamples, n);
}

} // namespace kol
