#pragma once

namespace kol::dynamics
{

/** The even-harmonic colour of the gain stage, one per channel: adds (x² - mean of x²) scaled
    by an amount that grows with gain reduction. Subtracting the running mean square keeps the
    term free of lasting DC. */
struct EvenHarmonicTerm
{
    double meanSquare = 0.0;

    /** x plus its even-harmonic term; `msCoeff` is the mean-square one-pole coefficient. */
    double process (double x, double msCoeff, double amount) noexcept
    {
        const double x2 = x * x;
        meanSquare = msCoeff * meanSquare + (1.0 - msCoeff) * x2;
        return x + (x2 - meanSquare) * amount;
    }

    void reset() noexcept { meanSquare = 0.0; }
};

} // namespace kol::dynamics
