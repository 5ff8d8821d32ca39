#pragma once

#include <algorithm>
#include <cmath>

namespace kol
{

/** A state-variable filter in the trapezoidal (zero-delay-feedback) form, double precision,
    giving low-pass and high-pass outputs of one second-order section. */
struct TrapezoidalSvf
{
    double a1 = 1.0, a2 = 0.0, a3 = 0.0, k = 1.41421356237;
    double ic1 = 0.0, ic2 = 0.0;

    /** Q of every section the exciter designs. */
    static constexpr double q = 0.707;

    /** Designs for a tune at a rate: limited to 0.45 of the rate, 10 Hz below 10 Hz.
        Memories stay. */
    void design (double tuneHz, double sampleRate) noexcept
    {
        const double f = tuneHz < 10.0 ? 10.0 : std::min (0.45 * sampleRate, tuneHz);
        const double g = std::tan (3.1415926535897932384626433832795 * f / sampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    /** One step; returns the low-pass output and leaves the band-pass output in band. */
    double step (double x, double& band) noexcept
    {
        const double u = x - ic2;
        band = a1 * ic1 + a2 * u;
        const double low = ic2 + a2 * ic1 + a3 * u;
        ic1 = 2.0 * band - ic1;
        ic2 = 2.0 * low - ic2;
        return low;
    }

    /** One step, low-pass output. */
    double lowPass (double x) noexcept
    {
        double band;
        return step (x, band);
    }

    /** One step, high-pass output. */
    double highPass (double x) noexcept
    {
        double band;
        const double low = step (x, band);
        return x - k * band - low;
    }

    /** Clears the memories; coefficients stay. */
    void reset() noexcept { ic1 = ic2 = 0.0; }
};

} // namespace kol
