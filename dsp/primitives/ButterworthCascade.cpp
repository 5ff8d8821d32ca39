/*
 * Designs a Butterworth filter as a chain of small sections and reports on the result. The design
 * step picks a section layout from the table by order, clears the memories, then writes either
 * pass-through or real coefficients. The section count and first-order flag it sets decide which
 * sections the magnitude and health queries visit, so coefficients left in unused sections never
 * matter.
 */
#include "dsp/primitives/ButterworthCascade.h"

namespace kol::detail
{

namespace
{
constexpr double pi = 3.1415926535897932384626433832795;
}

double FirstOrderSection::magnitudeAt (double sampleRate, double frequency) const noexcept
{
    // Evaluates numerator and denominator at z = e^(jw) as real and imaginary parts; b0 and the
    // leading 1 have no imaginary part.
    const double w = 2.0 * pi * frequency / sampleRate;
    const double nr = b0 + b1 * std::cos (w), ni = -b1 * std::sin (w);
    const double dr = 1.0 + a1 * std::cos (w), di = -a1 * std::sin (w);
    return std::sqrt ((nr * nr + ni * ni) / (dr * dr + di * di));
}

void ButterworthCascade::design (int order, double sampleRate, double cutoff, bool highpass) noexcept
{
    // These defaults serve an order missing from the table, such as 5: with zero biquads, the null
    // qs is never read.
    numBiquads = 0;
    hasFirstOrder = true;
    const double* qs = nullptr;
    for (const auto& row : butterworthQs)
    {
        if (row.order == order)
        {
            numBiquads = row.numBiquads;
            hasFirstOrder = row.hasFirstOrder;
            qs = row.qs;
        }
    }

    reset();

    const double requested = cutoff;
    if (!guardDesignFrequency (sampleRate, cutoff) || (!highpass && requested >= maxDesignFraction * sampleRate))
    {
        // Nothing to filter below Nyquist: every section in use passes the signal through.
        for (int k = 0; k < numBiquads; ++k)
            biquads[k].setIdentity();
        firstOrder.b0 = 1.0;
        firstOrder.b1 = firstOrder.a1 = 0.0;
        return;
    }

    const double w0 = 2.0 * pi * cutoff / sampleRate;
    const double c = std::cos (w0), s = std::sin (w0);
    for (int k = 0; k < numBiquads; ++k)
    {
        // A higher Q gives a smaller alpha, which moves the poles closer to the unit circle.
        const double alpha = s / (2.0 * qs[k]);
        const double a0 = 1.0 + alpha;
        auto& bq = biquads[k];
        if (highpass)
        {
            bq.b0 = bq.b2 = (1.0 + c) / 2.0 / a0;
            bq.b1 = -(1.0 + c) / a0;
        }
        else
        {
            bq.b0 = bq.b2 = (1.0 - c) / 2.0 / a0;
            bq.b1 = (1.0 - c) / a0;
        }
        bq.a1 = -2.0 * c / a0;
        bq.a2 = (1.0 - alpha) / a0;
    }

    if (hasFirstOrder)
    {
        // The tangent prewarps the cutoff, putting the -3 dB point exactly there. At a quarter of
        // the rate K is 1, so a low-pass gets b0 = b1 = 0.5 and a1 = 0.
        const double K = std::tan (pi * cutoff / sampleRate);
        if (highpass)
        {
            firstOrder.b0 = 1.0 / (K + 1.0);
            firstOrder.b1 = -1.0 / (K + 1.0);
        }
        else
        {
            firstOrder.b0 = firstOrder.b1 = K / (K + 1.0);
        }
        firstOrder.a1 = (K - 1.0) / (K + 1.0);
    }
}

void ButterworthCascade::reset() noexcept
{
    for (auto& bq : biquads)
        bq.reset();
    firstOrder.x1 = firstOrder.y1 = 0.0;
}

double ButterworthCascade::magnitudeAt (double sampleRate, double frequency) const noexcept
{
    double m = hasFirstOrder ? firstOrder.magnitudeAt (sampleRate, frequency) : 1.0;
    for (int k = 0; k < numBiquads; ++k)
        m *= biquads[k].magnitudeAt (sampleRate, frequency);
    return m;
}

bool ButterworthCascade::stateIsBroken() const noexcept
{
    // Summing catches opposite infinities too, since they give NaN.
    bool broken = hasFirstOrder && !std::isfinite (firstOrder.x1 + firstOrder.y1);
    for (int k = 0; k < numBiquads; ++k)
        broken = broken || biquads[k].stateIsBroken();
    return broken;
}

} // namespace kol::detail
